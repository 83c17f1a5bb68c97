// The part every row record of the test databases shares: its test number (the base, TSTNO) and
// the database it belongs to; with CSecuredRecord also the row's SECURITY level.
#pragma once

#include <memory>
#include <string>

#include "records/values/Database.h"
#include "records/values/TestNumber.h"

namespace tq {

class CSecurity;

class CRecord : public CTestNumber {
public:
    // A new database object of the kind (4, 16 or 256; any other value leaves it at the vehicle
    // database).
    explicit CRecord(int kind = VEHDB);
    ~CRecord() override;

    std::shared_ptr<CDatabase> GetDatabase() const { return m_database; }

private:
    std::shared_ptr<CDatabase> m_database;
};

// A record with a security level of its own, private until the SECURITY text sets it.
class CSecuredRecord : public CRecord {
public:
    explicit CSecuredRecord(int kind = VEHDB);
    ~CSecuredRecord() override;

    // SECURITY: exactly "PUBLIC" is public, any other text private.
    void SetSecurity(const std::string& text);

    std::shared_ptr<CSecurity> GetSecurity() const { return m_security; }

private:
    std::shared_ptr<CSecurity> m_security;
};

}  // namespace tq

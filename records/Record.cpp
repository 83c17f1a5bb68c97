/*
 * Gives each newly built record a database object of the requested kind, and a secured record also
 * a security object, which SetSecurity changes in place.
 */
#include "records/Record.h"

#include "records/values/Security.h"

namespace tq {

CRecord::CRecord(int kind) : m_database(std::make_shared<CDatabase>()) { m_database->SetKind(kind); }

CRecord::~CRecord() = default;

CSecuredRecord::CSecuredRecord(int kind) : CRecord(kind), m_security(std::make_shared<CSecurity>()) {}

CSecuredRecord::~CSecuredRecord() = default;

void CSecuredRecord::SetSecurity(const std::string& text) { m_security->Set(text); }

}  // namespace tq

// Common base of the test aggregates (vehicle, biomechanics, component): the kind of the test and
// a message text for load failures. Its virtual destructor gives every aggregate the run-time
// class by which the data agents tell the kinds apart.
#pragma once

#include <memory>
#include <string>

namespace tq {

class CDatabase;

class CTestType {
public:
    // The vehicle database, an empty message.
    CTestType();
    // The copy shares the other test's database object and copies its message.
    CTestType(const CTestType& other);
    CTestType& operator=(const CTestType& other);
    virtual ~CTestType();

    // Sets the kind of the test's database (4, 16 or 256; any other value changes nothing).
    // Never throws: a failure becomes the message.
    void SetKind(int kind);

    void SetMessage(const std::string& text) { m_message = text; }
    const std::string& GetMessage() const { return m_message; }

    std::shared_ptr<CDatabase> GetDatabase() const { return m_database; }

private:
    std::shared_ptr<CDatabase> m_database;
    std::string m_message;
};

}  // namespace tq

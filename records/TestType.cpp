/*
 * Holds a test's database object and its message. Copies share the one database object, so SetKind
 * on one of them shows in the others.
 */
#include "records/TestType.h"

#include <exception>

#include "records/values/Database.h"
#include "signal/ErrorText.h"

namespace tq {

CTestType::CTestType() : m_database(std::make_shared<CDatabase>()) {}

CTestType::CTestType(const CTestType& other) = default;

CTestType& CTestType::operator=(const CTestType& other) {
    if (this != &other) {
        m_database = other.m_database;
        m_message = other.m_message;
    }
    return *this;
}

CTestType::~CTestType() = default;

void CTestType::SetKind(int kind) {
    try {
        m_database->SetKind(kind);
    } catch (const std::exception& e) {
        // The failure ends here; the caller learns of it only through GetMessage.
        m_message = tq::ErrorText(e);
    }
}

}  // namespace tq

/*
 * Holds a public or private mark that starts as private; only an exact match with the public text
 * makes it public.
 */
#include "records/values/Security.h"

namespace tq {

CSecurity::CSecurity() : m_level(kPrivate), m_text(kSecurityPrivate) {}

void CSecurity::Set(const std::string& text) {
    if (text == kSecurityPublic) {
        m_level = kPublic;
        m_text = kSecurityPublic;
    } else {
        m_level = kPrivate;
        m_text = kSecurityPrivate;
    }
}

}  // namespace tq

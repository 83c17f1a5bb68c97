// Texts that hold a user name, a password or a service name are overwritten before their memory
// is released.
#pragma once

#include <string>
#include <string.h>

namespace tqres {

inline void WipeText(std::string& text) {
    if (!text.empty()) explicit_bzero(text.data(), text.size());
    text.clear();
}

}  // namespace tqres

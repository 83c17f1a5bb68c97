// The program's profile as the entry dialogs use it: without an application there is nothing to
// read (the fallback stands) and nothing is written.
#pragma once

#include <string>

#include "platform/ui/App.h"

namespace tqres {

// The entry's text; `fallback` when the section has no such entry or there is no application.
inline std::string ProfileText(const std::string& section, const std::string& entry,
                               const std::string& fallback = {}) {
    const ui::CWinApp* app = ui::AfxGetApp();
    return app ? app->GetProfileString(section, entry, fallback) : fallback;
}

inline void WriteProfileText(const std::string& section, const std::string& entry, const std::string& value) {
    if (ui::CWinApp* app = ui::AfxGetApp()) app->WriteProfileString(section, entry, value);
}

}  // namespace tqres

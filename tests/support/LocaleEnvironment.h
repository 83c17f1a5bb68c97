// The locale variables of the process for one test: cleared at the start, set as the test says,
// and put back as they were at the end. A test may also compile a locale of its own whose paper is
// US Letter, for the tests of what follows the locale's paper.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace testsupport {

class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (m_saved[i])
                setenv(kNames[i], m_saved[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

    void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_PAPER", "LANG", "LOCPATH"};
    std::vector<std::optional<std::string>> m_saved;
};

// Compiles a locale whose paper is US Letter (216 x 279 mm, as the C library's own locales give it)
// under the name "xx_LETTER" into dir/locales/, the folder LOCPATH then names; false when the
// system's locale compiler wrote nothing.
inline bool MakeLetterLocale(const TempDir& dir) {
    const std::string source = dir.write("letter.src", "LC_PAPER\nheight 279\nwidth 216\nEND LC_PAPER\n");
    std::filesystem::create_directories(dir.dir() + "locales");
    // Without the other categories the compiler warns and answers 1, but writes the locale.
    const std::string command = "localedef -c -i '" + source + "' -f ANSI_X3.4-1968 '" + dir.dir() +
                                "locales/xx_LETTER' >/dev/null 2>&1";
    [[maybe_unused]] const int status = std::system(command.c_str());
    return std::filesystem::exists(dir.dir() + "locales/xx_LETTER/LC_PAPER");
}

}  // namespace testsupport

// Whether a record may be shown to the public.
#pragma once

#include <string>

namespace tq {

// The two words of the security levels.
inline constexpr const char* kSecurityPublic = "PUBLIC";
inline constexpr const char* kSecurityPrivate = "PRIVATE";

class CSecurity {
public:
    static constexpr int kPublic = 1;
    static constexpr int kPrivate = 2;

    CSecurity();
    virtual ~CSecurity() = default;

    // Exactly "PUBLIC" makes the record public; every other text, the empty one included, private.
    void Set(const std::string& text);

    int GetLevel() const { return m_level; }
    const std::string& GetText() const { return m_text; }

private:
    int m_level;
    std::string m_text;
};

}  // namespace tq

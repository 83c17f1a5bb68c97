#include "signal/TextFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ios>
#include <system_error>

namespace tq {

void CollapseCrLf(std::string& text) {
    std::string::size_type out = 0;
    const auto n = text.size();
    for (std::string::size_type i = 0; i < n; ++i) {
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') continue;
        text[out++] = text[i];
    }
    text.resize(out);
}

bool ReadTextFile(const std::string& path, std::string& text) {
    text.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string bytes;
    // The size is a hint only (the file may change while it is read): one buffer for the usual case.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size < (std::uintmax_t{1} << 32)) bytes.reserve(static_cast<std::size_t>(size));
    try {
        // A failing read (a directory opens but cannot be read) throws from the stream buffer.
        char chunk[1 << 16];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
            bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    } catch (const std::ios_base::failure&) {
        return false;
    }
    if (in.bad()) return false;
    CollapseCrLf(bytes);
    text.swap(bytes);
    return true;
}

}  // namespace tq

#include "signal/TextFile.h"

#include <fstream>
#include <ios>
#include <iterator>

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
    try {
        // A failing read (a directory opens but cannot be read) throws from the stream buffer.
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return false;
    }
    if (in.bad()) return false;
    CollapseCrLf(bytes);
    text.swap(bytes);
    return true;
}

}  // namespace tq

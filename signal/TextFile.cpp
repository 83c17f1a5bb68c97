#include "signal/TextFile.h"

#include <fstream>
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
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    CollapseCrLf(bytes);
    text.swap(bytes);
    return true;
}

}  // namespace tq

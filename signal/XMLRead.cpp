#include "signal/XMLRead.h"

#include <algorithm>

namespace tq {

bool CXMLRead::IsSimpleElement(const std::string& text) {
    return std::count(text.begin(), text.end(), '<') == 2;
}

std::string CXMLRead::GetElementName(const std::string& text) {
    const auto open = text.find('<');
    const auto close = text.find('>');
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    return text.substr(open + 1, close - open - 1);
}

std::string CXMLRead::GetElementValue(const std::string& text) {
    const auto close = text.find('>');
    const auto slash = text.rfind('/');
    if (close == std::string::npos || slash == std::string::npos) return {};
    const auto end = text.rfind('<', slash);
    if (end == std::string::npos || end <= close) return {};
    return text.substr(close + 1, end - close - 1);
}

}  // namespace tq

// A syntax-only XML 1.0 reader: the grammar checks a whole document and leaves a tree of text ranges
// over a buffer of 16-bit characters; it resolves, validates and expands nothing.
#pragma once

#include <string>

namespace tq {

class CXMLRead {
public:
    CXMLRead() = default;
    virtual ~CXMLRead() = default;

    // Text functions for one-line elements such as <MODEL>ARS-06</MODEL>.
    // True when the text holds exactly two '<'.
    static bool IsSimpleElement(const std::string& text);
    // The characters between the first '<' and the first '>' ("MODEL").
    static std::string GetElementName(const std::string& text);
    // The characters after the first '>' up to the '<' before the last '/' ("ARS-06").
    static std::string GetElementValue(const std::string& text);
};

}  // namespace tq

#include "testdata/quarvdb/MHD.h"

#include "signal/Conversions.h"
#include "signal/XMLRead.h"

namespace tq::quarvdb {

namespace {

// The value of a character reference body ("#65", "#x41"), or -1 when it is none.
long CharRefValue(const std::string& body) {
    if (body.size() < 2 || body[0] != '#') return -1;
    const bool hex = body[1] == 'x';
    const std::size_t start = hex ? 2 : 1;
    if (start >= body.size()) return -1;
    long value = 0;
    for (std::size_t i = start; i < body.size(); ++i) {
        const char c = body[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return -1;
        value = value * (hex ? 16 : 10) + digit;
        if (value > 0xFFFF) return 0x10000;  // too large for one byte either way
    }
    return value;
}

// The character data of an element value with the five predefined entities and character
// references up to 0xFF replaced by their character; anything else is kept as written.
std::string DecodeXmlText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&') {
            const auto semi = text.find(';', i + 1);
            if (semi != std::string::npos) {
                const std::string body = text.substr(i + 1, semi - i - 1);
                int decoded = -1;
                if (body == "lt") decoded = '<';
                else if (body == "gt") decoded = '>';
                else if (body == "amp") decoded = '&';
                else if (body == "quot") decoded = '"';
                else if (body == "apos") decoded = '\'';
                else {
                    const long value = CharRefValue(body);
                    if (value >= 1 && value <= 0xFF) decoded = static_cast<int>(value);
                }
                if (decoded >= 0) {
                    out.push_back(static_cast<char>(static_cast<unsigned char>(decoded)));
                    i = semi + 1;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

}  // namespace

void CMHD::SetFromElement(const std::string& element) {
    const std::string name = CXMLRead::GetElementName(element);
    const std::string value = DecodeXmlText(CXMLRead::GetElementValue(element));
    if (name == "MODEL") SetModel(value);
    else if (name == "MHDSN") SetMhdsn(value);
    else if (name == "F1") SetF1(StringToDouble(value));
    else if (name == "F2") SetF2(StringToDouble(value));
    else if (name == "F3") SetF3(StringToDouble(value));
    else if (name == "F4") SetF4(StringToDouble(value));
    else if (name == "KW") SetKw(StringToDouble(value));
}

}  // namespace tq::quarvdb

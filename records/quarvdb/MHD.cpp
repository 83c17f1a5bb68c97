#include "records/quarvdb/MHD.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include "platform/os/ReplaceFile.h"
#include "signal/Conversions.h"
#include "signal/File.h"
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

// The text with '&', '<' and '>' written as entity references, and the bytes that are no XML
// character once read (control bytes other than tab, line feed and carriage return; 0xFE and 0xFF)
// written as decimal character references, so that one value cannot make the document unreadable.
// A carriage return is written as a reference too: the file's reader takes CR LF for a line end,
// which would lose a carriage return the value holds before a line feed.
std::string EncodeXmlText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default:
                if ((byte >= 0x01 && byte < 0x20 && c != '\t' && c != '\n') || byte >= 0xFE)
                    out += "&#" + std::to_string(byte) + ";";
                else
                    out.push_back(c);
        }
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

void CMHDFile::SetRecords(const std::vector<std::shared_ptr<CMHD>>& records) {
    for (const auto& record : records)
        if (!record) throw std::invalid_argument("MHD record pointer is invalid");
    m_records = records;
}

std::ostream& CMHDFile::WriteXml(std::ostream& out) const {
    const std::string ns = m_namespaceRoot + "/2003/quarvdb";
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<MHD xmlns=\"" << ns << "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
        << " xsi:schemaLocation=\"" << ns << "/mhd.xsd\">\n";
    for (const auto& record : m_records) {
        if (!out) break;
        WriteMHDType(out, *record);
    }
    out << "</MHD>\n";
    os::RequireWritten(out);
    return out;
}

std::ostream& CMHDFile::WriteMHDType(std::ostream& out, const CMHD& record) const {
    out << "<MHDType>\n";
    out << "<MODEL>" << EncodeXmlText(record.GetModel()) << "</MODEL>\n";
    out << "<MHDSN>" << EncodeXmlText(record.GetMhdsn()) << "</MHDSN>\n";
    out << "<F1>" << DoubleToText(record.GetF1()) << "</F1>\n";
    out << "<F2>" << DoubleToText(record.GetF2()) << "</F2>\n";
    out << "<F3>" << DoubleToText(record.GetF3()) << "</F3>\n";
    out << "<F4>" << DoubleToText(record.GetF4()) << "</F4>\n";
    out << "<KW>" << DoubleToText(record.GetKw()) << "</KW>\n";
    out << "</MHDType>\n";
    return out;
}

bool CMHDFile::ReadFromFile(const CFile& file) {
    const xml_grammar grammar;
    const auto result = m_reader.ParseFile(grammar, file);
    CollectMHDRecords(result);
    return result.match;
}

bool CMHDFile::ReadFromText(const std::string& text) {
    const xml_grammar grammar;
    const auto result = m_reader.Parse(grammar, text);
    CollectMHDRecords(result);
    return result.match;
}

void CMHDFile::CollectMHDRecords(const CXMLRead::ParseResult& result) {
    CollectFrom(result.trees, 0);
}

// Looks for "<MHDType>" start tags among the root trees and three levels below them, where the
// start tags of the root element's children lie; the node after such a tag is the element's content.
void CMHDFile::CollectFrom(const std::vector<CXMLRead::Node>& siblings, int level) {
    static const std::u16string startTag = u"<MHDType>";
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        const auto& node = siblings[i];
        const bool isStartTag = static_cast<std::size_t>(node.last - node.first) == startTag.size() &&
                                std::equal(startTag.begin(), startTag.end(), node.first);
        if (isStartTag && i + 1 < siblings.size()) {
            auto record = std::make_shared<CMHD>();
            ReadMHDType(siblings[i + 1], *record);
            if (!record->GetModel().empty() && !record->GetMhdsn().empty()) m_records.push_back(record);
        }
        if (level < 3) CollectFrom(node.children, level + 1);
    }
}

void CMHDFile::ReadMHDType(const CXMLRead::Node& content, CMHD& record) {
    for (const auto& child : content.children) {
        const std::string text = child.Text();
        if (text.size() > 3 && CXMLRead::IsSimpleElement(text)) record.SetFromElement(text);
    }
}

}  // namespace tq::quarvdb

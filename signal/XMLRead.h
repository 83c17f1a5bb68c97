// A syntax-only XML 1.0 reader: the grammar checks a whole document and leaves a tree of text ranges
// over a buffer of 16-bit characters; it resolves, validates and expands nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tq {
class CFile;
class CXMLRead;
}  // namespace tq

// The grammar of a whole XML 1.0 document. Make one for each parse; its rules are built when it is
// made and released with it.
class xml_grammar {
public:
    xml_grammar();
    virtual ~xml_grammar();
    xml_grammar(const xml_grammar&) = delete;
    xml_grammar& operator=(const xml_grammar&) = delete;

    // Elements may nest this deep; a deeper document stops matching where the limit is passed.
    static constexpr int kMaxDepth = 256;

private:
    friend class tq::CXMLRead;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

namespace tq {

class CXMLRead {
public:
    enum class NodeKind {
        Element,    // a whole element, from its start tag to its end tag (or its empty-element tag)
        StartTag,   // "<MHDType>"
        Content,    // everything between the start and the end tag, one child per item
        EndTag,     // "</MHDType>"
        CharData,   // one run of character data, white space between elements included
        Reference,  // an entity or character reference in content
        CData,      // a CDATA section
        Comment,
        PI,         // a processing instruction
    };

    // One node of a parse tree: the stretch of the buffer that its rule matched, children included.
    struct Node {
        NodeKind kind = NodeKind::Element;
        const char16_t* first = nullptr;  // first character
        const char16_t* last = nullptr;   // one past the last character
        std::vector<Node> children;       // in document order, together covering the node's text

        // The node's text with every character narrowed back to its low byte.
        std::string Text() const;
    };

    struct ParseResult {
        bool match = false;       // some prefix of the text is a document
        bool full = false;        // the whole text is a document
        std::size_t length = 0;   // characters consumed by the match
        std::vector<Node> trees;  // the document's root element, when it matched
    };

    CXMLRead() = default;
    virtual ~CXMLRead() = default;

    // Widens the text into the buffer (replacing the last one) and parses it. Bad XML throws
    // nothing: the flags tell. The trees point into the buffer and stay valid until the next parse.
    ParseResult Parse(const xml_grammar& grammar, const std::string& text);
    // Reads the file at the reference's full path and parses it as Parse does. Throws
    // std::logic_error "Could not open file: " + path + "\n" when the file cannot be read.
    ParseResult ParseFile(const xml_grammar& grammar, const CFile& file);

    const std::vector<char16_t>& GetBuffer() const { return m_buffer; }

    // Text functions for one-line elements such as <MODEL>ARS-06</MODEL>.
    // True when the text holds exactly two '<'.
    static bool IsSimpleElement(const std::string& text);
    // The characters between the first '<' and the first '>' ("MODEL").
    static std::string GetElementName(const std::string& text);
    // The characters after the first '>' up to the '<' before the last '/' ("ARS-06").
    static std::string GetElementValue(const std::string& text);

private:
    std::vector<char16_t> m_buffer;
};

}  // namespace tq

/*
 * Parses a whole XML 1.0 document and builds a tree of its root element and everything inside.
 * CXMLRead::Parse widens the text into m_buffer, runs the Spirit rules of xml_syntax over it and
 * moves the finished tree out of the TreeBuilder. The rules test characters against one table of
 * class bits filled from the lists below, while node_parser opens, closes or drops a node around
 * the rule it wraps. Nodes hold pointers into m_buffer, not text of their own, so they are good
 * only until the next Parse on that object. The string helpers at the end work without the
 * grammar.
 */
#include "signal/XMLRead.h"

#include <algorithm>
#include <array>
#include <boost/spirit/include/classic_core.hpp>
#include <cstdint>
#include <stdexcept>

#include "signal/File.h"
#include "signal/TextFile.h"

namespace {

namespace sp = boost::spirit::classic;
using tq::CXMLRead;
using Iterator = const char16_t*;

// ---------------------------------------------------------------------------------------------
// Character classes of the XML 1.0 recommendation (Appendix B), over 16-bit characters.

constexpr const char* kBaseChar =
    "[#x0041-#x005A] | [#x0061-#x007A] | [#x00C0-#x00D6] | [#x00D8-#x00F6] | [#x00F8-#x00FF] | "
    "[#x0100-#x0131] | [#x0134-#x013E] | [#x0141-#x0148] | [#x014A-#x017E] | [#x0180-#x01C3] | "
    "[#x01CD-#x01F0] | [#x01F4-#x01F5] | [#x01FA-#x0217] | [#x0250-#x02A8] | [#x02BB-#x02C1] | "
    "#x0386 | [#x0388-#x038A] | #x038C | [#x038E-#x03A1] | [#x03A3-#x03CE] | [#x03D0-#x03D6] | "
    "#x03DA | #x03DC | #x03DE | #x03E0 | [#x03E2-#x03F3] | [#x0401-#x040C] | [#x040E-#x044F] | "
    "[#x0451-#x045C] | [#x045E-#x0481] | [#x0490-#x04C4] | [#x04C7-#x04C8] | [#x04CB-#x04CC] | "
    "[#x04D0-#x04EB] | [#x04EE-#x04F5] | [#x04F8-#x04F9] | [#x0531-#x0556] | #x0559 | "
    "[#x0561-#x0586] | [#x05D0-#x05EA] | [#x05F0-#x05F2] | [#x0621-#x063A] | [#x0641-#x064A] | "
    "[#x0671-#x06B7] | [#x06BA-#x06BE] | [#x06C0-#x06CE] | [#x06D0-#x06D3] | #x06D5 | "
    "[#x06E5-#x06E6] | [#x0905-#x0939] | #x093D | [#x0958-#x0961] | [#x0985-#x098C] | "
    "[#x098F-#x0990] | [#x0993-#x09A8] | [#x09AA-#x09B0] | #x09B2 | [#x09B6-#x09B9] | "
    "[#x09DC-#x09DD] | [#x09DF-#x09E1] | [#x09F0-#x09F1] | [#x0A05-#x0A0A] | [#x0A0F-#x0A10] | "
    "[#x0A13-#x0A28] | [#x0A2A-#x0A30] | [#x0A32-#x0A33] | [#x0A35-#x0A36] | [#x0A38-#x0A39] | "
    "[#x0A59-#x0A5C] | #x0A5E | [#x0A72-#x0A74] | [#x0A85-#x0A8B] | #x0A8D | [#x0A8F-#x0A91] | "
    "[#x0A93-#x0AA8] | [#x0AAA-#x0AB0] | [#x0AB2-#x0AB3] | [#x0AB5-#x0AB9] | #x0ABD | #x0AE0 | "
    "[#x0B05-#x0B0C] | [#x0B0F-#x0B10] | [#x0B13-#x0B28] | [#x0B2A-#x0B30] | [#x0B32-#x0B33] | "
    "[#x0B36-#x0B39] | #x0B3D | [#x0B5C-#x0B5D] | [#x0B5F-#x0B61] | [#x0B85-#x0B8A] | "
    "[#x0B8E-#x0B90] | [#x0B92-#x0B95] | [#x0B99-#x0B9A] | #x0B9C | [#x0B9E-#x0B9F] | "
    "[#x0BA3-#x0BA4] | [#x0BA8-#x0BAA] | [#x0BAE-#x0BB5] | [#x0BB7-#x0BB9] | [#x0C05-#x0C0C] | "
    "[#x0C0E-#x0C10] | [#x0C12-#x0C28] | [#x0C2A-#x0C33] | [#x0C35-#x0C39] | [#x0C60-#x0C61] | "
    "[#x0C85-#x0C8C] | [#x0C8E-#x0C90] | [#x0C92-#x0CA8] | [#x0CAA-#x0CB3] | [#x0CB5-#x0CB9] | "
    "#x0CDE | [#x0CE0-#x0CE1] | [#x0D05-#x0D0C] | [#x0D0E-#x0D10] | [#x0D12-#x0D28] | "
    "[#x0D2A-#x0D39] | [#x0D60-#x0D61] | [#x0E01-#x0E2E] | #x0E30 | [#x0E32-#x0E33] | "
    "[#x0E40-#x0E45] | [#x0E81-#x0E82] | #x0E84 | [#x0E87-#x0E88] | #x0E8A | #x0E8D | "
    "[#x0E94-#x0E97] | [#x0E99-#x0E9F] | [#x0EA1-#x0EA3] | #x0EA5 | #x0EA7 | [#x0EAA-#x0EAB] | "
    "[#x0EAD-#x0EAE] | #x0EB0 | [#x0EB2-#x0EB3] | #x0EBD | [#x0EC0-#x0EC4] | [#x0F40-#x0F47] | "
    "[#x0F49-#x0F69] | [#x10A0-#x10C5] | [#x10D0-#x10F6] | #x1100 | [#x1102-#x1103] | "
    "[#x1105-#x1107] | #x1109 | [#x110B-#x110C] | [#x110E-#x1112] | #x113C | #x113E | #x1140 | "
    "#x114C | #x114E | #x1150 | [#x1154-#x1155] | #x1159 | [#x115F-#x1161] | #x1163 | #x1165 | "
    "#x1167 | #x1169 | [#x116D-#x116E] | [#x1172-#x1173] | #x1175 | #x119E | #x11A8 | #x11AB | "
    "[#x11AE-#x11AF] | [#x11B7-#x11B8] | #x11BA | [#x11BC-#x11C2] | #x11EB | #x11F0 | #x11F9 | "
    "[#x1E00-#x1E9B] | [#x1EA0-#x1EF9] | [#x1F00-#x1F15] | [#x1F18-#x1F1D] | [#x1F20-#x1F45] | "
    "[#x1F48-#x1F4D] | [#x1F50-#x1F57] | #x1F59 | #x1F5B | #x1F5D | [#x1F5F-#x1F7D] | "
    "[#x1F80-#x1FB4] | [#x1FB6-#x1FBC] | #x1FBE | [#x1FC2-#x1FC4] | [#x1FC6-#x1FCC] | "
    "[#x1FD0-#x1FD3] | [#x1FD6-#x1FDB] | [#x1FE0-#x1FEC] | [#x1FF2-#x1FF4] | [#x1FF6-#x1FFC] | "
    "#x2126 | [#x212A-#x212B] | #x212E | [#x2180-#x2182] | [#x3041-#x3094] | [#x30A1-#x30FA] | "
    "[#x3105-#x312C] | [#xAC00-#xD7A3]";

// Together with kBaseChar this makes up Letter, so both lists get the kNameStart bit as well as
// kNameChar.
constexpr const char* kIdeographic = "[#x4E00-#x9FA5] | #x3007 | [#x3021-#x3029]";

// These may continue a name but not begin one, so they get kNameChar alone, as do the two lists
// that follow.
constexpr const char* kCombiningChar =
    "[#x0300-#x0345] | [#x0360-#x0361] | [#x0483-#x0486] | [#x0591-#x05A1] | [#x05A3-#x05B9] | "
    "[#x05BB-#x05BD] | #x05BF | [#x05C1-#x05C2] | #x05C4 | [#x064B-#x0652] | #x0670 | "
    "[#x06D6-#x06DC] | [#x06DD-#x06DF] | [#x06E0-#x06E4] | [#x06E7-#x06E8] | [#x06EA-#x06ED] | "
    "[#x0901-#x0903] | #x093C | [#x093E-#x094C] | #x094D | [#x0951-#x0954] | [#x0962-#x0963] | "
    "[#x0981-#x0983] | #x09BC | #x09BE | #x09BF | [#x09C0-#x09C4] | [#x09C7-#x09C8] | "
    "[#x09CB-#x09CD] | #x09D7 | [#x09E2-#x09E3] | #x0A02 | #x0A3C | #x0A3E | #x0A3F | "
    "[#x0A40-#x0A42] | [#x0A47-#x0A48] | [#x0A4B-#x0A4D] | [#x0A70-#x0A71] | [#x0A81-#x0A83] | "
    "#x0ABC | [#x0ABE-#x0AC5] | [#x0AC7-#x0AC9] | [#x0ACB-#x0ACD] | [#x0B01-#x0B03] | #x0B3C | "
    "[#x0B3E-#x0B43] | [#x0B47-#x0B48] | [#x0B4B-#x0B4D] | [#x0B56-#x0B57] | [#x0B82-#x0B83] | "
    "[#x0BBE-#x0BC2] | [#x0BC6-#x0BC8] | [#x0BCA-#x0BCD] | #x0BD7 | [#x0C01-#x0C03] | "
    "[#x0C3E-#x0C44] | [#x0C46-#x0C48] | [#x0C4A-#x0C4D] | [#x0C55-#x0C56] | [#x0C82-#x0C83] | "
    "[#x0CBE-#x0CC4] | [#x0CC6-#x0CC8] | [#x0CCA-#x0CCD] | [#x0CD5-#x0CD6] | [#x0D02-#x0D03] | "
    "[#x0D3E-#x0D43] | [#x0D46-#x0D48] | [#x0D4A-#x0D4D] | #x0D57 | #x0E31 | [#x0E34-#x0E3A] | "
    "[#x0E47-#x0E4E] | #x0EB1 | [#x0EB4-#x0EB9] | [#x0EBB-#x0EBC] | [#x0EC8-#x0ECD] | "
    "[#x0F18-#x0F19] | #x0F35 | #x0F37 | #x0F39 | #x0F3E | #x0F3F | [#x0F71-#x0F84] | "
    "[#x0F86-#x0F8B] | [#x0F90-#x0F95] | #x0F97 | [#x0F99-#x0FAD] | [#x0FB1-#x0FB7] | #x0FB9 | "
    "[#x20D0-#x20DC] | #x20E1 | [#x302A-#x302F] | #x3099 | #x309A";

// Counts for names only: character references and the XML declaration use the plain range 0 to 9
// instead.
constexpr const char* kDigit =
    "[#x0030-#x0039] | [#x0660-#x0669] | [#x06F0-#x06F9] | [#x0966-#x096F] | [#x09E6-#x09EF] | "
    "[#x0A66-#x0A6F] | [#x0AE6-#x0AEF] | [#x0B66-#x0B6F] | [#x0BE7-#x0BEF] | [#x0C66-#x0C6F] | "
    "[#x0CE6-#x0CEF] | [#x0D66-#x0D6F] | [#x0E50-#x0E59] | [#x0ED0-#x0ED9] | [#x0F20-#x0F29]";

constexpr const char* kExtender =
    "#x00B7 | #x02D0 | #x02D1 | #x0387 | #x0640 | #x0E46 | #x0EC6 | #x3005 | [#x3031-#x3035] | "
    "[#x309D-#x309E] | [#x30FC-#x30FE]";

// Bits of the class table.
enum : std::uint8_t {
    kChar = 1,       // Char: tab, line feed, carriage return, 0x20-0xD7FF, 0xE000-0xFFFD
    kNameStart = 2,  // Letter | '_' | ':'
    kNameChar = 4,   // Letter | Digit | '.' | '-' | '_' | ':' | CombiningChar | Extender
    kSpace = 8,      // S: 0x20, tab, carriage return, line feed
    kPubid = 16,     // PubidChar
};

using ClassTable = std::array<std::uint8_t, 0x10000>;

// Sets `bits` for every character of a list written as the recommendation writes it:
// "[#x0041-#x005A] | #x0386 | ...".
void MarkList(ClassTable& table, const char* list, std::uint8_t bits) {
    // Walks the list by its "#x" marks alone; bars and spaces are skipped by the search. In
    // "[#x0041-#x005A]" the first mark is at 1 with '[' before it, so a second number is read and
    // 0x41 to 0x5A are marked. In "#x0386" there is no bracket and the range is that one
    // character.
    const std::string text(list);
    std::size_t pos = 0;
    // Reads the next four-digit number and leaves pos just behind it, so a second call finds the
    // upper end of the range and the outer loop finds the next entry.
    auto number = [&text, &pos]() {
        pos = text.find("#x", pos) + 2;
        std::size_t used = 0;
        const unsigned long value = std::stoul(text.substr(pos, 4), &used, 16);
        pos += used;
        return value;
    };
    while ((pos = text.find("#x", pos)) != std::string::npos) {
        const bool range = pos > 0 && text[pos - 1] == '[';
        const unsigned long from = number();
        const unsigned long to = range ? number() : from;
        // Bits are added to those already set, since a character may belong to several classes.
        for (unsigned long c = from; c <= to; ++c) table[c] |= bits;
    }
}

const ClassTable& Classes() {
    // Built on the first call and then shared unchanged, so parsers can keep a plain pointer to
    // it.
    static const ClassTable table = [] {
        ClassTable t{};
        for (unsigned c = 0x20; c <= 0xD7FF; ++c) t[c] |= kChar;
        // 0xFFFE and 0xFFFF stay unmarked. Parse turns the bytes 0xFE and 0xFF into these two, so
        // a text holding either byte cannot match beyond it.
        for (unsigned c = 0xE000; c <= 0xFFFD; ++c) t[c] |= kChar;
        for (const unsigned c : {0x09u, 0x0Au, 0x0Du}) t[c] |= kChar;
        MarkList(t, kBaseChar, kNameStart | kNameChar);
        MarkList(t, kIdeographic, kNameStart | kNameChar);
        MarkList(t, kCombiningChar, kNameChar);
        MarkList(t, kDigit, kNameChar);
        MarkList(t, kExtender, kNameChar);
        for (const char c : {'_', ':'}) t[static_cast<unsigned char>(c)] |= kNameStart | kNameChar;
        for (const char c : {'.', '-'}) t[static_cast<unsigned char>(c)] |= kNameChar;
        for (const char c : {' ', '\t', '\r', '\n'}) t[static_cast<unsigned char>(c)] |= kSpace;
        // The double quote is not in this set but the apostrophe is, which is why PubidLiteral
        // needs a special class only for its single-quoted form.
        for (const char c : std::string(" \r\n-'()+,./:=?;!*#@$_%")) t[static_cast<unsigned char>(c)] |= kPubid;
        for (char c = 'a'; c <= 'z'; ++c) t[static_cast<unsigned char>(c)] |= kPubid;
        for (char c = 'A'; c <= 'Z'; ++c) t[static_cast<unsigned char>(c)] |= kPubid;
        for (char c = '0'; c <= '9'; ++c) t[static_cast<unsigned char>(c)] |= kPubid;
        return t;
    }();
    return table;
}

// One character of a class, optionally excluding up to three ASCII characters.
struct class_parser : sp::char_parser<class_parser> {
    // An exclusion of 0 means none. Excluded characters are how a repetition is made to stop:
    // Spirit's star takes all it can and gives nothing back, so a class that let in the closing
    // quote would swallow it and the literal would fail.
    class_parser(std::uint8_t bits, char not1 = 0, char not2 = 0, char not3 = 0)
        : table(&Classes()), bits(bits), not1(not1), not2(not2), not3(not3) {}
    template <typename CharT>
    bool test(CharT ch) const {
        // The cast keeps the index within the 65536 entries of the table whatever character type
        // the scanner hands over.
        const auto c = static_cast<std::uint16_t>(ch);
        if ((*table)[c] & bits) return !(c == static_cast<unsigned char>(not1) && not1) &&
                                       !(c == static_cast<unsigned char>(not2) && not2) &&
                                       !(c == static_cast<unsigned char>(not3) && not3);
        return false;
    }
    const ClassTable* table;
    std::uint8_t bits;
    char not1, not2, not3;
};

// ---------------------------------------------------------------------------------------------
// The tree built alongside the parse: a node is opened when its rule starts, attached to its
// parent when the rule matches and dropped when it fails, so backtracking leaves no trace.

struct TreeBuilder {
    // A stack of the nodes whose rules are still running, outermost first. Each Open must be
    // paired with one Close or one Drop, in reverse order.
    std::vector<CXMLRead::Node> open;
    // Finished nodes that had no open parent. The document rule reads one element at the top, so a
    // successful parse leaves exactly one here.
    std::vector<CXMLRead::Node> roots;
    // Current nesting of elements and recursive declarations, kept by node_parser and compared
    // with kMaxDepth.
    int depth = 0;

    void Reset() {
        open.clear();
        roots.clear();
        depth = 0;
    }
    void Open(CXMLRead::NodeKind kind) {
        open.emplace_back();
        open.back().kind = kind;
    }
    // The node leaves the stack before it is attached, so that open.back() is its parent. Children
    // finish before their parent and siblings finish in text order, so the children end up in
    // document order.
    void Close(Iterator first, Iterator last) {
        CXMLRead::Node node = std::move(open.back());
        open.pop_back();
        node.first = first;
        node.last = last;
        (open.empty() ? roots : open.back().children).push_back(std::move(node));
    }
    // Discards the node with every child already attached to it, since those belong to the same
    // failed attempt.
    void Drop() { open.pop_back(); }
};

// Runs its subject as one node of the tree, or only counts its nesting. Elements and the recursive
// declarations count; past the limit they fail, so that no input can exhaust the stack.
template <typename S>
struct node_parser : sp::unary<S, sp::parser<node_parser<S>>> {
    using self_t = node_parser<S>;
    using base_t = sp::unary<S, sp::parser<self_t>>;
    // Spirit asks each parser for its result type through this template; the wrapper hands on the
    // subject's own.
    template <typename ScannerT>
    struct result {
        using type = typename sp::parser_result<S, ScannerT>::type;
    };

    node_parser(const S& subject, TreeBuilder* builder, bool makes_node, CXMLRead::NodeKind kind)
        : base_t(subject), builder(builder), makes_node(makes_node), kind(kind) {}

    template <typename ScannerT>
    typename sp::parser_result<self_t, ScannerT>::type parse(const ScannerT& scan) const {
        // A wrapper that makes no node exists only to count, so it always does. Of those that make
        // nodes only Element counts, because start tags, content and the other kinds recurse only
        // by way of an element.
        const bool nests = !makes_node || kind == CXMLRead::NodeKind::Element;
        if (nests) {
            // Refused before anything is opened or counted, so there is nothing to undo here. An
            // element refused this way ends the content around it, the end tag expected next does
            // not match, and so the failure passes up to the whole document.
            if (builder->depth >= xml_grammar::kMaxDepth) return scan.no_match();
            ++builder->depth;
        }
        // Must be copied before the subject runs: scan.first refers to the scanner's position,
        // which the subject moves forward.
        const Iterator first = scan.first;
        if (makes_node) builder->Open(kind);
        auto hit = this->subject().parse(scan);
        if (makes_node) {
            if (hit) builder->Close(first, scan.first);
            else builder->Drop();
        }
        // Runs on a match and on a failure alike, so the count returns to its earlier value. An
        // exception skips it, and the Reset at the start of the next Parse makes up for that.
        if (nests) --builder->depth;
        return hit;
    }

    TreeBuilder* builder;
    bool makes_node;
    CXMLRead::NodeKind kind;
};

// Gives node_parser the bracket form of a Spirit directive: node(kind)[rule] or nest[rule].
struct node_gen {
    TreeBuilder* builder;
    bool makes_node;
    CXMLRead::NodeKind kind;
    template <typename S>
    node_parser<typename sp::as_parser<S>::type> operator[](const S& subject) const {
        return {sp::as_parser<S>::convert(subject), builder, makes_node, kind};
    }
};

// ---------------------------------------------------------------------------------------------
// The productions of XML 1.0 for a whole document. Nodes are made for the root element and
// everything inside it: element, start tag, content, end tag, and each content item.
//
// They are plain rules on the scanner that sp::parse gives a pair of character pointers, made with
// the object, not a sp::grammar: a grammar makes its rules in a helper that holds itself by a shared
// pointer, and when the count of that pointer cannot be had, the helper is freed twice. A rule whose
// making runs out of memory only throws. The rules refer to one another, so the object stays where
// it was made.
struct xml_syntax {
    using rule_t = sp::rule<sp::scanner<Iterator>>;
    // Alternatives are tried from left to right and the first match stands, even when a later
    // failure could have been avoided by another choice. The order of alternatives that share a
    // beginning therefore matters throughout.
    rule_t document, prolog, XMLDecl, VersionInfo, Eq, VersionNum, EncodingDecl, EncName, SDDecl;
    rule_t Misc, S, Name, Nmtoken, Comment, PI, PITarget, CDSect, CharData, Reference, CharRef,
        EntityRef, PEReference, AttValue, SystemLiteral, PubidLiteral, EntityValue;
    rule_t doctypedecl, ExternalID, PublicID, intSubset, DeclSep, markupdecl, elementdecl,
        contentspec, children, cp, choice_or_seq, Mixed, AttlistDecl, AttDef, AttType,
        TokenizedType, EnumeratedType, NotationType, Enumeration, DefaultDecl, EntityDecl, GEDecl,
        PEDecl, EntityDef, PEDef, NDataDecl, NotationDecl, conditionalSect, includeSect,
        ignoreSect, ignoreSectContents, Ignore, extSubsetDecl;
    rule_t element, EmptyElemTag, STag, ETag, Attribute, content, item;

    // Expressions hold rules by reference, so a rule may be named before it is defined. The small
    // parsers made here as locals are copied into the expressions and need not outlive the
    // constructor.
    explicit xml_syntax(TreeBuilder* b) {
        using sp::ch_p;
        using sp::eps_p;
        using sp::range_p;
        using sp::str_p;
        using Kind = CXMLRead::NodeKind;
        // node adds a node to the tree for what it wraps; nest adds none and only guards the
        // depth, so the kind it is given plays no part.
        auto node = [b](Kind kind) { return node_gen{b, true, kind}; };
        const node_gen nest{b, false, Kind::Element};

        const class_parser Char(kChar);
        const class_parser NameStartChar(kNameStart);
        const class_parser NameChar(kNameChar);
        const class_parser Space(kSpace);
        const class_parser PubidChar(kPubid);
        const class_parser PubidCharNoApos(kPubid, '\'');
        // Text stops at '<' and '&', which begin markup and references.
        const class_parser CharDataChar(kChar, '<', '&');
        // The ending 2 marks the class for text in double quotes and 1 the class for single
        // quotes; each shuts out its own quote and lets in the other.
        const class_parser AttChar2(kChar, '<', '&', '"');
        const class_parser AttChar1(kChar, '<', '&', '\'');
        // Entity values shut out '%' and '&' so that these are accepted only as the start of a
        // complete reference; '<' is allowed, unlike in attribute values.
        const class_parser EntChar2(kChar, '%', '&', '"');
        const class_parser EntChar1(kChar, '%', '&', '\'');
        const class_parser NotQuote2(kChar, '"');
        const class_parser NotQuote1(kChar, '\'');
        // Lets Comment accept a dash only when another character follows it: "a-b" passes inside a
        // comment, "a--b" does not.
        const class_parser NotDash(kChar, '-');
        const auto digit = range_p('0', '9');
        const auto hexdigit = range_p('0', '9') | range_p('a', 'f') | range_p('A', 'F');
        const auto letter = range_p('a', 'z') | range_p('A', 'Z');

        // [1] [22] [27]
        document = prolog >> element >> *Misc;
        prolog = !XMLDecl >> *Misc >> !(doctypedecl >> *Misc);
        // No alternative here can match nothing, S needing at least one space. Spirit's star
        // repeats as long as its subject matches, so an alternative that matched empty text would
        // loop forever.
        Misc = Comment | PI | S;

        // [3] [5] [7]
        S = +Space;
        Name = NameStartChar >> *NameChar;
        Nmtoken = +NameChar;

        // [23] - [26] [32] [80] [81]
        XMLDecl = str_p("<?xml") >> VersionInfo >> !EncodingDecl >> !SDDecl >> !S >> "?>";
        VersionInfo = S >> "version" >> Eq >>
                      (ch_p('\'') >> VersionNum >> '\'' | ch_p('"') >> VersionNum >> '"');
        Eq = !S >> '=' >> !S;
        // Takes any version text of these characters, not just 1.0.
        VersionNum = +(letter | digit | ch_p('_') | '.' | ':' | '-');
        EncodingDecl = S >> "encoding" >> Eq >> (ch_p('"') >> EncName >> '"' | ch_p('\'') >> EncName >> '\'');
        EncName = letter >> *(letter | digit | ch_p('.') | '_' | '-');
        SDDecl = S >> "standalone" >> Eq >>
                 (ch_p('\'') >> (str_p("yes") | "no") >> '\'' | ch_p('"') >> (str_p("yes") | "no") >> '"');

        // [15] [16] [17] [18] - [21]
        Comment = str_p("<!--") >> *(NotDash | (ch_p('-') >> NotDash)) >> "-->";
        // The difference stops at the first "?>": there the right side matches two characters
        // against the one of Char, and a difference fails unless its right side is the shorter
        // match.
        PI = str_p("<?") >> PITarget >> !(S >> *(Char - str_p("?>"))) >> "?>";
        // The same length rule keeps "xml" from being a target in any case, while "xml-stylesheet"
        // passes, as 3 matched characters are fewer than 14. A malformed XML declaration thus
        // cannot slip through as a processing instruction.
        PITarget = Name - ((ch_p('X') | 'x') >> (ch_p('M') | 'm') >> (ch_p('L') | 'l'));
        CDSect = str_p("<![CDATA[") >> *(Char - str_p("]]>")) >> "]]>";

        // [14] [66] - [69]
        CharData = +(CharDataChar - str_p("]]>"));
        // References are only recognised, not replaced: the node for "&amp;" keeps those five
        // characters.
        Reference = CharRef | EntityRef;
        CharRef = str_p("&#x") >> +hexdigit >> ';' | str_p("&#") >> +digit >> ';';
        EntityRef = ch_p('&') >> Name >> ';';
        PEReference = ch_p('%') >> Name >> ';';

        // [9] - [12]
        EntityValue = ch_p('"') >> *(EntChar2 | PEReference | Reference) >> '"' |
                      ch_p('\'') >> *(EntChar1 | PEReference | Reference) >> '\'';
        AttValue = ch_p('"') >> *(AttChar2 | Reference) >> '"' | ch_p('\'') >> *(AttChar1 | Reference) >> '\'';
        SystemLiteral = ch_p('"') >> *NotQuote2 >> '"' | ch_p('\'') >> *NotQuote1 >> '\'';
        // The apostrophe is itself a public identifier character, so the single-quoted form has to
        // leave it out to find its end.
        PubidLiteral = ch_p('"') >> *PubidChar >> '"' | ch_p('\'') >> *PubidCharNoApos >> '\'';

        // [28] [28a] [29] [75] [83]; the internal subset also takes conditional sections.
        doctypedecl = str_p("<!DOCTYPE") >> S >> Name >> !(S >> ExternalID) >> !S >>
                      !(ch_p('[') >> intSubset >> ']' >> !S) >> '>';
        ExternalID = str_p("SYSTEM") >> S >> SystemLiteral |
                     str_p("PUBLIC") >> S >> PubidLiteral >> S >> SystemLiteral;
        PublicID = str_p("PUBLIC") >> S >> PubidLiteral;
        // An empty subset matches too, as in "[]".
        intSubset = *(markupdecl | conditionalSect | DeclSep);
        DeclSep = PEReference | S;
        markupdecl = elementdecl | AttlistDecl | EntityDecl | NotationDecl | PI | Comment;

        // [45] - [51]
        elementdecl = str_p("<!ELEMENT") >> S >> Name >> S >> contentspec >> !S >> '>';
        contentspec = str_p("EMPTY") | "ANY" | Mixed | children;
        // choice and seq share their opening, so a group is read once whichever it is.
        children = choice_or_seq >> !(ch_p('?') | '*' | '+');
        // Each step into a group counts once: in "(a,(b|c))" a is read at depth 1 and b at depth
        // 2.
        cp = nest[(Name | choice_or_seq) >> !(ch_p('?') | '*' | '+')];
        // After the first item at least one '|' makes it a choice; otherwise it is a sequence with
        // any number of commas, so "(a)" is a sequence of one. The separators cannot be mixed:
        // "(a|b,c)" stops at the comma, where ')' is due.
        choice_or_seq = ch_p('(') >> !S >> cp >>
                        (+(!S >> '|' >> !S >> cp) | *(!S >> ',' >> !S >> cp)) >> !S >> ')';
        // With names listed the group must end in ")*". "(#PCDATA)*" takes the first form with no
        // names, and "(#PCDATA)" falls back to the second.
        Mixed = ch_p('(') >> !S >> "#PCDATA" >> *(!S >> '|' >> !S >> Name) >> !S >> ")*" |
                ch_p('(') >> !S >> "#PCDATA" >> !S >> ')';

        // [52] - [60]
        AttlistDecl = str_p("<!ATTLIST") >> S >> Name >> *AttDef >> !S >> '>';
        // Each definition starts with its own space. When only trailing space is left, the attempt
        // fails, the position goes back and the !S of AttlistDecl takes that space.
        AttDef = S >> Name >> S >> AttType >> S >> DefaultDecl;
        AttType = str_p("CDATA") | TokenizedType | EnumeratedType;
        // Longer words stand before their own beginnings. With "ID" first, "IDREFS" would match as
        // "ID", the space due next in AttDef would be missing, and the other words would not be
        // tried.
        TokenizedType = str_p("IDREFS") | "IDREF" | "ID" | "ENTITIES" | "ENTITY" | "NMTOKENS" | "NMTOKEN";
        EnumeratedType = NotationType | Enumeration;
        NotationType = str_p("NOTATION") >> S >> '(' >> !S >> Name >> *(!S >> '|' >> !S >> Name) >> !S >> ')';
        Enumeration = ch_p('(') >> !S >> Nmtoken >> *(!S >> '|' >> !S >> Nmtoken) >> !S >> ')';
        DefaultDecl = str_p("#REQUIRED") | "#IMPLIED" | (!(str_p("#FIXED") >> S) >> AttValue);

        // [70] - [76] [82]
        EntityDecl = GEDecl | PEDecl;
        // For a parameter entity this fails at '%', which cannot start a name, and EntityDecl then
        // reads the declaration again from its beginning as PEDecl.
        GEDecl = str_p("<!ENTITY") >> S >> Name >> S >> EntityDef >> !S >> '>';
        PEDecl = str_p("<!ENTITY") >> S >> '%' >> S >> Name >> S >> PEDef >> !S >> '>';
        EntityDef = EntityValue | (ExternalID >> !NDataDecl);
        PEDef = EntityValue | ExternalID;
        NDataDecl = S >> "NDATA" >> S >> Name;
        // ExternalID has to come first: PublicID would also match the start of a declaration with
        // both literals, and the '>' would then fail on the second one.
        NotationDecl = str_p("<!NOTATION") >> S >> Name >> S >> (ExternalID | PublicID) >> !S >> '>';

        // [31] [61] - [65]
        conditionalSect = nest[includeSect | ignoreSect];
        includeSect = str_p("<![") >> !S >> "INCLUDE" >> !S >> '[' >> extSubsetDecl >> "]]>";
        ignoreSect = str_p("<![") >> !S >> "IGNORE" >> !S >> '[' >> ignoreSectContents >> "]]>";
        // Takes "a<![b]]>c" as a, a nested section holding b, then c. The closing "]]>" of each
        // inner section is consumed here and that of the outermost by ignoreSect. It calls itself
        // once per level, hence the depth guard.
        ignoreSectContents = nest[Ignore >> *(str_p("<![") >> ignoreSectContents >> "]]>" >> Ignore)];
        // Stops before either delimiter and may match nothing, as between two adjacent delimiters.
        Ignore = *(Char - (str_p("<![") | "]]>"));
        extSubsetDecl = *(markupdecl | conditionalSect | DeclSep);

        // [39] - [44]
        element = node(Kind::Element)[EmptyElemTag |
                                      node(Kind::StartTag)[STag] >> node(Kind::Content)[content] >>
                                          node(Kind::EndTag)[ETag]];
        // Tried before the start tag and makes no nodes, so "<a/>" becomes an Element without
        // children. When '>' is found in place of "/>", the tag is read a second time as STag.
        EmptyElemTag = ch_p('<') >> Name >> *(S >> Attribute) >> !S >> "/>";
        STag = ch_p('<') >> Name >> *(S >> Attribute) >> !S >> '>';
        ETag = str_p("</") >> Name >> !S >> '>';
        // Attributes get no nodes; they are found in the text of the StartTag node, or of the
        // Element node for an empty element tag.
        Attribute = Name >> Eq >> AttValue;
        // Matches empty content as well, so "<a></a>" still has three children: StartTag, an empty
        // Content and EndTag.
        content = *item;
        // CharData can begin with neither '<' nor '&', so the alternatives do not compete for the
        // same text. An element attempt on a comment fails at the '!' and its node is dropped.
        item = node(Kind::CharData)[CharData] | element | node(Kind::Reference)[Reference] |
               node(Kind::CData)[CDSect] | node(Kind::PI)[PI] | node(Kind::Comment)[Comment];
    }

    xml_syntax(const xml_syntax&) = delete;
    xml_syntax& operator=(const xml_syntax&) = delete;
};

}  // namespace

// The rules keep the address of builder, so both live together in one heap object. Parse changes
// this builder even through a const grammar, so one grammar can serve only one parse at a time.
struct xml_grammar::Impl {
    TreeBuilder builder;
    xml_syntax syntax{&builder};
};

xml_grammar::xml_grammar() : m_impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
xml_grammar::~xml_grammar() = default;

namespace tq {

// Undoes the widening done by Parse by keeping the low byte: 0xFFE9 becomes 0xE9 again. A node
// without a range, or with an empty one, gives an empty string.
std::string CXMLRead::Node::Text() const {
    std::string text;
    if (first && last > first) {
        text.reserve(static_cast<std::size_t>(last - first));
        for (const char16_t* p = first; p != last; ++p) text.push_back(static_cast<char>(*p & 0xFF));
    }
    return text;
}

CXMLRead::ParseResult CXMLRead::Parse(const xml_grammar& grammar, const std::string& text) {
    // The old text goes here, which ends the use of nodes from an earlier parse. None of the
    // widened values 0xFF80 to 0xFFFF is a name character, so bytes above 0x7F can stand in text,
    // comments and attribute values but not in names.
    m_buffer.clear();
    m_buffer.reserve(text.size());
    // Sign extension: bytes 0x80-0xFF become 0xFF80-0xFFFF.
    for (const char c : text)
        m_buffer.push_back(static_cast<char16_t>(static_cast<std::int16_t>(static_cast<signed char>(c))));

    auto& impl = *grammar.m_impl;
    // Clears whatever an earlier parse left when an exception cut it short, the depth count
    // included.
    impl.builder.Reset();
    const Iterator first = m_buffer.data();
    const Iterator last = first + m_buffer.size();
    // Parsed without a skipper, so white space counts only where a rule names S.
    const auto info = sp::parse(first, last, impl.syntax.document);

    ParseResult result;
    // A match does not mean that the whole text was used. For "<a/>x" match is true, full is false
    // and length is 4, so a caller that wants a complete document has to look at full.
    result.match = info.hit;
    result.full = info.full;
    if (info.hit) {
        result.length = info.length;
        result.trees = std::move(impl.builder.roots);
    }
    impl.builder.Reset();
    return result;
}

// An empty path and a file that cannot be read both end in a logic error. Text that was read but
// is not XML does not throw; it shows in the result's match.
CXMLRead::ParseResult CXMLRead::ParseFile(const xml_grammar& grammar, const CFile& file) {
    const std::string& path = file.GetFullPath();
    std::string text;
    if (path.empty() || !ReadTextFile(ResolveFileCase(path), text))
        throw std::logic_error("Could not open file: " + path + "\n");
    return Parse(grammar, text);
}

// True for "<a>5</a>", with one '<' for each tag. "<a/>" has one and "<a><b/></a>" three, so both
// give false.
bool CXMLRead::IsSimpleElement(const std::string& text) {
    return std::count(text.begin(), text.end(), '<') == 2;
}

// Returns all that stands between the first '<' and the first '>', attributes included: "<a
// id='1'>" gives "a id='1'". Without such a pair in that order the result is empty.
std::string CXMLRead::GetElementName(const std::string& text) {
    const auto open = text.find('<');
    const auto close = text.find('>');
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    return text.substr(open + 1, close - open - 1);
}

// The value runs from the first '>' to the '<' of the last closing tag, found by way of the last
// '/'. In "<a>5</a>" these are at 2, 4 and 5, which leaves the one character at 3. Slashes inside
// the value do no harm, because the closing tag's slash comes later.
std::string CXMLRead::GetElementValue(const std::string& text) {
    const auto close = text.find('>');
    const auto slash = text.rfind('/');
    if (close == std::string::npos || slash == std::string::npos) return {};
    const auto end = text.rfind('<', slash);
    // Catches "<a/>", where the '<' found is at 0, before the '>' at 3. For "<a></a>" the test
    // passes and the value is the empty string.
    if (end == std::string::npos || end <= close) return {};
    return text.substr(close + 1, end - close - 1);
}

}  // namespace tq

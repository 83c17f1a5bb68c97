/*
 * Feeds XML text to CXMLRead with an xml_grammar and checks the match flags, the matched length
 * and the node trees that come back. Most tests go through ParseText, or through ParsesFully when
 * the yes or no answer is enough; one group goes through ParseFile to cover the path from disk.
 * Expected texts are compared with Node::Text(), so a tree is judged by the exact bytes it covers
 * as well as by its shape. Several tests keep one reader across successive parses, which also
 * checks that a failed parse does not spoil the next one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "signal/File.h"
#include "signal/XMLRead.h"
#include "tests/support/AllocationFaults.h"
#include "tests/support/TempDir.h"

namespace {

using tq::CXMLRead;
using Kind = CXMLRead::NodeKind;

// The grammar is a temporary that is gone when this returns, and callers often pass a literal
// whose std::string dies with the call. Callers read the trees afterwards, so a result has to stay
// readable without either of them; the reader is the one object they keep alive alongside it.
CXMLRead::ParseResult ParseText(CXMLRead& reader, const std::string& text) {
    return reader.Parse(xml_grammar(), text);
}

// Uses a fresh reader for each text, so no case can depend on an earlier one. Only the flag leaves
// the function, and the trees are dropped here together with the reader.
bool ParsesFully(const std::string& text) {
    CXMLRead reader;
    return ParseText(reader, text).full;
}

// The texts of the children of `node`, in order.
std::vector<std::string> ChildTexts(const CXMLRead::Node& node) {
    std::vector<std::string> texts;
    for (const auto& child : node.children) texts.push_back(child.Text());
    return texts;
}

// Checks that the children of every node lie in order and together cover the node's text.
void ExpectCovered(const CXMLRead::Node& node) {
    // A leaf has nothing to compare. This covers character data as well as the empty content node
    // of an element such as <KW></KW>.
    if (node.children.empty()) return;
    EXPECT_EQ(node.children.front().first, node.first);
    EXPECT_EQ(node.children.back().last, node.last);
    // Each node's range is half-open, so one child's last must equal the next one's first: a gap
    // would lose text and an overlap would count it twice. A single child skips this loop, as the
    // two checks above already pin both its ends.
    for (std::size_t i = 1; i < node.children.size(); ++i)
        EXPECT_EQ(node.children[i - 1].last, node.children[i].first);
    for (const auto& child : node.children) ExpectCovered(child);
}

const char* kMhdDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<MHD xmlns=\"http://example.invalid/2003/quarvdb\">\n"
    "<MHDType>\n"
    "<MODEL>ARS-06</MODEL>\n"
    "<KW></KW>\n"
    "</MHDType>\n"
    "</MHD>\n";

TEST(XMLRead, TreeHoldsElementsWithStartTagContentAndEndTag) {
    CXMLRead reader;
    const auto result = ParseText(reader, kMhdDocument);
    EXPECT_TRUE(result.match);
    EXPECT_TRUE(result.full);
    // The length takes in the declaration and the final newline, although neither shows up in a
    // tree.
    EXPECT_EQ(result.length, std::string(kMhdDocument).size());
    ASSERT_EQ(result.trees.size(), 1u);

    const auto& root = result.trees[0];
    EXPECT_EQ(root.kind, Kind::Element);
    // The declaration is 38 bytes and its newline makes 39, where the root starts. Taking 40 off
    // the size removes those 39 and the newline after </MHD>.
    EXPECT_EQ(root.Text(), std::string(kMhdDocument).substr(39, std::string(kMhdDocument).size() - 40));
    ExpectCovered(root);
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0].kind, Kind::StartTag);
    EXPECT_EQ(root.children[0].Text(), "<MHD xmlns=\"http://example.invalid/2003/quarvdb\">");
    EXPECT_EQ(root.children[1].kind, Kind::Content);
    EXPECT_EQ(root.children[2].kind, Kind::EndTag);
    EXPECT_EQ(root.children[2].Text(), "</MHD>");

    const auto& content = root.children[1];
    // Line breaks between elements are character data nodes of their own, so here the elements sit
    // at odd indexes: <MHDType> at 1, and inside it <MODEL> at 1 and <KW> at 3.
    EXPECT_EQ(ChildTexts(content),
              (std::vector<std::string>{"\n", "<MHDType>\n<MODEL>ARS-06</MODEL>\n<KW></KW>\n</MHDType>", "\n"}));
    EXPECT_EQ(content.children[0].kind, Kind::CharData);

    // The start tag of a child of the root element lies three levels below the root tree.
    const auto& mhdType = content.children[1];
    EXPECT_EQ(mhdType.kind, Kind::Element);
    ASSERT_EQ(mhdType.children.size(), 3u);
    EXPECT_EQ(mhdType.children[0].Text(), "<MHDType>");
    EXPECT_EQ(ChildTexts(mhdType.children[1]),
              (std::vector<std::string>{"\n", "<MODEL>ARS-06</MODEL>", "\n", "<KW></KW>", "\n"}));

    // An element with nothing between its tags still has its (empty) content node.
    const auto& kw = mhdType.children[1].children[3];
    ASSERT_EQ(kw.children.size(), 3u);
    EXPECT_EQ(kw.children[1].kind, Kind::Content);
    EXPECT_EQ(kw.children[1].Text(), "");
    EXPECT_TRUE(kw.children[1].children.empty());
}

TEST(XMLRead, DeclarationWithEmptyRootGivesOneTree) {
    CXMLRead reader;
    const auto result = ParseText(reader, "<?xml version=\"1.0\"?><MHD/>");
    EXPECT_TRUE(result.full);
    ASSERT_EQ(result.trees.size(), 1u);
    EXPECT_EQ(result.trees[0].Text(), "<MHD/>");
    // The short form <MHD/> is a leaf, unlike <KW></KW>, which has a start tag, a content and an
    // end tag. Code that indexes children has to tell the two apart first.
    EXPECT_TRUE(result.trees[0].children.empty());
}

TEST(XMLRead, PrologDoctypeCommentsAndInstructions) {
    const std::string document =
        "<?xml version='1.0' encoding='ISO-8859-1' standalone='yes' ?>\n"
        "<!-- before the type -->\n"
        "<?xml-stylesheet href=\"a.xsl\"?>\n"
        "<!DOCTYPE MHD SYSTEM \"mhd.dtd\" [\n"
        "  <!ELEMENT MHD (MHDType*)>\n"
        "  <!ELEMENT MHDType (MODEL, MHDSN?, (F1 | F2)+)>\n"
        "  <!ELEMENT MODEL (#PCDATA)>\n"
        "  <!ELEMENT NOTE (#PCDATA | B | I)*>\n"
        "  <!ELEMENT KW EMPTY>\n"
        "  <!ELEMENT ANYTHING ANY>\n"
        "  <!ATTLIST MHDType id ID #REQUIRED kind (a | b) \"a\" ref IDREFS #IMPLIED\n"
        "            n NOTATION (gif) #FIXED 'gif' t CDATA 'x&amp;y'>\n"
        "  <!ENTITY ars \"ARS-06 &#38; more\">\n"
        "  <!ENTITY % local SYSTEM 'local.ent'>\n"
        "  <!ENTITY pic PUBLIC \"-//Torvel//Picture\" \"pic.gif\" NDATA gif>\n"
        "  <!NOTATION gif PUBLIC \"image/gif\">\n"
        "  %local;\n"
        "  <![INCLUDE[ <!ELEMENT F1 (#PCDATA)> ]]>\n"
        "  <![ IGNORE [ anything <![ nested ]]> here ]]>\n"
        "  <!-- in the subset --><?pi in the subset?>\n"
        "]>\n"
        "<MHD a='1' b = \"2\">"
        "<!-- comment --><?pi data?><![CDATA[ <not> & markup ]]>&ars;&#65;&#x42;text"
        "</MHD>\n"
        "<!-- after -->\n<?after?>\n";
    CXMLRead reader;
    const auto result = ParseText(reader, document);
    EXPECT_TRUE(result.full);
    // The comments, instructions and DOCTYPE around the root are matched but leave no tree, so
    // trees[0] is still the root.
    ASSERT_EQ(result.trees.size(), 1u);
    const auto& content = result.trees[0].children.at(1);
    std::vector<Kind> kinds;
    for (const auto& item : content.children) kinds.push_back(item.kind);
    // Entity references and character references share one kind, and their text stays as written:
    // &#65; comes back as those five characters, not as "A".
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Comment, Kind::PI, Kind::CData, Kind::Reference,
                                        Kind::Reference, Kind::Reference, Kind::CharData}));
    EXPECT_EQ(ChildTexts(content), (std::vector<std::string>{"<!-- comment -->", "<?pi data?>",
                                                             "<![CDATA[ <not> & markup ]]>", "&ars;",
                                                             "&#65;", "&#x42;", "text"}));
    ExpectCovered(result.trees[0]);
}

TEST(XMLRead, WellFormednessOfSmallDocuments) {
    // The accepted cases show what is left to the caller: matching tag names, repeated attributes
    // and undeclared entities. The refused ones turn on small differences: white space may precede
    // the root but not the XML declaration, "xml" in any letter case is reserved as an instruction
    // target while "xml-x" is not, and one group may not mix "|" with ",".
    struct Case {
        const char* text;
        bool full;
    } cases[] = {
        {"<a>1</b>", true},  // end tag names are not compared
        {"<a b='1' b='2'/>", true},
        {"<a>&undeclared;</a>", true},
        {"<_x:y.z-1/>", true},
        {"  <a/>  \n", true},
        {"<a>x</a>", true},
        {"<a/><b/>", false},
        {"<a>x", false},
        {"<1a/>", false},
        {"<a>]]></a>", false},
        {"<a><!-- x -- y --></a>", false},
        {"<a><!-- x ---></a>", false},
        {"<a b=\"<\"/>", false},
        {"<a b=1/>", false},
        {"<a>&#;</a>", false},
        {"<a>&#x4G;</a>", false},
        {"<a>& b</a>", false},
        {" <?xml version=\"1.0\"?><a/>", false},
        {"<a/><?xml version=\"1.0\"?>", false},
        {"<?xml version=\"1.0\" standalone=\"maybe\"?><a/>", false},
        {"<?XmL x?><a/>", false},
        {"<?xml-x y?><a/>", true},
        {"<!DOCTYPE a><a/>", true},
        {"<a/><!DOCTYPE a>", false},
        {"<!DOCTYPE a [<!ELEMENT a (b|c,d)>]><a/>", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ParsesFully(c.text), c.full) << c.text;
}

TEST(XMLRead, PartialDocuments) {
    CXMLRead reader;
    // Cut inside the root element: nothing matches.
    auto result = ParseText(reader, "<?xml version=\"1.0\"?>\n<MHD>\n<MHDType>\n<MODEL>ARS-06</MODEL>\n");
    EXPECT_FALSE(result.match);
    EXPECT_FALSE(result.full);
    EXPECT_TRUE(result.trees.empty());

    // Junk after a complete root element: the document matches up to it.
    result = ParseText(reader, "<MHD><A>1</A></MHD>\n<!-- c -->\n<MHD><B/></MHD>");
    EXPECT_TRUE(result.match);
    EXPECT_FALSE(result.full);
    // The root takes 19 bytes, its newline 1, the comment 10 and the next newline 1, which makes
    // 31. The second root begins there and is left unmatched.
    EXPECT_EQ(result.length, 31u);
    ASSERT_EQ(result.trees.size(), 1u);
    EXPECT_EQ(result.trees[0].Text(), "<MHD><A>1</A></MHD>");
    EXPECT_EQ(ChildTexts(result.trees[0].children[1]), std::vector<std::string>{"<A>1</A>"});

    result = ParseText(reader, "not xml at all");
    EXPECT_FALSE(result.match);
    EXPECT_TRUE(result.trees.empty());
}

TEST(XMLRead, BytesAboveAsciiAreWidenedAndComeBackUnchanged) {
    testsupport::TempDir dir;
    // 0x80 and 0xFD are the ends of the accepted high range: they widen to 0xFF80 and 0xFFFD, and
    // 0xFFFD is the last 16-bit value that XML allows as a character.
    const std::string value = "caf\xE9 \x80\xFD";
    dir.write("m.xml", "<MHD><MODEL>" + value + "</MODEL></MHD>\r\n");
    tq::CFile file;
    file.SetPath(dir.dir());
    file.SetFileName("m.xml");
    file.MakeFullPath();

    CXMLRead reader;
    const auto result = reader.ParseFile(xml_grammar(), file);
    EXPECT_TRUE(result.full);
    ASSERT_EQ(result.trees.size(), 1u);
    const auto& model = result.trees[0].children.at(1).children.at(0);
    EXPECT_EQ(model.Text(), "<MODEL>" + value + "</MODEL>");
    EXPECT_EQ(CXMLRead::GetElementValue(model.Text()), value);
    // Sign extension: 0xE9 becomes 0xFFE9.
    EXPECT_EQ(reader.GetBuffer().at(15), u'\xFFE9');

    // 0xFE and 0xFF widen to non-characters and stop the match.
    for (const char* bad : {"<a>\xFE</a>", "<a>\xFF</a>"}) {
        const auto r = reader.Parse(xml_grammar(), bad);
        EXPECT_FALSE(r.match) << bad;
    }
}

TEST(XMLRead, FileThatCannotBeOpenedThrows) {
    testsupport::TempDir dir;
    // A directory is a case of its own because some platforms let one be opened and fail only at
    // the first read. It has to give the same error as a missing file.
    std::filesystem::create_directory(dir.path() / "folder.xml");
    for (const char* name : {"missing.xml", "folder.xml"}) {
        SCOPED_TRACE(name);
        tq::CFile file;
        file.SetPath(dir.dir());
        file.SetFileName(name);
        file.MakeFullPath();
        CXMLRead reader;
        try {
            reader.ParseFile(xml_grammar(), file);
            FAIL() << "no exception";
        } catch (const std::logic_error& e) {
            // The directory and the name are joined with nothing between them, so dir.dir() has to
            // end in a separator for the message to show a usable path.
            EXPECT_EQ(std::string(e.what()), "Could not open file: " + dir.dir() + name + "\n");
        } catch (const std::exception& e) {
            FAIL() << "unexpected exception: " << e.what();
        }
    }
}

TEST(XMLRead, NestingBeyondTheLimitStopsTheMatch) {
    // Builds depth elements inside one another, 7 bytes per level: depth 2 gives <a><a></a></a>.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<a>";
        for (int i = 0; i < depth; ++i) text += "</a>";
        return text;
    };
    CXMLRead reader;
    // The limit is inclusive: exactly kMaxDepth levels still parse, and one more is refused.
    auto result = ParseText(reader, nested(xml_grammar::kMaxDepth));
    EXPECT_TRUE(result.full);
    EXPECT_EQ(result.trees.size(), 1u);
    result = ParseText(reader, nested(xml_grammar::kMaxDepth + 1));
    EXPECT_FALSE(result.match);
    // Far past the limit, the parse must still return an ordinary mismatch; a parser that recursed
    // once per level without a bound could run out of stack here.
    result = ParseText(reader, nested(200000));
    EXPECT_FALSE(result.match);

    // Parentheses in a content model and nested IGNORE sections can pile up without any element
    // nesting, so each gets its own deep input. Neither input closes what it opens, so false is
    // the right answer at any limit, and the point is that the call returns.
    const std::string parens(200000, '(');
    EXPECT_FALSE(ParsesFully("<!DOCTYPE a [<!ELEMENT a " + parens + "b>]><a/>"));
    std::string ignored;
    for (int i = 0; i < 100000; ++i) ignored += "<![";
    EXPECT_FALSE(ParsesFully("<!DOCTYPE a [<![IGNORE[" + ignored + "]]>]><a/>"));
}

// Making the grammar and parsing with it, refused memory at any of their allocations in turn: each
// run fails with std::bad_alloc and nothing else, and the same reader then parses the document whole
// with the memory back.
TEST(XMLRead, MemoryThatRunsOutAtAnyAllocationFailsCleanly) {
    CXMLRead reader;
    long long refused = 1;
    for (; refused < 5000; ++refused) {
        SCOPED_TRACE("allocation " + std::to_string(refused) + " refused");
        bool failed = false;
        // Armed after the trace message is built, so that string's own allocations are not
        // counted.
        testsupport::alloc::RefuseNth(refused);
        try {
            // Built anew in each run so that the allocations of its constructor are among those
            // refused.
            const xml_grammar grammar;
            reader.Parse(grammar, kMhdDocument);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        // Read before disarming, and disarmed before the checks, since those and the second parse
        // need memory themselves.
        const bool reached = testsupport::alloc::Refused();
        testsupport::alloc::Disarm();
        // Catches both mismatches: a refusal that was swallowed, and a bad_alloc thrown although
        // nothing was refused.
        EXPECT_EQ(failed, reached);
        const auto result = ParseText(reader, kMhdDocument);
        EXPECT_TRUE(result.full);
        ASSERT_EQ(result.trees.size(), 1u);
        EXPECT_EQ(result.trees[0].Text(), "<MHD xmlns=\"http://example.invalid/2003/quarvdb\">\n"
                                          "<MHDType>\n<MODEL>ARS-06</MODEL>\n<KW></KW>\n</MHDType>\n</MHD>");
        // The first run that finishes without a refusal has gone past the last allocation. With 40
        // allocations, runs 1 to 40 fail and run 41 ends the loop.
        if (!reached) break;
    }
    EXPECT_GT(refused, 1) << "the parse makes no allocation";
    // Reaching 5000 would mean the loop ran out before some run got through unrefused, leaving
    // later allocations untested.
    EXPECT_LT(refused, 5000);
}

TEST(XMLRead, SimpleElementTextFunctions) {
    EXPECT_TRUE(CXMLRead::IsSimpleElement("<F1>0.5</F1>"));
    EXPECT_FALSE(CXMLRead::IsSimpleElement("<MHDType>"));
    EXPECT_FALSE(CXMLRead::IsSimpleElement("<A><B>1</B></A>"));
    EXPECT_FALSE(CXMLRead::IsSimpleElement(""));
    EXPECT_FALSE(CXMLRead::IsSimpleElement("<A>a<b</A>"));

    // The name is whatever stands between the first "<" and ">", attributes included. An empty
    // value is ambiguous: <KW></KW>, a lone <MHDType> and text without markup all give one, so a
    // caller who cares has to ask IsSimpleElement.
    struct Case {
        const char* text;
        const char* name;
        const char* value;
    } cases[] = {
        {"<F4>0.001</F4>", "F4", "0.001"},
        {"<MODEL>ARS-06</MODEL>", "MODEL", "ARS-06"},
        {"<KW></KW>", "KW", ""},
        {"<MHDSN>12/34</MHDSN>", "MHDSN", "12/34"},
        {"<MODEL a=\"1\">x</MODEL>", "MODEL a=\"1\"", "x"},
        {"no markup", "", ""},
        {"<MHDType>", "MHDType", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CXMLRead::GetElementName(c.text), c.name) << c.text;
        EXPECT_EQ(CXMLRead::GetElementValue(c.text), c.value) << c.text;
    }
}

}  // namespace

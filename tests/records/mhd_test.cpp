/*
 * Checks a sensor record that is filled from single XML elements, and the file class that reads
 * and writes lists of such records. The record tests come first, because the file tests rely on
 * the same defaults, number rules and reference decoding. Most file tests turn the records into
 * plain value structs and compare whole lists, so a wrong field, a missing record and a changed
 * order all fail. Reading adds to the list a file object already holds, which is why the helpers
 * read into a new object each time.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "signal/File.h"
#include "records/quarvdb/MHD.h"
#include "tests/support/TempDir.h"

namespace mhd_test {
namespace {

using tq::quarvdb::CMHD;

TEST(MHDRecord, DefaultsAndAccessors) {
    CMHD mhd;
    EXPECT_EQ(mhd.GetModel(), "");
    EXPECT_EQ(mhd.GetMhdsn(), "");
    // Three factors start at 0, but F4 starts at 0.001 and KW at 1. The reading tests below meet
    // these values again wherever a document leaves an element out.
    EXPECT_EQ(mhd.GetF1(), 0.0);
    EXPECT_EQ(mhd.GetF2(), 0.0);
    EXPECT_EQ(mhd.GetF3(), 0.0);
    EXPECT_EQ(mhd.GetF4(), 0.001);
    EXPECT_EQ(mhd.GetKw(), 1.0);

    mhd.SetModel("ARS-06");
    mhd.SetMhdsn("14420");
    // Every number differs from the others, so two accessors sharing one member would be noticed.
    mhd.SetF1(1.5);
    mhd.SetF2(2.5);
    mhd.SetF3(3.5);
    mhd.SetF4(4.5);
    mhd.SetKw(5.5);
    EXPECT_EQ(mhd.GetModel(), "ARS-06");
    EXPECT_EQ(mhd.GetMhdsn(), "14420");
    EXPECT_EQ(mhd.GetF1(), 1.5);
    EXPECT_EQ(mhd.GetF2(), 2.5);
    EXPECT_EQ(mhd.GetF3(), 3.5);
    EXPECT_EQ(mhd.GetF4(), 4.5);
    EXPECT_EQ(mhd.GetKw(), 5.5);
}

TEST(MHDRecord, SetFromElementSetsTheNamedField) {
    CMHD mhd;
    // The argument is the complete element with both tags. The tag name selects the field and has
    // to match in its exact case.
    mhd.SetFromElement("<MODEL>ARS-06</MODEL>");
    mhd.SetFromElement("<MHDSN>A 1/7</MHDSN>");
    mhd.SetFromElement("<F1>0.5</F1>");
    mhd.SetFromElement("<F2>-2e3</F2>");
    mhd.SetFromElement("<F3>7</F3>");
    mhd.SetFromElement("<F4>0.002</F4>");
    mhd.SetFromElement("<KW>1.25</KW>");
    EXPECT_EQ(mhd.GetModel(), "ARS-06");
    EXPECT_EQ(mhd.GetMhdsn(), "A 1/7");
    EXPECT_EQ(mhd.GetF1(), 0.5);
    EXPECT_EQ(mhd.GetF2(), -2000.0);
    EXPECT_EQ(mhd.GetF3(), 7.0);
    EXPECT_EQ(mhd.GetF4(), 0.002);
    EXPECT_EQ(mhd.GetKw(), 1.25);

    // A later element of the same name overwrites; other names, lower case included, are ignored.
    mhd.SetFromElement("<MODEL>ARS-15</MODEL>");
    mhd.SetFromElement("<model>x</model>");
    mhd.SetFromElement("<Kw>9</Kw>");
    mhd.SetFromElement("<F5>9</F5>");
    EXPECT_EQ(mhd.GetModel(), "ARS-15");
    EXPECT_EQ(mhd.GetKw(), 1.25);
}

TEST(MHDRecord, NumbersThatDoNotReadWholeGiveZero) {
    for (const char* element : {"<F2>abc</F2>", "<F2> 1.5</F2>", "<F2>1.5 </F2>", "<F2></F2>", "<F2>1.5x</F2>"}) {
        CMHD mhd;
        // Starts from 3 so that the 0 below proves the element was applied. An unreadable number
        // overwrites the old value; it is not skipped. Even a single leading or trailing blank
        // makes the number unreadable.
        mhd.SetF2(3.0);
        mhd.SetFromElement(element);
        EXPECT_EQ(mhd.GetF2(), 0.0) << element;
    }
}

TEST(MHDRecord, ValuesHaveTheirReferencesDecoded) {
    struct Case {
        const char* value;
        const char* text;
    } cases[] = {
        {"A&amp;B", "A&B"},
        {"&lt;1&gt;", "<1>"},
        {"&quot;x&apos;", "\"x'"},
        {"&#65;&#x42;&#X43;", "AB&#X43;"},  // hexadecimal references need a lower-case x
        {"&#xE9;&#233;", "\xE9\xE9"},
        {"&#x100;&#8364;", "&#x100;&#8364;"},  // beyond one byte: left as written
        {"&amp;lt;", "&lt;"},                   // decoded once, left to right
        {"&nbsp;&#;&#x;&#12a;& x;", "&nbsp;&#;&#x;&#12a;& x;"},
        {"a&b", "a&b"},
    };
    // MHDSN is a text field, so what comes back is the decoded value with no number conversion in
    // between. In the case "&amp;lt;" the first five characters give "&" and the rest is copied,
    // so the result is "&lt;" and not "<".
    for (const auto& c : cases) {
        CMHD mhd;
        mhd.SetFromElement(std::string("<MHDSN>") + c.value + "</MHDSN>");
        EXPECT_EQ(mhd.GetMhdsn(), c.text) << c.value;
    }
    CMHD mhd;
    // References are decoded before the number is read: "&#49;" is the digit 1, so the text
    // converted is "1.5".
    mhd.SetFromElement("<F1>&#49;.5</F1>");
    EXPECT_EQ(mhd.GetF1(), 1.5);
}

}  // namespace

namespace {

using tq::quarvdb::CMHDFile;

// Builds a record from positional arguments, in the same order as the members of Fields below, so
// expected and given lists can be compared by eye.
std::shared_ptr<CMHD> Make(const std::string& model, const std::string& sn, double f1, double f2, double f3,
                           double f4, double kw) {
    auto mhd = std::make_shared<CMHD>();
    mhd->SetModel(model);
    mhd->SetMhdsn(sn);
    mhd->SetF1(f1);
    mhd->SetF2(f2);
    mhd->SetF3(f3);
    mhd->SetF4(f4);
    mhd->SetKw(kw);
    return mhd;
}

// The values of one record. Records are held by pointer, and comparing pointers would compare
// identity, so the tests copy the values into this struct first.
struct Fields {
    std::string model, sn;
    double f1, f2, f3, f4, kw;
    // Compares the doubles exactly. Expected values therefore have to be given as they read back
    // from the text, for example 0.333333 and not 1.0 / 3.0.
    bool operator==(const Fields&) const = default;
};

// Lets GoogleTest print a differing record field by field. It has to stay in the namespace of
// Fields to be found.
std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << f.model << "|" << f.sn << "|" << f.f1 << "|" << f.f2 << "|" << f.f3 << "|" << f.f4 << "|" << f.kw;
}

// Keeps the order of the file's list, so the comparisons check the order as well.
std::vector<Fields> Records(const CMHDFile& file) {
    std::vector<Fields> out;
    for (const auto& r : file.GetRecords())
        out.push_back({r->GetModel(), r->GetMhdsn(), r->GetF1(), r->GetF2(), r->GetF3(), r->GetF4(), r->GetKw()});
    return out;
}

// Ignores the result of the read and returns whatever records arrived. The result itself is
// checked in ReadResultAndRecordList.
std::vector<Fields> ReadText(const std::string& text) {
    CMHDFile file;
    file.ReadFromText(text);
    return Records(file);
}

std::string Written(const CMHDFile& file) {
    std::ostringstream out;
    file.WriteXml(out);
    return out.str();
}

TEST(MHDFile, WritesTheDocumentLineByLine) {
    // A file without records still writes the XML declaration and an opened and closed root
    // element, using the built-in namespace root.
    CMHDFile file;
    EXPECT_EQ(Written(file),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<MHD xmlns=\"http://torvel.invalid/2003/quarvdb\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xsi:schemaLocation=\"http://torvel.invalid/2003/quarvdb/mhd.xsd\">\n"
              "</MHD>\n");

    // The root replaces the front part of both the default namespace and the schema location,
    // while the xsi namespace stays as it is.
    file.SetNamespaceRoot("http://sensors.example.org");
    // Numbers are written with six significant digits: 1.0 / 3.0 gives 0.333333, 1234567 gives
    // 1.23457e+06 and 0.00001 gives 1e-05. In texts, the bytes FE and FF and the control
    // characters 01 and 1F become decimal references, while FD and the tab are written raw.
    file.SetRecords({Make("ARS-06", "14420", 0.5, 12.25, 1.0 / 3.0, 0.001, 1.0),
                     Make("ARS-15", "A&B <7>", 1234567.0, 0.00001, -2.0, 0.0001, 100.0),
                     Make("ARS\xFE\xFF\xFD", "1\x01\x1F\t2", 0.0, 0.0, 0.0, 0.001, 1.0)});
    EXPECT_EQ(Written(file),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<MHD xmlns=\"http://sensors.example.org/2003/quarvdb\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xsi:schemaLocation=\"http://sensors.example.org/2003/quarvdb/mhd.xsd\">\n"
              "<MHDType>\n<MODEL>ARS-06</MODEL>\n<MHDSN>14420</MHDSN>\n<F1>0.5</F1>\n<F2>12.25</F2>\n"
              "<F3>0.333333</F3>\n<F4>0.001</F4>\n<KW>1</KW>\n</MHDType>\n"
              "<MHDType>\n<MODEL>ARS-15</MODEL>\n<MHDSN>A&amp;B &lt;7&gt;</MHDSN>\n<F1>1.23457e+06</F1>\n"
              "<F2>1e-05</F2>\n<F3>-2</F3>\n<F4>0.0001</F4>\n<KW>100</KW>\n</MHDType>\n"
              "<MHDType>\n<MODEL>ARS&#254;&#255;\xFD</MODEL>\n<MHDSN>1&#1;&#31;\t2</MHDSN>\n<F1>0</F1>\n<F2>0</F2>\n"
              "<F3>0</F3>\n<F4>0.001</F4>\n<KW>1</KW>\n</MHDType>\n"
              "</MHD>\n");
}

TEST(MHDFile, RoundTripThroughAFile) {
    testsupport::TempDir dir;
    CMHDFile out;
    out.SetRecords({Make("ARS-06", "14420", 0.5, 12.25, 1.0 / 3.0, 0.001, 1.0),
                    Make("ARS-15 <R&D>", "SN \xE9/2", 1234567.0, 0.00001, -2.0, 0.0001, 100.0),
                    Make("ARS-06", "14421", 0.0, 0.0, 0.0, 0.001, 1.0),
                    Make("ARS\xFF", "\x01\xFE", 0.0, 0.0, 0.0, 0.001, 1.0),
                    // A carriage return before a line feed is no line end of the file.
                    Make("ARS\r\n06\r", "1\r\r\n2", 0.0, 0.0, 0.0, 0.001, 1.0)});
    {
        // The inner block closes the stream, so everything is on disk before the read below opens
        // the file.
        std::ofstream stream(dir.path() / "mhd.xml");
        out.WriteXml(stream);
    }
    tq::CFile ref;
    ref.SetPath(dir.dir());
    ref.SetFileName("mhd.xml");
    // The full path is made anew after each change of the file name, here and again for the
    // missing file.
    ref.MakeFullPath();

    CMHDFile in;
    EXPECT_TRUE(in.ReadFromFile(ref));
    // The texts return byte for byte, but the numbers only to the six digits written: 1234567
    // comes back as 1234570 and a third as 0.333333.
    EXPECT_EQ(Records(in), (std::vector<Fields>{{"ARS-06", "14420", 0.5, 12.25, 0.333333, 0.001, 1.0},
                                                {"ARS-15 <R&D>", "SN \xE9/2", 1234570.0, 0.00001, -2.0, 0.0001, 100.0},
                                                {"ARS-06", "14421", 0.0, 0.0, 0.0, 0.001, 1.0},
                                                {"ARS\xFF", "\x01\xFE", 0.0, 0.0, 0.0, 0.001, 1.0},
                                                {"ARS\r\n06\r", "1\r\r\n2", 0.0, 0.0, 0.0, 0.001, 1.0}}));
    // The records are new objects, and a second read appends.
    EXPECT_NE(in.GetRecords()[0], out.GetRecords()[0]);
    // The same five records are read once more, which makes ten.
    in.ReadFromFile(ref);
    EXPECT_EQ(in.GetRecords().size(), 10u);

    ref.SetFileName("missing.xml");
    ref.MakeFullPath();
    // Written as try and catch instead of EXPECT_THROW, because the message is checked too. It
    // joins directory and name with nothing between them, so dir() has to end in a separator.
    try {
        in.ReadFromFile(ref);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "Could not open file: " + dir.dir() + "missing.xml\n");
    }
    // A file that cannot be opened leaves the records read earlier in place.
    EXPECT_EQ(in.GetRecords().size(), 10u);
}

TEST(MHDFile, ReadsTheDocumentsOfTheWebService) {
    // Indented, CR LF line ends, more namespace declarations, a comment and elements in another order.
    const std::string answer =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<MHD xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns=\"http://torvel.invalid/2003/quarvdb\">\r\n"
        "  <MHDType>\r\n"
        "    <MODEL>ARS-06</MODEL>\r\n"
        "    <MHDSN>14420</MHDSN>\r\n"
        "    <F1>0.159155</F1>\r\n"
        "    <F2>1.6</F2>\r\n"
        "    <F3>0.02</F3>\r\n"
        "    <F4>0.0005</F4>\r\n"
        "    <KW>0.998</KW>\r\n"
        "  </MHDType>\r\n"
        "  <!-- retired sensor -->\r\n"
        "  <MHDType>\r\n"
        "    <KW>2</KW><MHDSN>20001</MHDSN><MODEL>ARS-PRO</MODEL>\r\n"
        "  </MHDType>\r\n"
        "</MHD>";
    // The second record has its elements in another order and lacks F1 to F4, which keep their
    // defaults of 0 and 0.001. The comment between the two records is skipped.
    EXPECT_EQ(ReadText(answer), (std::vector<Fields>{{"ARS-06", "14420", 0.159155, 1.6, 0.02, 0.0005, 0.998},
                                                     {"ARS-PRO", "20001", 0.0, 0.0, 0.0, 0.001, 2.0}}));

    // An empty answer and an answer without sensors give no records.
    EXPECT_TRUE(ReadText("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<MHD xmlns=\"x\" />").empty());
    EXPECT_TRUE(ReadText("<?xml version=\"1.0\"?><MHD></MHD>").empty());
    EXPECT_TRUE(ReadText("").empty());
}

TEST(MHDFile, ElementsThatAreNotRecognised) {
    // Puts the body directly below the root element, the level at which a record is recognised.
    // The Group case adds one more level and its record is not found.
    auto doc = [](const std::string& body) { return "<?xml version=\"1.0\"?>\n<MHD>\n" + body + "</MHD>\n"; };
    // The two elements a record cannot do without: if either is missing, or MODEL is empty, the
    // whole record is dropped.
    const std::string full = "<MODEL>M</MODEL><MHDSN>S</MHDSN>";
    struct Case {
        const char* what;
        std::string text;
        std::vector<Fields> records;
    } cases[] = {
        {"record without MHDSN", doc("<MHDType><MODEL>M</MODEL><F1>1</F1></MHDType>\n"), {}},
        {"record without MODEL", doc("<MHDType><MHDSN>S</MHDSN></MHDType>\n"), {}},
        {"empty MODEL", doc("<MHDType><MODEL></MODEL><MHDSN>S</MHDSN></MHDType>\n"), {}},
        {"defaults", doc("<MHDType>" + full + "</MHDType>\n"), {{"M", "S", 0.0, 0.0, 0.0, 0.001, 1.0}}},
        {"start tag with an attribute", doc("<MHDType id=\"1\">" + full + "</MHDType>\n"), {}},
        {"blank before the bracket", doc("<MHDType >" + full + "</MHDType>\n"), {}},
        {"nested one level deeper", doc("<Group><MHDType>" + full + "</MHDType></Group>\n"), {}},
        {"lower-case name", doc("<MHDType><model>M</model><MHDSN>S</MHDSN></MHDType>\n"), {}},
        {"numbers that do not read",
         doc("<MHDType>" + full + "<F2>fast</F2><F3> 2</F3><F4>2 </F4></MHDType>\n"),
         {{"M", "S", 0.0, 0.0, 0.0, 0.0, 1.0}}},
        {"later element wins", doc("<MHDType>" + full + "<KW>2</KW><KW>3</KW></MHDType>\n"),
         {{"M", "S", 0.0, 0.0, 0.0, 0.001, 3.0}}},
        {"nested and commented children skipped",
         doc("<MHDType>" + full + "<F1><x>5</x></F1><!--<F2>7</F2>--><F3><![CDATA[9]]></F3></MHDType>\n"),
         {{"M", "S", 0.0, 0.0, 0.0, 0.001, 1.0}}},
        {"entities decoded", doc("<MHDType><MODEL>R&amp;D&#32;&#x41;</MODEL><MHDSN>&lt;1&gt;</MHDSN></MHDType>"),
         {{"R&D A", "<1>", 0.0, 0.0, 0.0, 0.001, 1.0}}},
        {"root element that is itself a record", "<MHDType>" + full + "</MHDType>",
         {{"M", "S", 0.0, 0.0, 0.0, 0.001, 1.0}}},
        {"not XML", "MODEL=ARS-06, MHDSN=14420", {}},
        {"cut inside the root element", doc("<MHDType>" + full + "</MHDType>\n<MHDType>" + full).substr(0, 80), {}},
        {"junk after the root element", doc("<MHDType>" + full + "</MHDType>\n") + "<MHD><MHDType>" + full,
         {{"M", "S", 0.0, 0.0, 0.0, 0.001, 1.0}}},
    };
    // The cut after 80 characters falls just behind the line feed of the first complete record: 28
    // for the declaration and root tag, 41 for the opening tag and both elements, 11 for the
    // closing tag and line feed. Even so no record is given, because the root element is never
    // closed. Text after a closed root, in contrast, costs nothing.
    for (const auto& c : cases) EXPECT_EQ(ReadText(c.text), c.records) << c.what;
}

TEST(MHDFile, ReadResultAndRecordList) {
    CMHDFile file;
    // The result tells whether the root element was complete, not whether records were found: the
    // closed root in the next line gives true with an empty list.
    EXPECT_FALSE(file.ReadFromText("<MHD><MHDType>"));
    EXPECT_TRUE(file.ReadFromText("<MHD/> junk"));
    EXPECT_TRUE(file.GetRecords().empty());

    const auto a = Make("A", "1", 0, 0, 0, 0, 0);
    file.SetRecords({a});
    // A null anywhere in the new list refuses all of it, and the former list stays. The last check
    // compares pointers, so the file holds the very object it was given and no copy.
    EXPECT_THROW(file.SetRecords({a, nullptr}), std::invalid_argument);
    ASSERT_EQ(file.GetRecords().size(), 1u);
    EXPECT_EQ(file.GetRecords()[0], a);
}

}  // namespace

}  // namespace mhd_test

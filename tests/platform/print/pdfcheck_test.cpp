// The check that a printed PDF file is whole, on small PDF files written here: both forms of the
// cross-reference (a table, with either line end, and a stream), and files cut or with a byte lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/print/PdfCheck.h"
#include "tests/support/TempDir.h"

namespace {

// Three small objects after the header line; `offsets` gets where each starts.
std::string Body(const std::string& version, const std::string& eol, std::vector<std::size_t>& offsets) {
    std::string pdf = "%PDF-" + version + eol;
    for (int n = 1; n <= 3; ++n) {
        // Taken before the object is appended, so it is the position of its number. With version
        // 1.4 or 1.5 and LF ends the header has 9 bytes and an object 29, giving 9, 38 and 67.
        offsets.push_back(pdf.size());
        pdf += std::to_string(n) + " 0 obj" + eol + "<< /Kind " + std::to_string(n) + " >>" + eol + "endobj" + eol;
    }
    return pdf;
}

// An entry has 20 bytes whichever line end is used: 10 digits, a space, 5 digits, a space, the
// kind and two bytes of line end. A lone LF is therefore preceded by a space.
std::string Entry(std::size_t offset, const char* kind, const std::string& eol) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu %05d %s%s", offset, kind[0] == 'f' ? 65535 : 0, kind,
                  eol == "\n" ? " \n" : "\r\n");
    return entry;
}

std::string End(std::size_t xref, const std::string& eol) {
    return "startxref" + eol + std::to_string(xref) + eol + "%%EOF" + eol;
}

// A classic table of one section, or of two (objects 0 and 1, then 2 and 3).
std::string TablePdf(const std::string& eol, bool twoSections = false) {
    std::vector<std::size_t> at;
    std::string pdf = Body("1.4", eol, at);
    // startxref must name the first byte of the word xref, so the size is read before that word is
    // added.
    const std::size_t xref = pdf.size();
    pdf += "xref" + eol;
    if (twoSections) {
        // Object 0 is the free entry and has no body, so object n is found at at[n - 1].
        pdf += "0 2" + eol + Entry(0, "f", eol) + Entry(at[0], "n", eol);
        pdf += "2 2" + eol + Entry(at[1], "n", eol) + Entry(at[2], "n", eol);
    } else {
        pdf += "0 4" + eol + Entry(0, "f", eol);
        for (const std::size_t offset : at) pdf += Entry(offset, "n", eol);
    }
    pdf += "trailer" + eol + "<< /Size 4 /Root 1 0 R >>" + eol;
    return pdf + End(xref, eol);
}

// A cross-reference stream as PDF 1.5 writes it: its data binary (here with bytes that look like
// line ends and the dictionary's end), its length in the dictionary among nested dictionaries,
// arrays and strings. `length` replaces the true /Length.
std::string StreamPdf(const std::string& length = {}) {
    std::vector<std::size_t> at;
    std::string pdf = Body("1.5", "\n", at);
    const std::size_t xref = pdf.size();
    // The length is passed because the bytes begin with a zero, at which a plain C string would
    // end.
    std::string data("\x00\x00\x00\xff", 4);
    // Four bytes an entry, as /W [1 2 1] says: the type, the offset with its high byte 0, and a
    // last field. The offset must stay below 256 to fit the low byte; the largest here is 67.
    for (const std::size_t offset : at) data += std::string{'\x01', '\x00', static_cast<char>(offset), '>'};
    data += "\r\n>>endstream";
    // The /Length 1 inside /DecodeParms comes before the real one and must not be taken for it. In
    // the /Info string the escaped parenthesis does not count; counting it would end the string
    // before " text)".
    pdf += "4 0 obj\n<< /Type /XRef /Size 5 /W [1 2 1] /Root 1 0 R /ID [<AB12> <CD34>] /Info (a (nested\\)) text)"
           " /DecodeParms << /Columns 4 /Length 1 >> /Length " +
           (length.empty() ? std::to_string(data.size()) : length) + " >>\nstream\r\n" + data +
           "\nendstream\nendobj\n";
    return pdf + End(xref, "\n");
}

class PdfFiles {
public:
    // Puts the bytes in a real file, since PdfWhole reads from a descriptor, and passes their
    // number as the file's size.
    bool Whole(const std::string& bytes) {
        const std::string path = m_dir.write("check.pdf", bytes);
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool whole = print::PdfWhole(fd, static_cast<off_t>(bytes.size()));
        ::close(fd);
        return whole;
    }

private:
    testsupport::TempDir m_dir;
};

std::string Without(std::string bytes, std::size_t at) { return bytes.erase(at, 1); }

// Changes the last occurrence only. If `what` is absent the bytes come back unchanged, and a case
// that expects a damaged file then fails.
std::string Replaced(std::string bytes, const std::string& what, const std::string& with) {
    const std::size_t at = bytes.rfind(what);
    return at == std::string::npos ? bytes : bytes.replace(at, what.size(), with);
}

TEST(PdfWhole, BothFormsOfTheCrossReferenceAreWhole) {
    PdfFiles files;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"table, LF", TablePdf("\n")},
        {"table, CR LF", TablePdf("\r\n")},
        {"table of two sections", TablePdf("\n", true)},
        {"table, no line end after %%EOF", Replaced(TablePdf("\n"), "%%EOF\n", "%%EOF")},
        {"stream", StreamPdf()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(files.Whole(c.bytes));
        // Cut anywhere before its last line end, it is not.
        std::size_t content = c.bytes.size();
        while (c.bytes[content - 1] == '\n' || c.bytes[content - 1] == '\r') --content;
        // The line end after %%EOF may be absent, so the cuts stop short of it: the longest one
        // ends in "%%EO".
        for (std::size_t size = 0; size < content; ++size)
            ASSERT_FALSE(files.Whole(c.bytes.substr(0, size))) << "cut to " << size << " bytes";
    }
}

TEST(PdfWhole, AFileThatLostBytesOrCannotBeCheckedIsNotWhole) {
    PdfFiles files;
    // Byte 20 lies in object 1. Losing it moves the cross-reference from 96 to 95 in the LF files,
    // while startxref still says 96.
    const std::string table = TablePdf("\n"), crlf = TablePdf("\r\n"), stream = StreamPdf();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Most replacements keep the length, so that only the named defect is present. "endobj1" puts
    // a digit where the line end was: offset 96 still meets "4 0 obj", but the object is now 14.
    // The count 922337203685477581 times 20 bytes is 2^64 + 4, which wraps to 4 in 64 bits. The
    // length 9223372036854775807 is the largest signed 64-bit value, so adding a position to it
    // overflows. A 9 before the offset 96 makes it 996, past the end of the file.
    const Case cases[] = {
        {"table: a byte lost before it", Without(table, 20)},
        {"table: a byte lost in its entries", Without(table, table.find("xref") + 30)},
        {"CR LF table: a byte lost in its entries", Without(crlf, crlf.find("xref") + 30)},
        {"table: more entries than the file holds", Replaced(table, "xref\n0 4\n", "xref\n0 5\n")},
        {"table: a count whose entries overflow", Replaced(table, "xref\n0 4\n", "xref\n0 922337203685477581\n")},
        {"table: a count beyond any number", Replaced(table, "xref\n0 4\n", "xref\n0 99999999999999999999999\n")},
        {"table: no trailer", Replaced(table, "trailer", "trailex")},
        {"an offset beyond any number", Replaced(table, "startxref\n", "startxref\n99999999999999999999999")},
        {"an offset past startxref", Replaced(stream, "startxref\n", "startxref\n9")},
        {"stream: a byte lost before it", Without(stream, 20)},
        {"stream: an offset inside its object number", Replaced(stream, "endobj\n4 0 obj", "endobj14 0 obj")},
        {"stream: a byte lost in its data", Without(stream, stream.find("stream\r\n") + 10)},
        {"stream: a length beyond the file", StreamPdf("9223372036854775807")},
        {"stream: a length given indirectly", StreamPdf("7 0 R")},
        {"stream: not a cross-reference", Replaced(stream, "/Type /XRef", "/Type /XObj")},
        {"stream: no endstream", Replaced(stream, "\nendstream\nendobj", "\nendstrea\nendobj")},
        {"no %%EOF", Replaced(table, "%%EOF", "%%EOX")},
    };
    for (const Case& c : cases) EXPECT_FALSE(files.Whole(c.bytes)) << c.what;
}

}  // namespace

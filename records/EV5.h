// What every EV5 and EV5 Extension test file shares: the header and end lines, the section lines,
// the line and row rules, the reading loop, the field conversions and the header dates. The line,
// row and conversion functions are static, so that the test-list loaders and the IP5 file use them
// without an EV5 object.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

class CTestNumber;

// "%d/%b/%Y" in upper case, month names from a fixed table ("05/MAR/1998"); empty for the all-zero
// date (day, month and years since 1900 all below 1) and for a month outside 0 to 11.
std::string FormatEV5Date(const std::tm& date);

class CEV5 {
public:
    static constexpr std::string_view kSourceLine = "# Source: EV5";
    static constexpr std::string_view kExtSourceLine = "# Source: EV5 Extension";
    static constexpr std::string_view kDateWord = "Date";
    static constexpr std::string_view kExtDatePrefix = "# Date: ";
    static constexpr std::string_view kDatePrefix = "# Date: <";
    static constexpr std::string_view kDateSuffix = ">";
    static constexpr std::string_view kFormatLine = "----- EV5 -----";
    static constexpr std::string_view kExtFormatLine = "----- EV5 Extension -----";

    static constexpr std::string_view kTestLine = "----- TEST -----";
    static constexpr std::string_view kVehicleLine = "----- VEHICLE -----";
    static constexpr std::string_view kBarrierLine = "----- BARRIER -----";
    static constexpr std::string_view kOccupantLine = "----- OCCUPANT -----";
    static constexpr std::string_view kRestraintLine = "----- RESTRAINT -----";
    static constexpr std::string_view kInstrumentationLine = "----- INSTRUMENTATION -----";
    static constexpr std::string_view kBioOccupantLine = "----- BIO OCCUPANT -----";
    static constexpr std::string_view kDummyOccupantLine = "----- DUMMY OCCUPANT -----";
    static constexpr std::string_view kAnthropometryLine = "----- ANTHROPOMETRY -----";
    static constexpr std::string_view kRibLine = "----- RIB -----";
    static constexpr std::string_view kOccupantInjuryLine = "----- OCCUPANT INJURY -----";
    static constexpr std::string_view kChestBandLine = "----- CHEST BAND -----";
    static constexpr std::string_view kChestBandGaugeLine = "----- CHEST BAND GAUGE -----";
    static constexpr std::string_view kComponentLine = "----- COMPONENT -----";
    static constexpr std::string_view kRolloverLine = "----- ROLLOVER -----";
    static constexpr std::string_view kConfigurationLine = "----- CONFIGURATION -----";
    static constexpr std::string_view kEndLine = "----- END -----";

    static constexpr char kSeparator = '|';
    static constexpr char kLineEnd = '\n';

    // Test number 0, no error.
    CEV5();
    virtual ~CEV5();

    // The header lines of the file's form; nothing in the base.
    virtual void WriteHeader(std::ostream& out);
    // The sections of the file's kind; nothing in the base.
    virtual void WriteSections(std::ostream& out);
    // "----- END -----" and a line end.
    virtual void WriteTrailer(std::ostream& out);

    // The number every record read afterwards takes (when it lies in 1..99999). Throws the test
    // number's range error and then keeps the former number.
    void SetTestNumber(int number);
    int GetTestNumber() const;

    // The text of the last failure of Read or WriteToString.
    const std::string& GetErrorText() const { return m_errorText; }

    // The line from `cursor` up to, not including, the first CR or LF, or up to `end`; the cursor
    // is left on that CR or LF, or at the end.
    static std::string_view ReadLine(const char*& cursor, const char* end);
    // Splits a row at every "|" into `fields` (cleared first) and answers the number of "|". An
    // empty line gives no field.
    static int SplitRow(std::string_view line, std::vector<std::string_view>& fields);

    // An integer field: trimmed, empty is 0, every "." dropped, then strictly a 32-bit integer;
    // else std::logic_error "Failure to convert the value: " and the text. The form with a column
    // name adds " Column: " and the name when it is not empty.
    static std::int32_t ToInt(std::string_view text);
    static std::int32_t ToInt(std::string_view text, std::string_view column);
    // A real field: trimmed, empty is 0.0, a final "." gets a "0", then strictly a double.
    static double ToReal(std::string_view text);
    // A date field, DD/MMM/CCYY or DD/MMM/YY (YY of 60 and more in the 1900s); empty is the
    // all-zero date. Else std::logic_error "Invalid Date: ...".
    static std::tm ToDate(std::string_view text);
    static std::string FormatEV5Date(const std::tm& date) { return ::tq::FormatEV5Date(date); }

    // Today's local date as "%m/%d/%Y" ("03/05/2004"), or as "%d/%B/%Y" in upper case
    // ("05/MARCH/2004"); "00/00/0000" when the clock cannot be read. The clock is the system
    // object's (platform/os), which tests replace.
    static std::string GetDateText();
    static std::string GetExtDateText();

protected:
    // One section the reading loop recognises: its section line and its row reader.
    struct Section {
        std::string_view line;
        std::function<void()> read;
    };

    // The reading loop over `source` (which must outlive the call): calls the row reader of every
    // section line of `sections` whose section is not empty, skips every other line, stops at
    // "----- END -----" or at the end. Lines ending in CR LF read as lines ending in LF.
    void ReadSections(const std::string& source, std::initializer_list<Section> sections);

    // Runs `job`; a standard exception becomes the error text and the answer false.
    bool Guard(const std::function<void()>& job);

    // The Read of a kind around its sections: fails with `invalidTest` without a test and with
    // "Source is empty" for an empty text, reads `sections` into the test, then fails with "The
    // EV5 file has an invalid TEST section." when the test has no test row.
    template <class Test>
    bool ReadTestFile(const std::string& source, const Test* test, const char* invalidTest,
                      std::initializer_list<Section> sections) {
        return Guard([&] {
            if (!test) throw std::logic_error(invalidTest);
            if (source.empty()) throw std::logic_error("Source is empty");
            ReadSections(source, sections);
            if (!test->GetTest()) throw std::logic_error("The EV5 file has an invalid TEST section.");
        });
    }
    // The WriteToString of a kind: fails with `invalidTest` without a test; else `write` writes the
    // whole file to a stream in the classic locale (with room for `channels` instrumentation rows)
    // whose text goes to `out`.
    bool WriteTestText(std::string& out, bool hasTest, const char* invalidTest, std::size_t channels,
                       const std::function<void(std::ostream&)>& write);
    // The whole file: header, sections and trailer. Throws std::ios_base::failure when the stream
    // fails to take it whole.
    void WriteFile(std::ostream& out);
    void SetErrorText(const std::string& text) { m_errorText = text; }

    // The line at the source cursor (see the static ReadLine).
    std::string_view ReadLine();
    // True when the cursor is on "-" or "#": the line there is no row of a multi-row section.
    bool IsMarkLine() const;
    bool AtEnd() const { return m_cursor == m_end; }
    // Steps the cursor over one character, never past the end.
    void StepOver();

    // Runs `row` for the one row of a single-row section, or for every row of a multi-row one.
    void ReadSingleRow(const std::function<void(std::string_view)>& row);
    void ReadMultiRows(const std::function<void(std::string_view)>& row);

    // One row of a section: splits `line`, checks its pipe count against `format` (a CRowFormat,
    // records/EV5Row.h), makes a new record, hands it to `prepare` (which numbers it, or attaches
    // it first), converts and sets its fields and answers it. Throws on any failure.
    template <class Format, class Prepare>
    std::shared_ptr<typename Format::Record> ReadRecord(std::string_view line, const Format& format,
                                                        Prepare&& prepare) {
        const int pipes = SplitRow(line, m_fields);
        format.CheckPipes(pipes);
        auto record = std::make_shared<typename Format::Record>();
        prepare(record);
        format.Read(*record, m_fields, pipes);
        return record;
    }
    // The usual preparation: the record takes the file's test number when it lies in 1..99999.
    void Number(CTestNumber& record) const;
    // Whether the file's test number lies in 1..99999.
    bool HasTestNumber() const;

    // Writes a section line and one row per record of `records` (empty pointers skipped), the
    // layout's short rows when `shortRows`.
    template <class Format, class List>
    static void WriteRows(std::ostream& out, std::string_view line, const Format& format, const List& records,
                          bool shortRows = false) {
        std::string row(line);
        row += kLineEnd;
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
        for (const auto& record : records) {
            if (!record) continue;
            row.clear();
            format.Write(row, *record, shortRows);
            row += kLineEnd;
            out.write(row.data(), static_cast<std::streamsize>(row.size()));
        }
    }

    // The header of each form, with today's date.
    static void WriteEV5Header(std::ostream& out);
    static void WriteExtHeader(std::ostream& out);

private:
    std::shared_ptr<CTestNumber> m_testNumber;
    const char* m_cursor = nullptr;
    const char* m_end = nullptr;
    std::vector<std::string_view> m_fields;
    std::string m_errorText;
};

}  // namespace tq

/*
 * Supplies the common ground for reading and writing EV5 text: line walking, field splitting,
 * value conversion, headers and error capture. For reading, ReadSections sets the cursor, matches
 * section lines and calls the matching reader, which takes its rows through ReadSingleRow or
 * ReadMultiRows; these work only while ReadSections runs. For writing, WriteFile puts out header,
 * sections and trailer in that order. Conversion failures are thrown as std::logic_error, and
 * Guard turns exceptions into a false result with a stored message.
 */
#include "records/EV5.h"

#include <charconv>
#include <chrono>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/os/ReplaceFile.h"
#include "platform/os/System.h"
#include "records/EV5Row.h"
#include "records/values/TestNumber.h"
#include "signal/TextFile.h"
#include "signal/ErrorText.h"

namespace tq {

namespace {

constexpr const char* kShortMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr const char* kLongMonths[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                         "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// The white space of the classic locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::logic_error ConversionError(std::string_view text) {
    return std::logic_error("Failure to convert the value: " + std::string(text));
}

std::logic_error InvalidDate(std::string_view text) {
    return std::logic_error("Invalid Date: " + std::string(text) + " Valid EV5 Date Format is \"DD/MMM/CCYY\"");
}

// Two digits at least, as "%d" and "%m" write them.
void AppendPadded(std::string& out, long long value) {
    if (value >= 0 && value < 10) out += '0';
    AppendInteger(out, value);
}

// The local date of the system clock; false when it cannot be had.
bool Today(std::tm& out) {
    const auto now = std::chrono::system_clock::to_time_t(os::CurrentSystem().Now());
    return localtime_r(&now, &out) != nullptr;
}

}  // namespace

std::string FormatEV5Date(const std::tm& date) {
    // An all-zero date, as ToDate returns for a blank field, goes back to blank text. Otherwise
    // day 5, tm_mon 2 and tm_year 99 give "05/MAR/1999".
    if (date.tm_mday < 1 && date.tm_mon < 1 && date.tm_year < 1) return {};
    if (date.tm_mon < 0 || date.tm_mon > 11) return {};
    std::string text;
    AppendPadded(text, date.tm_mday);
    text += '/';
    text += kShortMonths[date.tm_mon];
    text += '/';
    AppendInteger(text, static_cast<long long>(date.tm_year) + 1900);
    return text;
}

CEV5::CEV5() : m_testNumber(std::make_shared<CTestNumber>()) {}

CEV5::~CEV5() = default;

void CEV5::WriteHeader(std::ostream&) {}

void CEV5::WriteSections(std::ostream&) {}

// ReadSections stops at this end line, so anything written after it would not be read back.
void CEV5::WriteTrailer(std::ostream& out) {
    out << kEndLine << kLineEnd;
}

void CEV5::SetTestNumber(int number) {
    // Filled before it replaces the old object: if Set throws, the old number stays, and anyone
    // still sharing the old object does not see the change.
    auto replacement = std::make_shared<CTestNumber>();
    replacement->Set(number);
    m_testNumber = replacement;
}

int CEV5::GetTestNumber() const { return m_testNumber->GetNumber(); }

bool CEV5::HasTestNumber() const {
    const int n = GetTestNumber();
    return n >= CTestNumber::kMinimum && n <= CTestNumber::kMaximum;
}

// Leaves the record untouched when this file has no number in the valid range.
void CEV5::Number(CTestNumber& record) const {
    if (HasTestNumber()) record.Set(GetTestNumber());
}

// Stops on the line end without consuming it; StepOver does that. The view points into the text
// and lasts only as long as the text does.
std::string_view CEV5::ReadLine(const char*& cursor, const char* end) {
    const char* start = cursor;
    while (cursor != end && *cursor != '\r' && *cursor != '\n') ++cursor;
    return {start, static_cast<std::size_t>(cursor - start)};
}

// Returns the number of separators, one less than the number of fields. A trailing separator
// yields a last empty field. An empty line yields no fields, while a line without separators
// yields one; both return 0.
int CEV5::SplitRow(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    if (line.empty()) return 0;
    int pipes = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == kSeparator) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
            ++pipes;
        }
    }
    fields.push_back(line.substr(start));
    return pipes;
}

std::int32_t CEV5::ToInt(std::string_view text) { return ToInt(text, {}); }

std::int32_t CEV5::ToInt(std::string_view text, std::string_view column) {
    text = Trim(text);
    if (text.empty()) return 0;
    std::string digits;
    digits.reserve(text.size());
    // Dots are dropped before parsing, so "12." reads as 12. The error message shows the text
    // without them.
    for (char c : text)
        if (c != '.') digits += c;
    std::int32_t value = 0;
    if (!ParseStrictInt(digits, value)) {
        std::string message = "Failure to convert the value: " + digits;
        if (!column.empty()) message += " Column: " + std::string(column);
        throw std::logic_error(message);
    }
    return value;
}

double CEV5::ToReal(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return 0.0;
    std::string number(text);
    // Completes a number that ends in its decimal point: "12." is parsed as "12.0".
    if (number.back() == '.') number += '0';
    double value = 0.0;
    if (!ParseStrictReal(number, value)) throw ConversionError(number);
    return value;
}

std::tm CEV5::ToDate(std::string_view text) {
    text = Trim(text);
    std::tm date{};
    if (text.empty()) return date;
    std::string_view day, month, year;
    bool shortYear = false;
    // Eleven characters are DD/MMM/CCYY, nine are DD/MMM/YY; other lengths are refused below,
    // before any part is converted.
    if (text.size() == 11) {
        day = text.substr(0, 2);
        month = text.substr(3, 3);
        year = text.substr(7, 4);
    } else if (text.size() == 9) {
        day = text.substr(0, 2);
        month = text.substr(3, 3);
        year = text.substr(7, 2);
        shortYear = true;
    }
    if (!(text.size() == 11 || text.size() == 9)) throw InvalidDate(text);
    const int d = ToInt(day);
    int y = ToInt(year);
    // Two-digit years from 60 up belong to the 1900s, the rest to the 2000s: 60 becomes 1960 and
    // 59 becomes 2059.
    if (shortYear) y += y >= 60 ? 1900 : 2000;
    // Numbered from 1 so that 0 can mean no match. July is accepted under two spellings; the
    // comparison is exact, so lower-case names are refused.
    static constexpr std::pair<std::string_view, int> kMonths[] = {
        {"JAN", 1}, {"FEB", 2}, {"MAR", 3}, {"APR", 4}, {"MAY", 5},  {"JUN", 6},  {"JLY", 7},
        {"JUL", 7}, {"AUG", 8}, {"SEP", 9}, {"OCT", 10}, {"NOV", 11}, {"DEC", 12}};
    int monthNumber = 0;
    for (const auto& [name, number] : kMonths)
        if (month == name) monthNumber = number;
    if (monthNumber == 0) throw InvalidDate(text);
    date.tm_mday = d;
    date.tm_mon = monthNumber - 1;
    date.tm_year = y - 1900;
    return date;
}

std::string CEV5::GetDateText() {
    std::tm today{};
    // Without a clock date the caller still gets text of the usual shape. Month comes first here,
    // while GetExtDateText puts the day first and spells out the month.
    if (!Today(today)) return "00/00/0000";
    std::string text;
    AppendPadded(text, today.tm_mon + 1);
    text += '/';
    AppendPadded(text, today.tm_mday);
    text += '/';
    AppendInteger(text, static_cast<long long>(today.tm_year) + 1900);
    return text;
}

std::string CEV5::GetExtDateText() {
    std::tm today{};
    if (!Today(today) || today.tm_mon < 0 || today.tm_mon > 11) return "00/00/0000";
    std::string text;
    AppendPadded(text, today.tm_mday);
    text += '/';
    text += kLongMonths[today.tm_mon];
    text += '/';
    AppendInteger(text, static_cast<long long>(today.tm_year) + 1900);
    return text;
}

void CEV5::ReadSections(const std::string& source, std::initializer_list<Section> sections) {
    // A text from a Windows machine reads as the same text with LF line ends.
    std::string collapsed;
    // Points at the source unless line ends must be collapsed, so the usual text is not copied.
    const std::string* text = &source;
    if (source.find("\r\n") != std::string::npos) {
        collapsed = source;
        CollapseCrLf(collapsed);
        text = &collapsed;
    }
    // Clears the cursor on every way out, exceptions included, since it may point into the local
    // collapsed text. Being declared after that string, it runs before the string is destroyed.
    struct CursorReset {
        CEV5& file;
        ~CursorReset() { file.m_cursor = file.m_end = nullptr; }
    } reset{*this};
    m_cursor = text->data();
    m_end = m_cursor + text->size();
    while (!AtEnd()) {
        const std::string_view line = ReadLine();
        if (line == kEndLine) break;
        const Section* section = nullptr;
        for (const auto& s : sections)
            if (line == s.line) {
                section = &s;
                break;
            }
        // Moves from the section line to the first row. After unknown lines it also guarantees
        // progress, so the loop ends.
        StepOver();
        // A section line directly followed by another mark line is an empty section; one that
        // ends the text still has its row reader read the (empty) last line.
        if (section && (AtEnd() || *m_cursor != '-')) section->read();
    }
}

bool CEV5::Guard(const std::function<void()>& job) {
    try {
        job();
        return true;
    } catch (const std::exception& e) {
        // Set only on failure; a success leaves any earlier message, so read it only after a false
        // result.
        m_errorText = tq::ErrorText(e);
        return false;
    }
}

bool CEV5::WriteTestText(std::string& out, bool hasTest, const char* invalidTest, std::size_t channels,
                         const std::function<void(std::ostream&)>& write) {
    return Guard([&] {
        if (!hasTest) throw std::logic_error(invalidTest);
        std::string text;
        // A size estimate to limit regrowth: 10 channels reserve 9216 bytes.
        text.reserve(4096 + 512 * channels);
        std::ostringstream stream(std::move(text));
        // Keeps the global locale from changing decimal points or grouping digits in the file.
        stream.imbue(std::locale::classic());
        write(stream);
        // Assigned last, so out keeps its old content when anything before it throws.
        out = std::move(stream).str();
    });
}

void CEV5::WriteFile(std::ostream& out) {
    WriteHeader(out);
    WriteSections(out);
    WriteTrailer(out);
    // Checked after the last part: stream errors persist, so a failure in the header or sections
    // still shows here.
    os::RequireWritten(out);
}

std::string_view CEV5::ReadLine() { return ReadLine(m_cursor, m_end); }

bool CEV5::IsMarkLine() const { return !AtEnd() && (*m_cursor == '-' || *m_cursor == '#'); }

void CEV5::StepOver() {
    if (!AtEnd()) ++m_cursor;
}

// Leaves the cursor on the row's line end; ReadSections then reads an empty line there and steps
// over it.
void CEV5::ReadSingleRow(const std::function<void(std::string_view)>& row) { row(ReadLine()); }

void CEV5::ReadMultiRows(const std::function<void(std::string_view)>& row) {
    // A row beginning with '-' or '#' ends the section, so data rows must not start with either.
    // Empty lines are passed on as empty rows.
    while (!AtEnd() && !IsMarkLine()) {
        row(ReadLine());
        StepOver();
    }
}

void CEV5::WriteEV5Header(std::ostream& out) {
    out << kSourceLine << kLineEnd << kDatePrefix << GetDateText() << kDateSuffix << kLineEnd << kFormatLine
        << kLineEnd;
}

void CEV5::WriteExtHeader(std::ostream& out) {
    out << kExtSourceLine << kLineEnd << kExtDatePrefix << GetExtDateText() << kLineEnd << kExtFormatLine
        << kLineEnd;
}

}  // namespace tq

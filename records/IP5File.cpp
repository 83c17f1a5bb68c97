/*
 * Reads intrusion rows into a list of points and writes that list back as a whole file. Read cuts
 * the text into lines, picks one of two row formats by the number of "|", and appends a record per
 * row, so a second Read adds to the points of the first. The writers take the same list but know
 * only the short format: a point read from a 10 "|" row goes out with 9. Read and WriteToString
 * turn exceptions into the error text, while WriteToStream lets them pass.
 */
#include "records/IP5File.h"

#include <locale>
#include <sstream>
#include <stdexcept>

#include "records/EV5.h"
#include "records/EV5Row.h"
#include "records/veh/Intrusion.h"
#include "signal/TextFile.h"
#include "signal/ErrorText.h"

namespace tq {

namespace {

// Only the front is trimmed; blanks after a number are left for the strict parse to judge. A field
// of nothing but blanks comes back empty, which the callers take as zero.
std::string_view TrimLeading(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    return text;
}

// The entries go by position: integer, real, date. Numbers use this class's own strict
// conversions, dates the EV5 one.
const FieldConversions& IP5Conversions() {
    static const FieldConversions conversions{
        [](std::string_view t) { return CIP5File::ToInt(t); },
        [](std::string_view t) { return CIP5File::ToReal(t); },
        [](std::string_view t) { return CEV5::ToDate(t); },
    };
    return conversions;
}

// Serves rows of 9 "|" on reading and every row on writing.
const CRowFormat<veh::CIntrusion>& ShortFormat() {
    static const CRowFormat<veh::CIntrusion> format(
        RowLayout{
            .pipeText = "Intrusion pipe count is ",
            .fields = 10,
            .cells = {{"VEHNO", 1}, {"IPNO", 2}, {"IPLOC", 3}, {"BIX", 4}, {"BIY", 5}, {"BIZ", 6}, {"AIX", 7},
                      {"AIY", 8}, {"AIZ", 9}, {"TSTREF", 10}},
        },
        IP5Conversions());
    return format;
}

// For reading only. Field 1 has no cell and is ignored, TSTREF moves to field 2, and the rest sit
// two places later than in the short row: VEHNO goes from 1 to 3, AIZ from 9 to 11.
const CRowFormat<veh::CIntrusion>& LongFormat() {
    static const CRowFormat<veh::CIntrusion> format(
        RowLayout{
            .pipeText = "Intrusion pipe count is ",
            .fields = 11,
            .cells = {{"TSTREF", 2}, {"VEHNO", 3}, {"IPNO", 4}, {"IPLOC", 5}, {"BIX", 6}, {"BIY", 7}, {"BIZ", 8},
                      {"AIX", 9}, {"AIY", 10}, {"AIZ", 11}},
        },
        IP5Conversions());
    return format;
}

}  // namespace

CIP5File::CIP5File() = default;

CIP5File::~CIP5File() = default;

std::int32_t CIP5File::ToInt(std::string_view text) {
    text = TrimLeading(text);
    if (text.empty()) return 0;
    std::int32_t value = 0;
    if (!ParseStrictInt(text, value)) throw std::logic_error("Failure to convert the value: " + std::string(text));
    return value;
}

double CIP5File::ToReal(std::string_view text) {
    text = TrimLeading(text);
    if (text.empty()) return 0.0;
    double value = 0.0;
    if (!ParseStrictReal(text, value)) throw std::logic_error("Failure to convert the value: " + std::string(text));
    return value;
}

bool CIP5File::Read(const std::string& source) {
    try {
        if (source.empty()) throw std::logic_error("Source is empty");
        // Declared outside the branch because the line and field views point into it for the whole
        // loop. The copy is made only if the text holds a CR LF.
        std::string collapsed;
        const std::string* text = &source;
        if (source.find("\r\n") != std::string::npos) {
            collapsed = source;
            CollapseCrLf(collapsed);
            text = &collapsed;
        }
        const char* cursor = text->data();
        const char* const end = cursor + text->size();
        std::vector<std::string_view> fields;
        while (cursor != end) {
            const std::string_view line = CEV5::ReadLine(cursor, end);
            if (line.empty() || line == kEndLine) break;
            // front() needs a non-empty line, which the break above ensures.
            if (line.front() != '#' && line != kSectionLine) {
                const int pipes = CEV5::SplitRow(line, fields);
                if (pipes != 9 && pipes != 10)
                    throw std::logic_error("Intrusion pipe count is " + std::to_string(pipes) + " and not 9 or 10.");
                auto record = std::make_shared<veh::CIntrusion>();
                (pipes == 9 ? ShortFormat() : LongFormat()).Read(*record, fields, pipes);
                // Added only after the row has converted, so a failing row leaves no half-filled
                // point in the list.
                m_intrusions.push_back(record);
            }
            // Steps over the line end. At the end of the text the cursor must stay put, or it
            // would pass `end` and the loop test would miss it.
            if (cursor != end) ++cursor;
        }
        return true;
    } catch (const std::exception& e) {
        m_errorText = tq::ErrorText(e);
        return false;
    }
}

bool CIP5File::WriteToString(std::string& out) {
    try {
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        WriteToStream(stream);
        out = stream.str();
        return true;
    } catch (const std::exception& e) {
        m_errorText = tq::ErrorText(e);
        return false;
    }
}

// The text is built in full before the single write, so a row that throws leaves the stream
// untouched.
void CIP5File::WriteToStream(std::ostream& out) {
    std::string text;
    text.append(kSourceLine);
    text += kLineEnd;
    text.append(kDatePrefix);
    text += CEV5::GetDateText();
    text.append(kDateSuffix);
    text += kLineEnd;
    text.append(kSectionLine);
    text += kLineEnd;
    for (const auto& point : m_intrusions) {
        // Null entries can come in through SetIntrusions. They must not leave an empty line,
        // because Read would take it as the end of the rows.
        if (!point) continue;
        ShortFormat().Write(text, *point);
        text += kLineEnd;
    }
    text.append(kEndLine);
    text += kLineEnd;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace tq

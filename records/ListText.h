// The test-list texts of the web service: one row per line, fields separated by "|". Lines whose
// number of "|" is not the row layout's are skipped without a message; numbers that are no number
// read as 0 or 0.0; TSTNO goes through the test number's range check, whose error ends the load.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/EV5.h"
#include "records/EV5Row.h"
#include "signal/Conversions.h"

namespace tq {

// The lenient conversions of the lists (StringToInt, StringToDouble).
inline const FieldConversions& ListConversions() {
    static const FieldConversions conversions{
        [](std::string_view t) -> std::int32_t { return StringToInt(std::string(t)); },
        [](std::string_view t) { return StringToDouble(std::string(t)); },
        [](std::string_view t) { return CEV5::ToDate(t); },
    };
    return conversions;
}

// Appends one row of `format` per accepted line of `text` to `rows`. A row whose TSTNO is out of
// range throws; the rows before it stay.
template <class R>
void LoadListRows(const std::string& text, const CRowFormat<R>& format, std::vector<std::shared_ptr<R>>& rows) {
    const char* cursor = text.data();
    const char* const end = cursor + text.size();
    std::vector<std::string_view> fields;
    while (cursor != end) {
        const int pipes = CEV5::SplitRow(CEV5::ReadLine(cursor, end), fields);
        if (format.Accepts(pipes)) {
            auto row = std::make_shared<R>();
            format.Read(*row, fields, pipes);
            rows.push_back(row);
        }
        if (cursor != end) ++cursor;
    }
}

}  // namespace tq

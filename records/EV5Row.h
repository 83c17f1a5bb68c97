// Rows of the EV5, EV5 Extension, IP5 and test-list texts: a row layout is a table of (field code,
// position) cells, and one reader and one writer walk every layout. The codes name fields of the
// record's field table; TSTNO (the record's test number), CURNO (a channel's curve number) and the
// biological flag of a selection row are reached through their accessors.
#pragma once

#include <concepts>
#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "records/values/TestNumber.h"
#include "signal/FieldTable.h"
#include "signal/ErrorText.h"

namespace tq {

// The field writer every EV5 kind and the IP5 file use. Integers in plain decimal, reals as an
// output stream writes them by default (six significant digits), dates through FormatEV5Date,
// texts as stored except that "|", CR and LF become blanks, so that the row can be read back.
void AppendInteger(std::string& out, long long value);
void AppendReal(std::string& out, double value);
void AppendText(std::string& out, std::string_view text);
void AppendDate(std::string& out, const std::tm& date);

// The whole text as a number: an optional sign and decimal digits (a 32-bit integer), or an
// optional sign, digits, decimal point, fraction and exponent (a double). Nothing else, no blanks.
bool ParseStrictInt(std::string_view text, std::int32_t& value);
bool ParseStrictReal(std::string_view text, double& value);

// How the fields of a text turn into values.
struct FieldConversions {
    std::int32_t (*toInt)(std::string_view);
    double (*toReal)(std::string_view);
    std::tm (*toDate)(std::string_view);
    // An integer whose failure names its column (CellUse::NamedInt); toInt when null.
    std::int32_t (*toNamedInt)(std::string_view, std::string_view) = nullptr;
};

// CEV5::ToInt, ToReal and ToDate.
const FieldConversions& EV5Conversions();

// WriteOnly: written, not read. NamedInt: an integer whose conversion failure names the column.
enum class CellUse { ReadWrite, WriteOnly, NamedInt };

// One field of a row: its code and its position (1 for the first field).
struct RowCell {
    const char* code;
    int position;
    CellUse use = CellUse::ReadWrite;
};

// A row layout. Positions without a cell are empty fields: written empty, skipped when read.
struct RowLayout {
    // The start of the pipe-count error: "Barrier pipe count is ".
    const char* pipeText;
    // Fields of a full row.
    int fields;
    // In position order.
    std::vector<RowCell> cells;
    // A field that a row one field shorter lacks (the fields after it then stand one earlier).
    const char* optional = nullptr;
    // When set, a row of only this many fields is accepted as well: it lacks the fields after them.
    int shortFields = 0;
    // When set, a failure while converting the fields is thrown again as prefix + key label + the
    // key field's value as the record holds it + " " + the failure's text, or without a key code
    // as prefix + the failure's text.
    const char* wrapPrefix = nullptr;
    const char* keyLabel = nullptr;
    const char* keyCode = nullptr;
};

// A field of record class R as rows read and write it.
template <class R>
struct RowField {
    FieldKind kind = FieldKind::Text;
    std::string R::*text = nullptr;
    std::int32_t R::*integer = nullptr;
    double R::*real = nullptr;
    std::tm R::*date = nullptr;
    int (*getInt)(const R&) = nullptr;
    void (*setInt)(R&, std::int32_t) = nullptr;
    void (*setText)(R&, std::string_view) = nullptr;

    std::int32_t Int(const R& record) const { return getInt ? getInt(record) : record.*integer; }
};

// The field of `code`; std::logic_error for a code record class R does not have.
template <class R>
RowField<R> ResolveRowField(std::string_view code) {
    RowField<R> f;
    if constexpr (std::derived_from<R, CTestNumber>) {
        if (code == "TSTNO") {
            f.kind = FieldKind::Int;
            f.getInt = [](const R& r) -> int { return r.GetNumber(); };
            f.setInt = [](R& r, std::int32_t v) { r.Set(v); };
            return f;
        }
    }
    if constexpr (requires(R& r) {
                      r.SetCurno(1);
                      r.GetCurno();
                  }) {
        if (code == "CURNO") {
            f.kind = FieldKind::Int;
            f.getInt = [](const R& r) -> int { return r.GetCurno(); };
            f.setInt = [](R& r, std::int32_t v) { r.SetCurno(v); };
            return f;
        }
    }
    if constexpr (requires(R& r) { r.SetBiological(true); }) {
        if (code == "BIOLOGICAL") {
            f.kind = FieldKind::Text;
            f.setText = [](R& r, std::string_view v) { r.SetBiological(v == "TRUE"); };
            return f;
        }
    }
    const auto* field = FindField(R::Fields(), code);
    if (!field) throw std::logic_error("Row layout names an unknown field: " + std::string(code));
    f.kind = field->kind();
    f.text = FieldMember<std::string>(*field);
    f.integer = FieldMember<std::int32_t>(*field);
    f.real = FieldMember<double>(*field);
    f.date = FieldMember<std::tm>(*field);
    return f;
}

// A row layout resolved for record class R: reads split rows into a record and writes a record
// as a row.
template <class R>
class CRowFormat {
public:
    using Record = R;

    explicit CRowFormat(const RowLayout& layout, const FieldConversions& convert = EV5Conversions())
        : m_layout(layout), m_convert(convert), m_slots(layout.fields, -1) {
        int optionalPosition = 0;
        for (const auto& cell : layout.cells) {
            if (cell.position < 1 || cell.position > layout.fields || m_slots[cell.position - 1] >= 0)
                throw std::logic_error("Row layout has a bad position for " + std::string(cell.code));
            const bool optional = layout.optional && std::string_view(cell.code) == layout.optional;
            if (optional) optionalPosition = cell.position;
            m_slots[cell.position - 1] = static_cast<int>(m_cells.size());
            m_cells.push_back({ResolveRowField<R>(cell.code), cell.code, cell.position,
                               cell.use == CellUse::WriteOnly, cell.use == CellUse::NamedInt, optional});
        }
        m_optionalPosition = optionalPosition;
        if (layout.keyCode) m_key = ResolveRowField<R>(layout.keyCode);
    }

    const RowLayout& Layout() const { return m_layout; }
    int Pipes() const { return m_layout.fields - 1; }

    // True when a row of `pipes` "|" has this layout (the full row, or the row without the
    // optional field).
    bool Accepts(int pipes) const {
        return pipes == Pipes() || (m_optionalPosition && pipes == Pipes() - 1) ||
               (m_layout.shortFields && pipes == m_layout.shortFields - 1);
    }

    // Throws std::logic_error "<pipe text><found> and not <wanted>." unless Accepts(pipes).
    void CheckPipes(int pipes) const {
        if (Accepts(pipes)) return;
        std::string text = m_layout.pipeText;
        AppendInteger(text, pipes);
        text += " and not ";
        if (m_optionalPosition || m_layout.shortFields) {
            AppendInteger(text, m_optionalPosition ? Pipes() - 1 : m_layout.shortFields - 1);
            text += " or ";
        }
        AppendInteger(text, Pipes());
        text += '.';
        throw std::logic_error(text);
    }

    // Converts and sets every field the layout reads, in layout order; `pipes` must be accepted.
    void Read(R& record, const std::vector<std::string_view>& fields, int pipes) const {
        if (!m_layout.wrapPrefix) {
            ReadFields(record, fields, pipes);
            return;
        }
        try {
            ReadFields(record, fields, pipes);
        } catch (const std::exception& e) {
            std::string text = m_layout.wrapPrefix;
            if (m_layout.keyCode) {
                text += m_layout.keyLabel;
                AppendInteger(text, m_key.Int(record));
                text += ' ';
            }
            text += tq::ErrorText(e);
            throw std::logic_error(text);
        }
    }

    // Appends the record's row, without a line end; the short row when `shortRow` and the layout
    // has one.
    void Write(std::string& out, const R& record, bool shortRow = false) const {
        const int fields = shortRow && m_layout.shortFields ? m_layout.shortFields : m_layout.fields;
        for (int p = 0; p < fields; ++p) {
            if (p > 0) out += '|';
            const int slot = m_slots[p];
            if (slot < 0) continue;
            const RowField<R>& f = m_cells[slot].field;
            switch (f.kind) {
                case FieldKind::Text:
                    if (f.text) AppendText(out, record.*f.text);
                    break;
                case FieldKind::Int:
                    AppendInteger(out, f.Int(record));
                    break;
                case FieldKind::Real:
                    AppendReal(out, record.*f.real);
                    break;
                case FieldKind::Date:
                    AppendDate(out, record.*f.date);
                    break;
            }
        }
    }

private:
    struct Cell {
        RowField<R> field;
        const char* code;
        int position;
        bool writeOnly;
        bool named;
        bool optional;
    };

    void ReadFields(R& record, const std::vector<std::string_view>& fields, int pipes) const {
        const FieldConversions& convert = m_convert;
        const bool shortRow = m_optionalPosition && pipes == Pipes() - 1;
        const int lastPosition = m_layout.shortFields && pipes == m_layout.shortFields - 1 ? m_layout.shortFields
                                                                                           : m_layout.fields;
        for (const auto& cell : m_cells) {
            if (cell.writeOnly || (shortRow && cell.optional) || cell.position > lastPosition) continue;
            const int index = cell.position - 1 - (shortRow && cell.position > m_optionalPosition ? 1 : 0);
            const std::string_view value = fields[index];
            const RowField<R>& f = cell.field;
            switch (f.kind) {
                case FieldKind::Text:
                    if (f.setText)
                        f.setText(record, value);
                    else
                        (record.*f.text).assign(value);
                    break;
                case FieldKind::Int: {
                    const std::int32_t v = cell.named && convert.toNamedInt ? convert.toNamedInt(value, cell.code)
                                                                            : convert.toInt(value);
                    if (f.setInt)
                        f.setInt(record, v);
                    else
                        record.*f.integer = v;
                    break;
                }
                case FieldKind::Real:
                    record.*f.real = convert.toReal(value);
                    break;
                case FieldKind::Date:
                    record.*f.date = convert.toDate(value);
                    break;
            }
        }
    }

    RowLayout m_layout;
    const FieldConversions& m_convert;
    std::vector<Cell> m_cells;
    std::vector<int> m_slots;  // position - 1 -> index into m_cells, -1 for an empty field
    int m_optionalPosition = 0;
    RowField<R> m_key;
};

}  // namespace tq

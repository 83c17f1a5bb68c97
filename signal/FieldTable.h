// Field tables: one walkable description of the fields of a record class (a UDS-1992 header, a
// database row, a file row), which readers, writers and views go through instead of naming every
// accessor.
//
// A field is a column code ("VEHNO"), its accessor stem ("Vehno": GetVehno / SetVehno), its kind
// and one typed member pointer: text (std::string), integer (std::int32_t), real (double) or date
// (std::tm, broken-down time). A table is a std::vector<Field<R>> in record order.
//
// Declaring a record's fields (records/ do it this way):
//
//     // X(CODE, Stem, KIND, COL, default, "meaning"), KIND one of TEXT, INT, REAL, DATE; COL is
//     // COL for a field a table column or file row holds, NOCOL for one none holds.
//     #define TQ_PART_FIELDS(X)                              (a backslash ends each line)
//         X(PARTNO, Partno, INT, COL, 0, "Part Number")
//         X(PARTNAME, Partname, TEXT, COL, "", "Part Name")
//
//     #include "signal/FieldMacros.h"      // after every other #include of the header
//     class CPart {
//     public:
//         TQ_PART_FIELDS(TQ_FIELD_ACCESSORS)          // GetPartno / SetPartno ...
//         static const tq::FieldTable<CPart>& Fields();
//     private:
//         TQ_PART_FIELDS(TQ_FIELD_MEMBER)             // m_PARTNO = 0 ...
//     };
//     #include "signal/FieldMacrosEnd.h"   // the helper macros end here
//
//     // Part.cpp
//     #include "signal/FieldMacros.h"
//     const tq::FieldTable<CPart>& CPart::Fields() {
//         static const auto table = TQ_FIELD_ROWS(CPart, TQ_PART_FIELDS);
//         return table;
//     }
//     #include "signal/FieldMacrosEnd.h"
//
// A derived class appends its own rows to its base's: JoinFields<D>(B::Fields(), TQ_FIELD_ROWS(D,
// TQ_D_FIELDS)).
//
// Walking a table (a reader or writer of rows):
//
//     for (const auto& f : CPart::Fields()) {
//         std::string text = tq::FieldText(part, f);       // any kind as text
//         if (!tq::SetFieldText(part, f, text)) ...        // false: not a value of the kind
//         if (auto p = f.As<std::int32_t>()) part.*p = 7;  // typed access, null for another kind
//         // (in a template: tq::FieldMember<std::int32_t>(f))
//     }
//     const auto* f = tq::FindField(CPart::Fields(), "PARTNO");   // null when there is none
//     tq::SetFieldText(part, CPart::Fields(), "PARTNO", "12");    // by code; false when unknown
//
// Texts: integers in decimal, reals as the shortest text that reads back to the same double,
// dates as "YYYY-MM-DD HH:MM:SS" (empty for the all-zero date). Reading takes the whole text
// (blanks around it allowed) as one value of the field's kind; an empty text is 0, 0.0 or the
// all-zero date. A record whose public `bool HoldsFloats() const` answers true (a plain UDS-1992
// header) keeps its reals as floats: they are narrowed to float when set from text, and written
// as the shortest text that reads back to the same float ("0.002", not "0.0020000000949949026").
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <variant>
#include <vector>

namespace tq {

enum class FieldKind { Text, Int, Real, Date };

template <class R>
struct Field {
    using Member = std::variant<std::string R::*, std::int32_t R::*, double R::*, std::tm R::*>;

    const char* code;         // column code ("VEHNO")
    const char* stem;         // accessor stem ("Vehno")
    Member member;            // the one member the field is stored in
    bool column = true;       // held by a table column or a file row
    const char* meaning = ""; // description shown to users

    FieldKind kind() const { return static_cast<FieldKind>(member.index()); }

    // The member pointer if the field is of type T, else null.
    template <class T>
    T R::*As() const {
        if (const auto* p = std::get_if<T R::*>(&member)) return *p;
        return nullptr;
    }
};

template <class R>
using FieldTable = std::vector<Field<R>>;

// f.As<T>() for code where the field's type depends on a template parameter.
template <class T, class R>
T R::*FieldMember(const Field<R>& f) {
    return f.template As<T>();
}

// The field of a derived class D for a field of its base B.
template <class D, class B>
Field<D> WidenField(const Field<B>& f) {
    typename Field<D>::Member member = std::visit(
        [](auto p) -> typename Field<D>::Member {
            using Ptr = decltype(p);
            if constexpr (std::is_same_v<Ptr, std::string B::*>) return static_cast<std::string D::*>(p);
            else if constexpr (std::is_same_v<Ptr, std::int32_t B::*>) return static_cast<std::int32_t D::*>(p);
            else if constexpr (std::is_same_v<Ptr, double B::*>) return static_cast<double D::*>(p);
            else return static_cast<std::tm D::*>(p);
        },
        f.member);
    return Field<D>{f.code, f.stem, member, f.column, f.meaning};
}

// The table of a class D derived from B: B's fields, then D's own.
template <class D, class B>
FieldTable<D> JoinFields(const FieldTable<B>& base, const FieldTable<D>& own) {
    FieldTable<D> t;
    t.reserve(base.size() + own.size());
    for (const auto& f : base) t.push_back(WidenField<D>(f));
    t.insert(t.end(), own.begin(), own.end());
    return t;
}

// The field of the given code in any table of fields (or of types derived from Field), or null.
template <class Table>
auto FindField(const Table& table, std::string_view code) -> decltype(&*table.begin()) {
    for (const auto& f : table)
        if (code == f.code) return &f;
    return nullptr;
}

// Gives the field of accessor stem `stem` the column code a derived table uses for it.
template <class R>
void RenameField(FieldTable<R>& table, std::string_view stem, const char* code, const char* meaning,
                 bool column = true) {
    for (auto& f : table)
        if (stem == f.stem) {
            f.code = code;
            f.meaning = meaning;
            f.column = column;
        }
}

namespace field_text {

inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    text = Trim(text);
    if (text.empty()) {
        out = T{};
        return true;
    }
    if (text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

inline bool IsZeroDate(const std::tm& t) {
    return t.tm_sec == 0 && t.tm_min == 0 && t.tm_hour == 0 && t.tm_mday == 0 && t.tm_mon == 0 &&
           t.tm_year == 0 && t.tm_wday == 0 && t.tm_yday == 0 && t.tm_isdst == 0;
}

inline std::string DateText(const std::tm& t) {
    if (IsZeroDate(t)) return {};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return buffer;
}

inline bool ParseDate(std::string_view text, std::tm& out) {
    text = Trim(text);
    if (text.empty()) {
        out = std::tm{};
        return true;
    }
    const std::string s(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, used = 0;
    const int n = std::sscanf(s.c_str(), "%4d-%2d-%2d%n %2d:%2d:%2d%n", &y, &mo, &d, &used, &h, &mi, &sec, &used);
    if ((n != 3 && n != 6) || static_cast<std::size_t>(used) != s.size()) return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 60)
        return false;
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = sec;
    out = t;
    return true;
}

template <class R>
bool HoldsFloats(const R& record) {
    if constexpr (requires { record.HoldsFloats(); })
        return record.HoldsFloats();
    else
        return false;
}

// A double as a float; values beyond the float range become infinities.
inline float ToFloat(double value) {
    constexpr double kMax = 3.40282346638528859812e+38;  // FLT_MAX
    if (value > kMax) return __builtin_huge_valf();
    if (value < -kMax) return -__builtin_huge_valf();
    return static_cast<float>(value);
}

}  // namespace field_text

// The field's value as text.
template <class R>
std::string FieldText(const std::type_identity_t<R>& record, const Field<R>& f) {
    return std::visit(
        [&record](auto p) -> std::string {
            const auto& v = record.*p;
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, std::tm>) {
                return field_text::DateText(v);
            } else {
                char buffer[64];
                std::to_chars_result result;
                if constexpr (std::is_same_v<T, double>) {
                    if (field_text::HoldsFloats(record))
                        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v));
                    else
                        result = std::to_chars(buffer, buffer + sizeof buffer, v);
                } else {
                    result = std::to_chars(buffer, buffer + sizeof buffer, v);
                }
                return std::string(buffer, result.ptr);
            }
        },
        f.member);
}

// Sets the field from text; false (and the field unchanged) when the text is no value of its kind.
template <class R>
bool SetFieldText(std::type_identity_t<R>& record, const Field<R>& f, std::string_view text) {
    return std::visit(
        [&record, text](auto p) -> bool {
            auto& v = record.*p;
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                v.assign(text.data(), text.size());
                return true;
            } else if constexpr (std::is_same_v<T, std::tm>) {
                return field_text::ParseDate(text, v);
            } else if constexpr (std::is_same_v<T, double>) {
                double value = 0.0;
                if (!field_text::ParseNumber(text, value)) return false;
                v = field_text::HoldsFloats(record) ? static_cast<double>(field_text::ToFloat(value)) : value;
                return true;
            } else {
                return field_text::ParseNumber(text, v);
            }
        },
        f.member);
}

// By code: the text of the field `code` of the table, or empty when the table has none.
template <class Table>
std::string FieldText(const auto& record, const Table& table, std::string_view code) {
    const auto* f = FindField(table, code);
    return f ? FieldText(record, *f) : std::string();
}

// By code: false when the table has no such field or the text is no value of its kind.
template <class Table>
bool SetFieldText(auto& record, const Table& table, std::string_view code, std::string_view text) {
    const auto* f = FindField(table, code);
    return f && SetFieldText(record, *f, text);
}

}  // namespace tq

// Field lists of the record classes. Every record class is written from one X-macro list with one
// row per field:
//     X(CODE, Stem, KIND, COL, default, "meaning")
// CODE is the column code (also the member m_CODE), Stem the accessor stem (GetStem, SetStem),
// KIND one of TEXT, INT (32-bit), REAL (double) and DATE (broken-down time of nine ints), COL is
// COL for a field that a table column or file row holds and NOCOL for one that none holds, the
// default is the value of a new record and the meaning the description under which the field is
// shown to users.
//
// From the list the macros below generate the members, the accessors and a walkable table
// (tq::FieldTable) of the record's fields, with member pointers, that readers and writers of rows
// and the Test Specification tables go through.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

enum class FieldKind { Text, Int, Real, Date };

// One field of record class R.
template <class R>
struct RecordField {
    const char* code;     // column code ("VEHNO")
    const char* stem;     // accessor stem ("Vehno")
    FieldKind kind;
    bool column;          // held by a table column or a file row
    const char* meaning;  // description shown to users
    std::string R::*text = nullptr;
    std::int32_t R::*integer = nullptr;
    double R::*real = nullptr;
    std::tm R::*date = nullptr;
};

template <class R>
using FieldTable = std::vector<RecordField<R>>;

template <class R>
RecordField<R> MakeField(const char* code, const char* stem, bool column, const char* meaning,
                         std::string R::*member) {
    RecordField<R> f{code, stem, FieldKind::Text, column, meaning};
    f.text = member;
    return f;
}

template <class R>
RecordField<R> MakeField(const char* code, const char* stem, bool column, const char* meaning,
                         std::int32_t R::*member) {
    RecordField<R> f{code, stem, FieldKind::Int, column, meaning};
    f.integer = member;
    return f;
}

template <class R>
RecordField<R> MakeField(const char* code, const char* stem, bool column, const char* meaning,
                         double R::*member) {
    RecordField<R> f{code, stem, FieldKind::Real, column, meaning};
    f.real = member;
    return f;
}

template <class R>
RecordField<R> MakeField(const char* code, const char* stem, bool column, const char* meaning,
                         std::tm R::*member) {
    RecordField<R> f{code, stem, FieldKind::Date, column, meaning};
    f.date = member;
    return f;
}

// Appends the fields of base class B to the table of a class D derived from it.
template <class D, class B>
void AppendFields(FieldTable<D>& to, const FieldTable<B>& from) {
    for (const auto& b : from) {
        RecordField<D> d{b.code, b.stem, b.kind, b.column, b.meaning};
        d.text = b.text;
        d.integer = b.integer;
        d.real = b.real;
        d.date = b.date;
        to.push_back(d);
    }
}

// The field of the given code, or null.
template <class R>
const RecordField<R>* FindField(const FieldTable<R>& table, std::string_view code) {
    for (const auto& f : table)
        if (code == f.code) return &f;
    return nullptr;
}

// Gives the field of accessor stem `stem` the column code a derived table uses for it (the media
// kinds and the biomechanics occupants name shared fields by columns of their own).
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

}  // namespace tq

#define TQ_FIELD_TYPE_TEXT std::string
#define TQ_FIELD_TYPE_INT std::int32_t
#define TQ_FIELD_TYPE_REAL double
#define TQ_FIELD_TYPE_DATE std::tm

#define TQ_FIELD_COL_COL true
#define TQ_FIELD_COL_NOCOL false

#define TQ_FIELD_GET_TEXT(CODE, Stem) \
    const std::string& Get##Stem() const { return m_##CODE; }
#define TQ_FIELD_GET_INT(CODE, Stem) \
    std::int32_t Get##Stem() const { return m_##CODE; }
#define TQ_FIELD_GET_REAL(CODE, Stem) \
    double Get##Stem() const { return m_##CODE; }
#define TQ_FIELD_GET_DATE(CODE, Stem)         \
    std::tm& Get##Stem(std::tm& out) const { \
        out = m_##CODE;                       \
        return out;                           \
    }

#define TQ_FIELD_SET_TEXT(CODE, Stem) \
    void Set##Stem(const std::string& value) { m_##CODE = value; }
#define TQ_FIELD_SET_INT(CODE, Stem) \
    void Set##Stem(std::int32_t value) { m_##CODE = value; }
#define TQ_FIELD_SET_REAL(CODE, Stem) \
    void Set##Stem(double value) { m_##CODE = value; }
#define TQ_FIELD_SET_DATE(CODE, Stem) \
    void Set##Stem(const std::tm& value) { m_##CODE = value; }

// Inside the class body (public): the getter and setter of every field.
#define TQ_FIELD_ACCESSORS(CODE, Stem, KIND, COL, DEF, MEANING) \
    TQ_FIELD_GET_##KIND(CODE, Stem) TQ_FIELD_SET_##KIND(CODE, Stem)

// Inside the class body (private): the members with their defaults.
#define TQ_FIELD_MEMBER(CODE, Stem, KIND, COL, DEF, MEANING) TQ_FIELD_TYPE_##KIND m_##CODE = DEF;

// Inside a static member function of the class, with `Self` naming the class: one table row per
// field, as the elements of a braced list.
#define TQ_FIELD_INFO(CODE, Stem, KIND, COL, DEF, MEANING) \
    ::tq::MakeField<Self>(#CODE, #Stem, TQ_FIELD_COL_##COL, MEANING, &Self::m_##CODE),

// Inside an aggregate's class body (public): one getter and one setter per field of its test row,
// each forwarding to the same accessor of the row that the aggregate's `Row()` returns (which
// throws when no row is attached).
#define TQ_FIELD_FORWARD_GET_TEXT(Stem) \
    const std::string& Get##Stem() const { return Row().Get##Stem(); }
#define TQ_FIELD_FORWARD_GET_INT(Stem) \
    std::int32_t Get##Stem() const { return Row().Get##Stem(); }
#define TQ_FIELD_FORWARD_GET_REAL(Stem) \
    double Get##Stem() const { return Row().Get##Stem(); }
#define TQ_FIELD_FORWARD_GET_DATE(Stem) \
    std::tm& Get##Stem(std::tm& out) const { return Row().Get##Stem(out); }
#define TQ_FIELD_FORWARD_SET_TEXT(Stem) \
    void Set##Stem(const std::string& value) { Row().Set##Stem(value); }
#define TQ_FIELD_FORWARD_SET_INT(Stem) \
    void Set##Stem(std::int32_t value) { Row().Set##Stem(value); }
#define TQ_FIELD_FORWARD_SET_REAL(Stem) \
    void Set##Stem(double value) { Row().Set##Stem(value); }
#define TQ_FIELD_FORWARD_SET_DATE(Stem) \
    void Set##Stem(const std::tm& value) { Row().Set##Stem(value); }
#define TQ_FIELD_FORWARD(CODE, Stem, KIND, COL, DEF, MEANING) \
    TQ_FIELD_FORWARD_GET_##KIND(Stem) TQ_FIELD_FORWARD_SET_##KIND(Stem)

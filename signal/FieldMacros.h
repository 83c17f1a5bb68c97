// The helper macros that write a record class from its field list (see signal/FieldTable.h).
// Include this after every other #include of a file and signal/FieldMacrosEnd.h after the last
// use: the macros exist only in between. No include guard: each file includes it anew.
//
// Rows of a field list: X(CODE, Stem, KIND, COL, default, "meaning"), KIND TEXT, INT, REAL or DATE.
//   TQ_FIELD_ACCESSORS  class body (public): GetStem / SetStem of every field (a date's getter
//                       fills the caller's std::tm and returns it)
//   TQ_FIELD_MEMBER     class body (private): the members m_CODE with their defaults
//   TQ_FIELD_FORWARD    class body of an aggregate: accessors forwarding to the same accessors of
//                       the row its `Row()` returns
//   TQ_FIELD_ROWS(Class, LIST)   an expression: the tq::FieldTable<Class> of the list, in order
#include "signal/FieldTable.h"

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

#define TQ_FIELD_ACCESSORS(CODE, Stem, KIND, COL, DEF, MEANING) \
    TQ_FIELD_GET_##KIND(CODE, Stem) TQ_FIELD_SET_##KIND(CODE, Stem)

#define TQ_FIELD_MEMBER(CODE, Stem, KIND, COL, DEF, MEANING) TQ_FIELD_TYPE_##KIND m_##CODE = DEF;

#define TQ_FIELD_ROW(CODE, Stem, KIND, COL, DEF, MEANING) \
    ::tq::Field<TqFieldRecord>{#CODE, #Stem, &TqFieldRecord::m_##CODE, TQ_FIELD_COL_##COL, MEANING},
#define TQ_FIELD_ROWS(Class, LIST)                      \
    [] {                                                \
        using TqFieldRecord = Class;                    \
        return ::tq::FieldTable<Class>{LIST(TQ_FIELD_ROW)}; \
    }()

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

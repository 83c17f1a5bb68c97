// The tables the database agent reads: per table its column list (codes in SELECT order with the
// type each is read as), from which both the SELECT text and the row reader are made, so the two
// cannot drift apart. A column goes to the record field of its code; TSTNO (or the media tables'
// test-number column) goes through the record's test-number setter, CURNO through the curve-number
// setter, SECURITY through the security setter.
#pragma once

#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/db/Database.h"
#include "records/Media.h"
#include "signal/FieldTable.h"

namespace tq {

// Whether `year` is a leap year of the Gregorian calendar.
bool IsLeapYear(int year);
// A database date as the records keep dates (month 0 to 11, years since 1900; weekday, day of year
// and daylight flag 0). A date that is not a calendar date from 1900 on gives the all-zero date and
// false. Hour, minute and second are taken as they are.
bool ToCalendarTime(std::tm& out, const db::CDateTime& date);

namespace otl {

enum class ColumnType { Int, Text, Real, Date };

struct Column {
    const char* code;
    ColumnType type;
};

// Where the rows of one table are, and how they are read.
struct Table {
    const char* production;  // "VEHDB.TEST"
    const char* history;     // "VEHDB.H_TEST"; null when one table serves both statuses
    // SELECT order; SECURITY only where every query selects it.
    std::vector<Column> columns;
    // The production query ends its column list with SECURITY (the history query never does).
    bool productionSecurity;
    const char* where;    // " WHERE TSTNO=:TSTNO<int>"
    const char* orderBy;  // "" or " ORDER BY CURNO"
    int buffer;           // fetch buffer in rows

    // The columns that the query of the status reads (production: with SECURITY where it has one).
    std::vector<Column> ColumnsFor(bool history) const;
    // "SELECT " columns " FROM " table where orderBy.
    std::string Select(bool history) const;
};

// Vehicle tables.
extern const Table kVehTrack, kVehTest, kVehBarrier, kVehInstrumentation, kVehIntrusion, kVehOccupant,
    kVehRestraint, kVehVehicle, kVehPhotos, kVehReports, kVehVideos;
// Biomechanics tables.
extern const Table kBioTrack, kBioTest, kBioAnthropometric, kBioBiologicalOccupant, kBioChestBandGauge,
    kBioChestBand, kBioDummyOccupant, kBioInstrumentation, kBioInjury, kBioRestraint, kBioRibBending,
    kBioPhotos, kBioReports, kBioVideos;
// Component tables.
extern const Table kComTrack, kComTest, kComComponent, kComConfiguration, kComInstrumentation, kComVehicle,
    kComPhotos, kComReports, kComVideos;

// What a row reader needs beyond the stream: the columns of the query it reads and the database kind
// of tracking and media rows.
struct RowContext {
    std::vector<Column> columns;
    int rowDatabaseKind = 0;
};

namespace detail {

template <class R>
struct Binding {
    enum Special { Plain, TestNumber, CurveNumber, Security } special = Plain;
    ColumnType type = ColumnType::Text;
    const ::tq::Field<R>* field = nullptr;
};

template <class R>
std::vector<Binding<R>> Bind(const std::vector<Column>& columns) {
    const std::string testNumberColumn = [] {
        if constexpr (std::is_base_of_v<CElectricMediaBase, R>) {
            if constexpr (std::is_same_v<R, CPhotos>) return "PHOTOTSTNO";
            if constexpr (std::is_same_v<R, CReports>) return "REPTTSTNO";
            return "VIDEOTSTNO";
        } else {
            return "TSTNO";
        }
    }();
    std::vector<Binding<R>> out;
    for (const auto& c : columns) {
        Binding<R> b;
        b.type = c.type;
        const std::string code = c.code;
        if (code == testNumberColumn) {
            b.special = Binding<R>::TestNumber;
        } else if (code == "SECURITY") {
            b.special = Binding<R>::Security;
        } else if (code == "CURNO" && requires(R r) { r.SetCurno(1); }) {
            b.special = Binding<R>::CurveNumber;
        } else {
            b.field = FindField(R::Fields(), code);
            if (!b.field) throw std::logic_error("No record field for column " + code);
        }
        out.push_back(b);
    }
    return out;
}

template <class R>
void ReadInto(db::CStream& s, R& record, const std::vector<Binding<R>>& bindings) {
    for (const auto& b : bindings) {
        int i = 0;
        double d = 0.0;
        std::string t;
        db::CDateTime date;
        std::tm tm{};
        switch (b.type) {
            case ColumnType::Int: s >> i; break;
            case ColumnType::Real: s >> d; break;
            case ColumnType::Text: s >> t; break;
            case ColumnType::Date:
                s >> date;
                ToCalendarTime(tm, date);
                break;
        }
        switch (b.special) {
            case Binding<R>::TestNumber:
                if constexpr (std::is_base_of_v<CElectricMediaBase, R>)
                    record.SetTestNumber(i);
                else
                    record.Set(i);
                break;
            case Binding<R>::CurveNumber:
                if constexpr (requires { record.SetCurno(1); }) record.SetCurno(i);
                break;
            case Binding<R>::Security:
                if constexpr (requires { record.SetSecurity(t); }) record.SetSecurity(t);
                break;
            case Binding<R>::Plain: {
                const auto& f = *b.field;
                if (auto p = FieldMember<std::int32_t>(f))
                    record.*p = b.type == ColumnType::Real ? static_cast<std::int32_t>(d) : i;
                else if (auto p = FieldMember<double>(f))
                    // A column read as an integer into a real field has lost its fraction.
                    record.*p = b.type == ColumnType::Int ? i : d;
                else if (auto p = FieldMember<std::string>(f))
                    record.*p = t;
                else if (auto p = FieldMember<std::tm>(f))
                    record.*p = tm;
                break;
            }
        }
    }
}

}  // namespace detail

// Reads the rows of an open stream into new records of class R (made with R's constructor; tracking
// and media rows first get the row database kind), each column into the field of its code.
template <class R>
class RowReader {
public:
    explicit RowReader(const RowContext& context)
        : m_bindings(detail::Bind<R>(context.columns)), m_kind(context.rowDatabaseKind) {}

    // Makes a new record and reads one row into it.
    std::shared_ptr<R> Read(db::CStream& s) const {
        auto record = std::make_shared<R>();
        if constexpr (std::is_base_of_v<CElectricMediaBase, R>) {
            record->SetDatabase(m_kind);
        } else if constexpr (requires { record->SetKind(1); }) {
            record->SetKind(m_kind);
        }
        detail::ReadInto(s, *record, m_bindings);
        return record;
    }

private:
    std::vector<detail::Binding<R>> m_bindings;
    int m_kind;
};

}  // namespace otl
}  // namespace tq

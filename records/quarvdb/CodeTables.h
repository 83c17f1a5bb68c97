// Rows of the code-table schema QUARVDB (code tables and filter classes) and the value set that a
// data agent loads (MHD sensor parameters and filter classes).
#pragma once

#include <memory>
#include <vector>
#include "signal/FieldMacros.h"


namespace tq::quarvdb {

class CMHD;

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h. The code, description
// and commentary columns are named after each table (TSTTYP, TSTTYPD, TSTTYP_COMMENT); MAKE and
// MODEL are filled from the vehicle-model table only, MEASUR and MEASUREMENT_TYPE from the units
// table only.
#define TQ_CODES_FIELDS(X)                                                  \
    X(CODE, Code, TEXT, COL, "", "Code")                                    \
    X(DESCRIPTION, Description, TEXT, COL, "", "Description")               \
    X(REFERENCE, Reference, TEXT, COL, "", "Reference")                     \
    X(COMMENTARY, Commentary, TEXT, COL, "", "Commentary")                  \
    X(MAKE, Make, TEXT, COL, "", "Make")                                    \
    X(MODEL, Model, TEXT, COL, "", "Model")                                 \
    X(MEASUR, Measur, TEXT, COL, "", "Measured")                            \
    X(MEASUREMENT_TYPE, MeasurementType, TEXT, COL, "", "Measurement Type")

// One row of a code table.
class CCodes {
public:
    virtual ~CCodes();

    TQ_CODES_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CCodes>& Fields();

private:
    TQ_CODES_FIELDS(TQ_FIELD_MEMBER)
};

#define TQ_FILTERCLASS_FIELDS(X)                          \
    X(SENATT, Senatt, TEXT, COL, "", "Sensor Attachment") \
    X(SENTYP, Sentyp, TEXT, COL, "", "Sensor Type")       \
    X(UNITS, Units, TEXT, COL, "", "Units")               \
    X(CLASS, Class, TEXT, COL, "", "Filter Class")

// One row of QUARVDB.FILTERCLASS: the channel filter class of a sensor attachment, units and
// sensor type.
class CFilterClass {
public:
    virtual ~CFilterClass();

    TQ_FILTERCLASS_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CFilterClass>& Fields();

private:
    TQ_FILTERCLASS_FIELDS(TQ_FIELD_MEMBER)
};

// What a data agent loads as values: the MHD parameter list and the filter-class list. The
// setters replace a list with a copy of the given one; the records are shared, not copied.
class CValues {
public:
    using MhdList = std::vector<std::shared_ptr<CMHD>>;
    using FilterClassList = std::vector<std::shared_ptr<CFilterClass>>;

    virtual ~CValues();

    void SetMhdParameters(const MhdList& list);
    const MhdList& GetMhdParameters() const { return m_mhd; }
    void SetFilterClasses(const FilterClassList& list);
    const FilterClassList& GetFilterClasses() const { return m_filterClasses; }

private:
    MhdList m_mhd;
    FilterClassList m_filterClasses;
};

}  // namespace tq::quarvdb

#include "signal/FieldMacrosEnd.h"

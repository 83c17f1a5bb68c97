// The channel description: one measurement channel (curve) of a test as the instrumentation tables
// and the EV5 INSTRUMENTATION rows hold it. Base of the channel records of the three kinds of test
// and of the channel grid's row.
#pragma once

#include <memory>

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq {

class CCurveNumber;

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_INSTRUMENTATION_FIELDS(X)                                           \
    X(SENTYP, Sentyp, TEXT, COL, "", "Sensor Type")                            \
    X(SENTYPD, Sentypd, TEXT, COL, "", "Sensor Type Description")              \
    X(SENATT, Senatt, TEXT, COL, "", "Sensor Attachment")                      \
    X(SENATTD, Senattd, TEXT, COL, "", "Sensor Attachment Description")        \
    X(AXIS, Axis, TEXT, COL, "", "Axis Direction of the Sensor")               \
    X(AXISD, Axisd, TEXT, COL, "", "Axis Direction Description")               \
    X(XUNITS, Xunits, TEXT, COL, "", "Time Units or ‘Independent Axis’ Units") \
    X(XUNITSD, Xunitsd, TEXT, COL, "", "Time Units Description")               \
    X(YUNITS, Yunits, TEXT, COL, "", "Data Measurement Units")                 \
    X(YUNITSD, Yunitsd, TEXT, COL, "", "Data Measurement Units Description")   \
    X(PREFIL, Prefil, INT, COL, 0, "Pre-filter Frequency")                     \
    X(PREMAX, Premax, REAL, COL, 0.0, "Pre-Maximum")                           \
    X(PREMIN, Premin, REAL, COL, 0.0, "Pre-Minimum")                           \
    X(POSTMAX, PostMax, REAL, NOCOL, 0.0, "Post-Filter Maximum")               \
    X(POSTMIN, PostMin, REAL, NOCOL, 0.0, "Post-Filter Minimum")               \
    X(INSMAN, Insman, TEXT, COL, "", "Manufacturer of the Instrument")         \
    X(CALDAT, Caldat, DATE, COL, {}, "Calibration Date")                       \
    X(INSRAT, Insrat, INT, COL, 0, "Instrument Rating")                        \
    X(CHLMAX, Chlmax, INT, COL, 0, "Channel Maximum Rating")                   \
    X(INIVEL, Inivel, REAL, COL, 0.0, "Initial Velocity")                      \
    X(NFP, Nfp, INT, COL, 0, "Number of First Point")                          \
    X(NLP, Nlp, INT, COL, 0, "Number of Last Point")                           \
    X(DELT, Delt, REAL, COL, 0.0, "Time Increment")                            \
    X(DASTAT, Dastat, TEXT, COL, "", "Data Status")                            \
    X(DASTATD, Dastatd, TEXT, COL, "", "Data Status Description")              \
    X(SCFCTR, Scfctr, REAL, COL, 0.0, "Scale Factor")                          \
    X(CHSTAT, Chstat, TEXT, COL, "", "Channel Status")                         \
    X(CHSTATD, Chstatd, TEXT, COL, "", "Channel Status Description")           \
    X(XTYPE, Xtype, TEXT, COL, "", "X Type")                                   \
    X(YTYPE, Ytype, TEXT, COL, "", "Y Type")                                   \
    X(SIGNALNAME, Signalname, TEXT, COL, "", "Signal Name")                    \
    X(SIGCREDATE, Sigcredate, DATE, COL, {}, "Signal Creation Date")           \
    X(SIGREVDATE, Sigrevdate, DATE, COL, {}, "Signal Revision Date")           \
    X(SCALEHISTORY, Scalehistory, REAL, COL, 0.0, "Scale History")             \
    X(BIAS, Bias, REAL, COL, 0.0, "Bias")                                      \
    X(BIASHISTORY, Biashistory, REAL, COL, 0.0, "Bias History")                \
    X(INSCOM, Inscom, TEXT, COL, "", "Instrumentation Commentary")

class CInstrumentation : public CSecuredRecord {
public:
    CInstrumentation();
    ~CInstrumentation() override;

    // CURNO: 1 to 999; outside that range the curve number's range error is thrown and the former
    // number stays.
    void SetCurno(int number);
    int GetCurno() const;
    // The curve number padded to three digits ("007").
    const std::string& GetCurveNumberText() const;

    std::shared_ptr<CCurveNumber> GetCurveNumber() const { return m_curno; }

    TQ_INSTRUMENTATION_FIELDS(TQ_FIELD_ACCESSORS)

    // Every field of the list above, in record order.
    static const FieldTable<CInstrumentation>& Fields();

private:
    std::shared_ptr<CCurveNumber> m_curno;
    TQ_INSTRUMENTATION_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq

#include "signal/FieldMacrosEnd.h"

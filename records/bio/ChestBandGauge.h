// One gauge of a chest band of a biomechanics test (BIODB.GAGE, EV5 CHEST BAND GAUGE).
#pragma once

#include <memory>

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq {
class CCurveNumber;
}

namespace tq::bio {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_BIO_CHEST_BAND_GAUGE_FIELDS(X)               \
    X(BANDNO, Bandno, INT, COL, 0, "Chest Band Number") \
    X(GAGENO, Gageno, INT, COL, 0, "Gauge Number")      \
    X(GAGDIS, Gagdis, INT, COL, 0, "Gauge Distance")    \
    X(GAGCOM, Gagcom, TEXT, COL, "", "Gage Commentary")

class CChestBandGauge : public CSecuredRecord {
public:
    // Curve number 0, empty fields; the biomechanics database.
    CChestBandGauge();
    ~CChestBandGauge() override;

    // CURNO, the channel that records this gauge: 1 to 999; outside that range the curve
    // number's range error is thrown and the former number stays.
    void SetCurno(int number);
    int GetCurno() const;
    std::shared_ptr<CCurveNumber> GetCurveNumber() const { return m_curno; }

    TQ_BIO_CHEST_BAND_GAUGE_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CChestBandGauge>& Fields();

private:
    std::shared_ptr<CCurveNumber> m_curno;
    TQ_BIO_CHEST_BAND_GAUGE_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"

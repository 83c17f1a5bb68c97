/*
 * Keeps the gauge's curve number in a separate CCurveNumber object and its other columns in the
 * table that Fields() builds on first use.
 */
#include "records/bio/ChestBandGauge.h"

#include "signal/CurveNumber.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

CChestBandGauge::CChestBandGauge() : CSecuredRecord(BIODB), m_curno(std::make_shared<CCurveNumber>()) {}

// The object is changed in place, so whoever holds the pointer from GetCurveNumber() sees the new
// number too.
void CChestBandGauge::SetCurno(int number) { m_curno->SetNumber(number); }

int CChestBandGauge::GetCurno() const { return m_curno->GetNumber(); }

CChestBandGauge::~CChestBandGauge() = default;

const FieldTable<CChestBandGauge>& CChestBandGauge::Fields() {
    static const auto table = TQ_FIELD_ROWS(CChestBandGauge, TQ_BIO_CHEST_BAND_GAUGE_FIELDS);
    return table;
}

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"

/*
 * Forwards the curve number calls of a channel record to the number object made in its
 * constructor, and builds the field table once from the header's macro list.
 */
#include "records/Instrumentation.h"

#include "signal/CurveNumber.h"
#include "signal/FieldMacros.h"

namespace tq {

CInstrumentation::CInstrumentation() : m_curno(std::make_shared<CCurveNumber>()) {}

CInstrumentation::~CInstrumentation() = default;

// The object is kept and changed in place, so holders of GetCurveNumber() see the new number.
void CInstrumentation::SetCurno(int number) { m_curno->SetNumber(number); }

int CInstrumentation::GetCurno() const { return m_curno->GetNumber(); }

const std::string& CInstrumentation::GetCurveNumberText() const { return m_curno->GetPaddedText(); }

const FieldTable<CInstrumentation>& CInstrumentation::Fields() {
    static const auto table = TQ_FIELD_ROWS(CInstrumentation, TQ_INSTRUMENTATION_FIELDS);
    return table;
}

}  // namespace tq

#include "signal/FieldMacrosEnd.h"

#include "records/Instrumentation.h"

#include "signal/CurveNumber.h"

namespace tq {

CInstrumentation::CInstrumentation() : m_curno(std::make_shared<CCurveNumber>()) {}

CInstrumentation::~CInstrumentation() = default;

void CInstrumentation::SetCurno(int number) { m_curno->SetNumber(number); }

int CInstrumentation::GetCurno() const { return m_curno->GetNumber(); }

const std::string& CInstrumentation::GetCurveNumberText() const { return m_curno->GetPaddedText(); }

const FieldTable<CInstrumentation>& CInstrumentation::Fields() {
    using Self = CInstrumentation;
    static const FieldTable<Self> table{TQ_INSTRUMENTATION_FIELDS(TQ_FIELD_INFO)};
    return table;
}

}  // namespace tq

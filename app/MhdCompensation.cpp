#include "app/MhdCompensation.h"

bool IsRadiansPerSecond(const std::string& units) {
    return units == "RADIANS/SEC" || units == "RPS";
}

void ScaleY(tq::PointList::iterator first, tq::PointList::iterator last, double factor) {
    for (; first != last; ++first) {
        tq::CPoint& point = **first;
        point.SetY(point.GetY() * factor);
    }
}

namespace {
double Discrete(double frequency, double dt) {
    return std::exp((frequency * kMinusTwoPi) * dt);
}
}  // namespace

CMhdCompensation::CMhdCompensation(const std::string& model, double f1, double f2, double f3,
                                   double f4, double dt)
    : m_firstOrder(model == "ARS-06"),
      m_e1(Discrete(f1, dt)),
      m_e2(Discrete(f2, dt)),
      m_e3(Discrete(f3, dt)),
      m_e4(Discrete(f4, dt)) {
    if (m_firstOrder) {
        // Zero at e2 (which keeps its value in the recursion), pole at e4.
        m_gain = m_e2 == 0.0 ? m_e4 : m_e4 / m_e2;
        return;
    }
    const double e1 = m_e1 == 0.0 ? 1.0 : m_e1;
    const double e2 = m_e2 == 0.0 ? 1.0 : m_e2;
    m_s12 = e1 + e2;
    m_p12 = e1 * e2;
    m_s34 = m_e3 + m_e4;
    m_p34 = m_e3 * m_e4;
    m_gain = m_p34 / m_p12;
}

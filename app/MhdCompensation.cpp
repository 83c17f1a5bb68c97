/*
 * Holds the unit test, the scaling of Y values and the constructor that computes the filter design
 * once for Apply to reuse.
 */
#include "app/MhdCompensation.h"

bool IsRadiansPerSecond(const std::string& units) {
    return units == "RADIANS/SEC" || units == "RPS";
}

void ScaleY(tq::PointList::iterator first, tq::PointList::iterator last, double factor) {
    for (; first != last; ++first) {
        // The list holds pointers, so the scaling changes the points themselves.
        tq::CPoint& point = **first;
        point.SetY(point.GetY() * factor);
    }
}

CMhdCompensation::CMhdCompensation(const std::string& model, double f1, double f2, double f3,
                                   double f4, double dt)
    : m_design(tq::filter::DesignMhd(model == "ARS-06", f1, f2, f3, f4, dt)) {}

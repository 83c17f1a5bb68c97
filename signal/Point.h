// One sample or chart point: x, y, z and a text.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tq {

// Coordinates are passed and returned by value, which suits plain number types.
template <typename T>
class BasicPoint {
public:
    BasicPoint() = default;
    // The text starts empty and is set separately.
    BasicPoint(T x, T y, T z) : m_x(x), m_y(y), m_z(z) {}
    virtual ~BasicPoint() = default;

    T GetX() const { return m_x; }
    void SetX(T value) { m_x = value; }
    T GetY() const { return m_y; }
    void SetY(T value) { m_y = value; }
    T GetZ() const { return m_z; }
    void SetZ(T value) { m_z = value; }
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& value) { m_text = value; }

private:
    // The braces make a default-constructed point start at zero; without them number coordinates
    // would be indeterminate.
    T m_x{};
    T m_y{};
    T m_z{};
    std::string m_text;
};

using CPoint = BasicPoint<double>;
using PointPtr = std::shared_ptr<CPoint>;
using PointList = std::vector<PointPtr>;

}  // namespace tq

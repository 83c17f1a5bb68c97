// ASCII point files: one, two or three real numbers per line.
#pragma once

#include <string>
#include <vector>

#include "signal/Point.h"

namespace tq {

class CPoints {
public:
    CPoints() = default;
    virtual ~CPoints() = default;

    // Reads, prepares and parses the file; throws std::logic_error on failure.
    void ReadFile(const std::string& path);
    // Empties the list and parses `text`; throws "Failure to parse the data." unless all of it matches.
    void Parse(const std::string& text);
    // Cuts trailing empty lines, tabs and blanks, and everything after the first empty line,
    // tab-blank pair or double blank.
    static void TrimTrailing(std::string& text);

    int GetCount() const { return static_cast<int>(m_y.size()); }
    // The values read, as arrays of equal length (x and z 0.0 where a line had none).
    const std::vector<double>& GetXValues() const { return m_x; }
    const std::vector<double>& GetYValues() const { return m_y; }
    const std::vector<double>& GetZValues() const { return m_z; }
    // Moves the values out (whatever x, y and z held is dropped), z only when some line had a
    // third number that is not 0 (else z is left empty); the list is left empty.
    void TakeSamples(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z);
    // The values as point objects, made on the first call after a parse.
    const PointList& GetPoints() const;

private:
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<double> m_z;
    mutable PointList m_points;
    mutable bool m_pointsMade = false;
};

}  // namespace tq

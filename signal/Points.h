// ASCII point files: one, two or three real numbers per line.
#pragma once

#include <string>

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

    int GetCount() const { return static_cast<int>(m_points.size()); }
    const PointList& GetPoints() const { return m_points; }

private:
    PointList m_points;
};

}  // namespace tq

// The IP5 intrusion file: the intrusion points of a vehicle test, one row per point with its
// coordinates before and after the crash.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "records/EVBase.h"

namespace tq {

namespace veh {
class CIntrusion;
}

class CIP5File : public CEVBase {
public:
    using IntrusionList = std::vector<std::shared_ptr<veh::CIntrusion>>;

    static constexpr std::string_view kSourceLine = "# Source: Intrusion Data";
    static constexpr std::string_view kDatePrefix = "# Date: <";
    static constexpr std::string_view kDateSuffix = ">";
    static constexpr std::string_view kSectionLine = "----- INTRUSION -----";
    static constexpr std::string_view kEndLine = "----- END -----";
    static constexpr char kSeparator = '|';
    static constexpr char kLineEnd = '\n';

    CIP5File();
    ~CIP5File() override;

    // Appends the rows of the text to the list. Rows of 9 "|" (VEHNO, IPNO, IPLOC, BIX, BIY, BIZ,
    // AIX, AIY, AIZ, TSTREF) or 10 "|" (an unused field, TSTREF, then VEHNO to AIZ); an empty line
    // or "----- END -----" ends the rows, lines starting with "#" and the section line are
    // skipped. Lines ending in CR LF read as lines ending in LF. Rows read before a failure stay.
    bool Read(const std::string& source) override;
    bool WriteToString(std::string& out) override;
    // The header, today's date, the section line, one row of 9 "|" per point, the end line.
    void WriteToStream(std::ostream& out) override;

    IntrusionList GetIntrusions() const { return m_intrusions; }
    // The points the writer writes.
    void SetIntrusions(const IntrusionList& list) { m_intrusions = list; }

    const std::string& GetErrorText() const { return m_errorText; }

    // Leading blanks, tabs and CRs removed, empty is 0 / 0.0, else the rest strictly as a number;
    // std::logic_error "Failure to convert the value: " and the rest otherwise.
    static std::int32_t ToInt(std::string_view text);
    static double ToReal(std::string_view text);

private:
    IntrusionList m_intrusions;
    std::string m_errorText;
};

}  // namespace tq

#include "signal/Points.h"

#include <boost/spirit/include/classic_core.hpp>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "signal/TextFile.h"

namespace tq {

namespace {

namespace sp = boost::spirit::classic;

// The grammar of a point file: one-number lines, then two-number lines, then three-number lines.
// Its rules are plain rules on the scanner that sp::parse gives a pair of character pointers, not a
// sp::grammar: a grammar makes its rules in a helper that holds itself by a shared pointer, and when
// the count of that pointer cannot be had, the helper is freed twice. A rule whose making runs out
// of memory only throws. The rules refer to one another, so the object stays where it was made.
struct PointSyntax {
    using rule = sp::rule<>;
    double v[3] = {0.0, 0.0, 0.0};
    rule number0, number1, number2, separator, line_end;
    rule point_one_parser, point_two_parser, point_three_parser, text;

    PointSyntax(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z) {
        using sp::ch_p;
        using sp::end_p;
        using sp::real_p;
        using sp::space_p;
        auto add = [&x, &y, &z](double px, double py, double pz) {
            x.push_back(px);
            y.push_back(py);
            z.push_back(pz);
        };
        number0 = *space_p >> real_p[sp::assign_a(v[0])];
        number1 = *space_p >> real_p[sp::assign_a(v[1])];
        number2 = *space_p >> real_p[sp::assign_a(v[2])];
        separator = *(space_p | ch_p(','));
        line_end = (ch_p('\r') >> !ch_p('\n')) | ch_p('\n') | end_p;
        point_one_parser = (number0 >> line_end)[([this, add](auto, auto) { add(0.0, v[0], 0.0); })];
        point_two_parser = (number0 >> separator >> number1 >>
                            line_end)[([this, add](auto, auto) { add(v[0], v[1], 0.0); })];
        point_three_parser = (number0 >> separator >> number1 >> separator >> number2 >>
                              line_end)[([this, add](auto, auto) { add(v[0], v[1], v[2]); })];
        text = *point_one_parser >> *point_two_parser >> *point_three_parser >> end_p;
    }
    PointSyntax(const PointSyntax&) = delete;
    PointSyntax& operator=(const PointSyntax&) = delete;
};

}  // namespace

void CPoints::TrimTrailing(std::string& text) {
    auto cut = [&text](const char* pair, std::string::size_type keep) {
        const auto pos = text.find(pair);
        if (pos != std::string::npos) text.resize(pos + keep);
    };
    cut("\n\n", 1);
    cut("\n\t", 1);
    cut("\t\n", 0);
    cut("\t ", 0);
    cut("  ", 0);
}

void CPoints::Parse(const std::string& text) {
    m_x.clear();
    m_y.clear();
    m_z.clear();
    m_points.clear();
    m_pointsMade = false;
    // One point per line: room for all of them at once.
    const auto lineFeeds = std::count(text.begin(), text.end(), '\n');
    const auto returns = std::count(text.begin(), text.end(), '\r');
    const auto lines = static_cast<std::size_t>(std::max(lineFeeds, returns) + 1);
    m_x.reserve(lines);
    m_y.reserve(lines);
    m_z.reserve(lines);
    // Not const: the rules' actions write each line's numbers into it as they parse.
    PointSyntax syntax(m_x, m_y, m_z);
    const char* first = text.data();
    const char* last = first + text.size();
    const sp::parse_info<const char*> info = sp::parse(first, last, syntax.text);
    if (!info.full) throw std::logic_error("Failure to parse the data.");
}

const PointList& CPoints::GetPoints() const {
    if (!m_pointsMade) {
        m_points.clear();
        m_points.reserve(m_y.size());
        for (std::size_t i = 0; i < m_y.size(); ++i)
            m_points.push_back(std::make_shared<CPoint>(m_x[i], m_y[i], m_z[i]));
        m_pointsMade = true;
    }
    return m_points;
}

void CPoints::TakeSamples(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z) {
    x = std::move(m_x);
    y = std::move(m_y);
    z.clear();
    if (std::any_of(m_z.begin(), m_z.end(), [](double v) { return v != 0.0; })) z = std::move(m_z);
    m_x.clear();
    m_y.clear();
    m_z.clear();
    m_points.clear();
    m_pointsMade = false;
}

void CPoints::ReadFile(const std::string& path) {
    std::string text;
    if (!ReadTextFile(path, text)) throw std::logic_error("Failure to open file: " + path + " for reading.");
    TrimTrailing(text);
    try {
        Parse(text);
    } catch (const std::logic_error& e) {
        throw std::logic_error("Failure to parse the file: " + path + " for reading.\n" + e.what());
    }
}

}  // namespace tq

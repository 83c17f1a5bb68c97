// The channel filter against reference outputs computed independently
// (tests/fixtures/butterworth_reference.py, committed with its output).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "signal/NSignal.h"

namespace {

// One block of the reference file. Input and output grow together, one value each per row, so
// within a case they have equal length. The warned flag says whether filtering this case must
// leave exactly one warning or none.
struct ReferenceCase {
    std::string name;
    double dt = 0;
    double fc = 0;
    bool warned = false;
    std::vector<double> input;
    std::vector<double> output;
};

// A line starting with "case " opens a new case, and the rows after it append to the latest one;
// rows before the first such line are dropped. A file that cannot be opened gives an empty list,
// not an error, so callers must check the count before using it.
std::vector<ReferenceCase> LoadReference() {
    std::ifstream in(std::string(TORVEL_SOURCE_DIR) + "/tests/fixtures/butterworth_reference.txt");
    std::vector<ReferenceCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        // Keeps the decimal point readable when the global locale uses a comma.
        row.imbue(std::locale::classic());
        if (line.rfind("case ", 0) == 0) {
            std::string word;
            std::size_t n = 0;
            int warned = 0;
            ReferenceCase c;
            row >> word >> c.name >> n >> c.dt >> c.fc >> warned;
            c.warned = warned != 0;
            cases.push_back(c);
        } else if (!cases.empty()) {
            double x = 0, y = 0;
            row >> x >> y;
            cases.back().input.push_back(x);
            cases.back().output.push_back(y);
        }
    }
    return cases;
}

TEST(Butterworth, MatchesTheIndependentReference) {
    const auto cases = LoadReference();
    ASSERT_EQ(cases.size(), 6u);
    for (const auto& c : cases) {
        tq::CNSignal s;
        // BwFilt overwrites the vector it is given, so it gets a copy of the constant case.
        std::vector<double> samples = c.input;
        EXPECT_TRUE(s.BwFilt(samples, c.dt, c.fc));
        EXPECT_EQ(s.GetWarnings().size(), c.warned ? 1u : 0u) << c.name;
        // Must stop the test on a mismatch, as the loop indexes both arrays with one counter.
        ASSERT_EQ(samples.size(), c.output.size());
        double worst = 0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Relative error above magnitude 1, absolute below: an output of 200 tolerates 2e-7,
            // an output of 0.01 tolerates 1e-9.
            const double err = std::fabs(samples[i] - c.output[i]) / std::max(1.0, std::fabs(c.output[i]));
            if (err > worst) worst = err, at = i;
        }
        EXPECT_LT(worst, 1e-9) << c.name << " at sample " << at;
        // The ends, where the reflected tails decide the result.
        EXPECT_NEAR(samples.front(), c.output.front(), 1e-9) << c.name;
        EXPECT_NEAR(samples.back(), c.output.back(), 1e-9) << c.name;
    }
}

TEST(Butterworth, ChannelFilterUsesTheReference) {
    const auto cases = LoadReference();
    ASSERT_FALSE(cases.empty());
    const auto& c = cases[0];  // CFC 180 at 10 kHz
    tq::CNSignal s;
    tq::PointList points;
    for (std::size_t i = 0; i < c.input.size(); ++i)
        points.push_back(std::make_shared<tq::CPoint>(c.dt * static_cast<double>(i), c.input[i], 0.0));
    s.SetNfp(0);
    // NLP is the index of the last sample, inclusive, hence the minus one with NFP at 0.
    s.SetNlp(static_cast<int>(c.input.size()) - 1);
    s.SetDel(c.dt);
    s.SetPoints(points);
    ASSERT_TRUE(s.FilterByChannelClass(180));
    const auto& out = s.GetPoints();
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i]->GetY(), c.output[i], 1e-9) << i;
}

}  // namespace

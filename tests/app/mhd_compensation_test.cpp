#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GridData.h"
#include "app/TorvelDoc.h"

namespace {

// A time step at which a corner frequency of F hertz gives the discrete pole or zero 2^-F.
const double kHalvingDt = std::log(2.0) / (2.0 * std::numbers::pi);

struct Sensor {
    const char* model;
    double f1, f2, f3, f4;
};

// A row as Process hands it to the filter: copied from curve 12, with its sensor parameters and
// a channel holding the samples y (time i * dt, z = -i).
std::shared_ptr<grid_data> MakeRow(const Sensor& sensor, const std::vector<double>& y,
                                   const std::string& units = "DEGREES/SEC",
                                   double dt = kHalvingDt) {
    auto row = std::make_shared<grid_data>();
    row->SetCurno(12);
    row->SetSentyp("AV");
    row->SetYunits("DEG/SEC");
    row->SetDastat("AM");
    row->SetStatus(1);
    row->SetInscom("Head angular rate X");
    row->SetDelt(100.0);  // the row's DELT takes no part: the channel's DEL is the time step
    row->SetModel(sensor.model);
    row->SetF1(sensor.f1);
    row->SetF2(sensor.f2);
    row->SetF3(sensor.f3);
    row->SetF4(sensor.f4);
    tq::CNSignal& channel = *row->Signal;
    channel.SetDel(dt);
    channel.SetYunits(units);
    channel.SetChannelStatus("FILTERED");
    if (!y.empty()) {
        tq::PointList points;
        for (std::size_t i = 0; i < y.size(); ++i) {
            const double n = static_cast<double>(i);
            points.push_back(std::make_shared<tq::CPoint>(n * dt, y[i], -n));
        }
        channel.SetPoints(points);
    }
    return row;
}

std::vector<double> Samples(const std::shared_ptr<grid_data>& row) {
    std::vector<double> y;
    for (const auto& p : row->Signal->GetPoints()) y.push_back(p->GetY());
    return y;
}

void ExpectSamples(const std::vector<double>& got, const std::vector<double>& want,
                   double tolerance = 1e-13) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << "sample " << i;
}

void ExpectComputed(const grid_data& row, const std::string& inscom) {
    EXPECT_EQ(row.Signal->GetYunits(), "DEGREES/SEC");
    EXPECT_EQ(row.Signal->GetChannelStatus(), "COMPUTED");
    EXPECT_EQ(row.GetYunits(), "DPS");
    EXPECT_EQ(row.GetDastat(), "CM");
    EXPECT_EQ(row.GetStatus(), 3);
    EXPECT_EQ(row.GetInscom(), inscom);
    EXPECT_EQ(row.GetCurno(), 12);
}

TEST(MhdCompensation, SecondOrderRowByHand) {
    // Zeros 1/2, 1/4; poles 1/8, 1/2; gain 1/2 (see the filter's own tests).
    auto row = MakeRow({"ARS-05", 1.0, 2.0, 3.0, 1.0}, {4, 2, 8, 0, 0});
    CTorvelDoc::ApplyMhdCompensation(row);
    ExpectSamples(Samples(row), {4, 2, 4.5, -0.1875, 0.1015625});
    ExpectComputed(*row, "CMP NO: 12 Head angular rate X");
    // The output keeps the time and z of every input point; the ranges follow the new samples.
    const tq::PointList& points = row->Signal->GetPoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(points[i]->GetX(), static_cast<double>(i) * kHalvingDt);
        EXPECT_EQ(points[i]->GetZ(), -static_cast<double>(i));
    }
    EXPECT_NEAR(row->Signal->GetYMax(), 4.5, 1e-13);
    EXPECT_NEAR(row->Signal->GetYMin(), -0.1875, 1e-13);
}

TEST(MhdCompensation, FirstOrderRowByHand) {
    // "ARS-06": zero 1/2 (F2), pole 1/4 (F4), gain 1/2; F1 and F3 take no part.
    auto row = MakeRow({"ARS-06", 9.0, 1.0, 5.0, 2.0}, {2, 4, 8, 0, 0});
    CTorvelDoc::ApplyMhdCompensation(row);
    ExpectSamples(Samples(row), {2, 4, 4, -1, -0.25});
    ExpectComputed(*row, "CMP NO: 12 Head angular rate X");
    // The same sensor with the model in lower case is a second-order one.
    auto lower = MakeRow({"ars-06", 9.0, 1.0, 5.0, 2.0}, {2, 4, 8, 0, 0});
    CTorvelDoc::ApplyMhdCompensation(lower);
    EXPECT_GT(std::abs(Samples(lower)[2] - 4.0), 1e-3);
}

TEST(MhdCompensation, RowWithoutMatchedParameters) {
    // Empty model, F1 = F2 = F3 = 0, F4 = 0.001: H(z) = e4 (1 - z^-1) / (1 - e4 z^-1), so a
    // constant passes unchanged and an impulse gives e4, then -e4 (1 - e4).
    grid_data defaults;
    const Sensor none{"", defaults.GetF1(), defaults.GetF2(), defaults.GetF3(), defaults.GetF4()};
    const double dt = 1e-4;
    const double e4 = std::exp(-2.0 * std::numbers::pi * 0.001 * dt);
    auto impulse = MakeRow(none, {0, 0, 1, 0, 0}, "DEGREES/SEC", dt);
    CTorvelDoc::ApplyMhdCompensation(impulse);
    ExpectSamples(Samples(impulse), {0, 0, e4, -e4 * (1 - e4), -e4 * e4 * (1 - e4)}, 1e-12);
    auto constant = MakeRow(none, std::vector<double>(50, 7.25), "DEGREES/SEC", dt);
    CTorvelDoc::ApplyMhdCompensation(constant);
    ExpectSamples(Samples(constant), std::vector<double>(50, 7.25), 1e-9);
}

TEST(MhdCompensation, UnitConversion) {
    struct Case {
        const char* units;
        bool converted;
    };
    const Case cases[] = {
        {"RADIANS/SEC", true}, {"RPS", true},      {"radians/sec", false}, {"rps", false},
        {"RAD/SEC", false},    {"RPS ", false},    {"DEGREES/SEC", false}, {"", false},
    };
    for (const Case& c : cases) {
        // With g = 1 ("ARS-06", F2 = F4) the recursion passes its input, so the whole output
        // shows the conversion, including the first two samples.
        auto row = MakeRow({"ARS-06", 0, 3.0, 0, 3.0}, {1.0, -2.0, 0.5, 4.0}, c.units);
        CTorvelDoc::ApplyMhdCompensation(row);
        const double k = c.converted ? 57.29577951308232 : 1.0;
        ExpectSamples(Samples(row), {1.0 * k, -2.0 * k, 0.5 * k, 4.0 * k}, 1e-12);
        EXPECT_EQ(row->Signal->GetYunits(), "DEGREES/SEC") << c.units;
    }
}

TEST(MhdCompensation, ShortChannels) {
    // Two samples, and one, come back unchanged except for the conversion and the texts.
    for (const std::vector<double>& y : {std::vector<double>{3.0, -1.5}, std::vector<double>{3.0}}) {
        auto row = MakeRow({"ATA", 1, 2, 3, 4}, y, "RPS");
        CTorvelDoc::ApplyMhdCompensation(row);
        std::vector<double> want;
        for (double v : y) want.push_back(v * 57.29577951308232);
        ExpectSamples(Samples(row), want, 0.0);
        EXPECT_EQ(row->Signal->GetPoints()[0]->GetX(), 0.0);
        ExpectComputed(*row, "CMP NO: 12 Head angular rate X");
    }
}

TEST(MhdCompensation, EmptyChannelFailsBeforeAnyChange) {
    auto row = MakeRow({"ATA", 1, 2, 3, 4}, {}, "RPS");
    try {
        CTorvelDoc::ApplyMhdCompensation(row);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No Information.");
    }
    EXPECT_EQ(row->Signal->GetYunits(), "RPS");
    EXPECT_EQ(row->Signal->GetChannelStatus(), "FILTERED");
    EXPECT_EQ(row->GetYunits(), "DEG/SEC");
    EXPECT_EQ(row->GetDastat(), "AM");
    EXPECT_EQ(row->GetStatus(), 1);
    EXPECT_EQ(row->GetInscom(), "Head angular rate X");
}

TEST(MhdCompensation, CommentaryNamesTheSourceCurve) {
    auto row = MakeRow({"ATA", 1, 2, 3, 4}, {1, 2, 3});
    row->SetCurno(7);
    row->SetInscom("");
    CTorvelDoc::ApplyMhdCompensation(row);
    EXPECT_EQ(row->GetInscom(), "CMP NO: 7 ");
    // A second pass starts from the channel's current samples and prefixes the commentary again.
    CTorvelDoc::ApplyMhdCompensation(row);
    EXPECT_EQ(row->GetInscom(), "CMP NO: 7 CMP NO: 7 ");
}

TEST(MhdCompensation, GainParameterTakesNoPart) {
    std::vector<double> y;
    for (int i = 0; i < 200; ++i) y.push_back(std::sin(i * 0.2) * 40.0);
    auto one = MakeRow({"ATA", 0.5, 4.0, 1.0, 8.0}, y, "DEGREES/SEC", 1e-3);
    auto other = MakeRow({"ATA", 0.5, 4.0, 1.0, 8.0}, y, "DEGREES/SEC", 1e-3);
    other->SetKW(0.0);
    one->SetKW(7.5);
    CTorvelDoc::ApplyMhdCompensation(one);
    CTorvelDoc::ApplyMhdCompensation(other);
    ExpectSamples(Samples(one), Samples(other), 0.0);
}

}  // namespace

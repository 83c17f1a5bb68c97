/*
 * Checks how a channel is filtered by class or by cutoff frequency, and how its peaks are found,
 * on signals built in memory. Channel builds the signal, a filter call changes it in place, and
 * the test then reads back samples, class, cutoff, status and warnings. Ys copies the samples so
 * that before and after can be compared, and Error turns a thrown std::logic_error into its text.
 * Warnings let the filter go on, while errors must leave samples and header as they were. Since a
 * channel remembers the class it was filtered to, the order of calls on one channel matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "signal/NSignal.h"

namespace nsignal_test {
namespace {

using tq::CNSignal;

// A channel of n samples at time step dt with the given Y values (a ramp when empty).
std::shared_ptr<CNSignal> Channel(std::size_t n, double dt, std::vector<double> ys = {}) {
    auto c = std::make_shared<CNSignal>();
    if (ys.empty())
        for (std::size_t i = 0; i < n; ++i) ys.push_back(std::sin(0.1 * static_cast<double>(i)) * 50.0 + static_cast<double>(i % 7));
    // The point count follows ys, so n counts only when ys is empty. X starts at 0, which matches
    // the first index of 0 set below.
    tq::PointList points;
    for (std::size_t i = 0; i < ys.size(); ++i) points.push_back(std::make_shared<tq::CPoint>(dt * static_cast<double>(i), ys[i], 0.0));
    c->SetNfp(0);
    c->SetNlp(static_cast<int>(ys.size()) - 1);
    c->SetDel(dt);
    c->SetPoints(points);
    return c;
}

std::vector<double> Ys(CNSignal& c) {
    std::vector<double> ys;
    for (const auto& p : c.GetPoints()) ys.push_back(p->GetY());
    return ys;
}

// An exception that is not a std::logic_error passes through and fails the test, so "no error"
// means that the call returned normally.
std::string Error(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "no error";
}

TEST(NSignal, FilterByChannelClassAppliesOnlyToLowerClasses) {
    auto c = Channel(400, 0.0001);
    // Nonzero injury values, set so that the zeros expected after filtering prove a reset.
    c->SetHic(700);
    c->SetClip3m(3);
    c->SetCsi(1);
    EXPECT_EQ(Error([&] { c->FilterByChannelClass(100); }), "BWfilt: Frequency Channel Class is not specified in SAE J211");
    EXPECT_EQ(c->GetChannelStatus(), "");

    const std::vector<double> raw = Ys(*c);
    EXPECT_TRUE(c->FilterByChannelClass(180));
    EXPECT_EQ(c->GetCfc(), 180);
    // The cutoff is the class times 1.66666666667: 180 gives 300.0000000006. The stop frequency is
    // 2.5 times the cutoff, 750.0000000015.
    EXPECT_DOUBLE_EQ(c->GetFcut(), 300.0000000006);
    EXPECT_DOUBLE_EQ(c->GetFstp(), 750.0000000015);
    EXPECT_EQ(c->GetChannelStatus(), "FILTERED");
    EXPECT_EQ(c->GetHic(), 0.0);
    EXPECT_EQ(c->GetClip3m(), 0.0);
    EXPECT_EQ(c->GetCsi(), 0.0);
    EXPECT_TRUE(c->GetWarnings().empty());
    const std::vector<double> once = Ys(*c);
    EXPECT_NE(once, raw);
    // The extremes are recomputed from the filtered samples, so values left over from the raw
    // signal would be noticed.
    double lo = once[0], hi = once[0];
    for (double v : once) lo = std::min(lo, v), hi = std::max(hi, v);
    EXPECT_EQ(c->GetYMin(), lo);
    EXPECT_EQ(c->GetYMax(), hi);

    // The channel is already at class 180, so 180 again and the higher 600 return true without
    // touching a sample. Class 60 is lower and filters once more.
    EXPECT_TRUE(c->FilterByChannelClass(180));
    EXPECT_TRUE(c->FilterByChannelClass(600));
    EXPECT_EQ(Ys(*c), once);
    EXPECT_TRUE(c->FilterByChannelClass(60));
    EXPECT_EQ(c->GetCfc(), 60);
    EXPECT_DOUBLE_EQ(c->GetFcut(), 100.0000000002);
    EXPECT_NE(Ys(*c), once);
}

TEST(NSignal, ClassAndFrequencyFromEachCutoff) {
    const std::pair<int, double> classes[] = {{60, 100.0000000002}, {180, 300.0000000006}, {600, 1000.000000002}, {1000, 1666.66666667}};
    for (const auto& [cfc, cutoff] : classes) {
        // At 0.00001 s the Nyquist frequency is 50000 Hz, far above the highest cutoff of 1667 Hz,
        // so the cutoff limit plays no part here.
        auto c = Channel(2000, 0.00001);
        c->FilterByChannelClass(cfc);
        EXPECT_EQ(c->GetCfc(), cfc);
        EXPECT_NEAR(c->GetFcut(), cutoff, 1e-9);
    }
    // A cutoff outside every band leaves the class as it was.
    auto c = Channel(2000, 0.00001);
    // 500 Hz lies between the cutoffs of class 180 (300 Hz) and class 600 (1000 Hz) and matches
    // neither, so the class set here must survive.
    c->SetCfc(600);
    c->FilterAtFrequency(500.0);
    EXPECT_EQ(c->GetCfc(), 600);
}

TEST(NSignal, OverlapDistortionCheck) {
    struct Case {
        double prefil;
        int cfc;
        const char* status;
    };
    // Set against the new cutoff, an earlier filter at 1650 Hz is 5.5 times 300 Hz and passes,
    // 1000 Hz is 3.3 times 300 Hz and distorts, and 200 Hz is twice 100 Hz and distorts. An
    // earlier frequency equal to the cutoff (1000 Hz, class 600) or of 0 passes.
    const Case cases[] = {{1650, 180, "FILTERED"}, {1000, 600, "FILTERED"}, {1000, 180, "DISTORTED"}, {0, 60, "FILTERED"}, {200, 60, "DISTORTED"}};
    for (const auto& c : cases) {
        auto ch = Channel(400, 0.0001);
        ch->SetPrefil(c.prefil);
        ch->FilterByChannelClass(c.cfc);
        EXPECT_EQ(ch->GetChannelStatus(), c.status) << c.prefil << " " << c.cfc;
        const bool distorted = std::string(c.status) == "DISTORTED";
        // The 400 samples leave room for the full tail, so no tail warning can add to the count.
        // The assertion also guards the index below.
        ASSERT_EQ(ch->GetWarnings().size(), distorted ? 1u : 0u);
        if (distorted) {
            EXPECT_EQ(ch->GetWarnings()[0], "WARNING - Filter causes overlap distortion with previous filtering");
        }
    }
}

TEST(NSignal, TailShortenedForShortChannels) {
    // 10 kHz at CFC 180: a tail of 100 samples needs 102 samples.
    auto enough = Channel(102, 0.0001);
    enough->FilterByChannelClass(180);
    EXPECT_TRUE(enough->GetWarnings().empty());
    // One sample short of the 102: the filter still runs with a shorter tail and records a warning
    // instead of failing.
    auto shorter = Channel(101, 0.0001);
    shorter->FilterByChannelClass(180);
    ASSERT_EQ(shorter->GetWarnings().size(), 1u);
    EXPECT_EQ(shorter->GetWarnings()[0], "BWFILT tail length < 10 ms, does not satisfy SAE J211 reccomendation");
    EXPECT_EQ(shorter->GetChannelStatus(), "FILTERED");
}

TEST(NSignal, CutoffAboveTheNyquistLimitLeavesSamplesButMarksTheChannel) {
    auto c = Channel(300, 0.001);  // 0.775 x 500 Hz = 387.5 Hz
    const std::vector<double> raw = Ys(*c);
    // The cutoff of 1000 Hz exceeds 387.5 Hz, yet the call returns true and records class, cutoff
    // and status. A true result is therefore no proof that the samples changed.
    EXPECT_TRUE(c->FilterByChannelClass(600));
    EXPECT_EQ(Ys(*c), raw);
    EXPECT_EQ(c->GetChannelStatus(), "FILTERED");
    EXPECT_DOUBLE_EQ(c->GetFcut(), 1000.000000002);
    EXPECT_DOUBLE_EQ(c->GetFstp(), 2500.000000005);
    EXPECT_EQ(c->GetCfc(), 600);
}

TEST(NSignal, ConstantSignalStaysConstant) {
    // Three samples is the fewest the filter accepts. Lengths 3 and 10 cannot hold a 10 ms tail,
    // so the shortened tail must keep a constant level too.
    for (const std::size_t n : {3u, 10u, 150u, 1000u}) {
        auto c = Channel(n, 0.0001, std::vector<double>(n, 42.5));
        c->FilterByChannelClass(60);
        for (double v : Ys(*c)) EXPECT_NEAR(v, 42.5, 1e-9) << n;
    }
}

TEST(NSignal, UnitAndTypeChecksOnlyWarn) {
    auto c = Channel(400, 0.0001);
    c->SetXtype("DISTANCE");
    c->SetXunits("MSEC");
    c->FilterByChannelClass(180);
    ASSERT_EQ(c->GetWarnings().size(), 2u);
    EXPECT_EQ(c->GetWarnings()[0], "Data must have X Type TIME");
    EXPECT_EQ(c->GetWarnings()[1], "Time must be in seconds");
    EXPECT_EQ(c->GetChannelStatus(), "FILTERED");
    auto sec = Channel(400, 0.0001);
    sec->SetXunits("SEC");
    sec->FilterByChannelClass(180);
    EXPECT_TRUE(sec->GetWarnings().empty());
    auto second = Channel(400, 0.0001);
    second->SetXunits("SECOND");  // accepted for peaks, not by the filter
    second->FilterByChannelClass(180);
    EXPECT_EQ(second->GetWarnings().size(), 1u);
}

TEST(NSignal, ButterworthArgumentErrorsChangeNothing) {
    CNSignal s;
    std::vector<double> none;
    std::vector<double> two{1.0, 2.0};
    std::vector<double> five{1, 2, 3, 4, 5};
    // Calls with several bad arguments fix the order of the checks: an empty array is reported
    // before the time step, and the time step before the cutoff or a count below 3.
    EXPECT_EQ(Error([&] { s.BwFilt(none, 0.0, 0.0); }), "Nonpositive number of Data Points");
    EXPECT_EQ(Error([&] { s.BwFilt(five, 0.0, 0.0); }), "Nonpositive time step");
    EXPECT_EQ(Error([&] { s.BwFilt(five, -1e-4, 100.0); }), "Nonpositive time step");
    EXPECT_EQ(Error([&] { s.BwFilt(five, 1e-4, 0.0); }), "Nonpositive Cutoff Frequency");
    // Values that are not numbers are refused like nonpositive ones.
    EXPECT_EQ(Error([&] { s.BwFilt(five, std::nan(""), 100.0); }), "Nonpositive time step");
    EXPECT_EQ(Error([&] { s.BwFilt(five, 1e-4, std::nan("")); }), "Nonpositive Cutoff Frequency");
    EXPECT_EQ(Error([&] { s.BwFilt(two, 0.0, 100.0); }), "Nonpositive time step");
    EXPECT_EQ(Error([&] { s.BwFilt(two, 1e-4, 100.0); }), "Fewer than 3 Data Points");
    EXPECT_EQ(five, (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(two, (std::vector<double>{1.0, 2.0}));

    // Through the channel: the header stays as it was, the unit warnings are already recorded.
    auto c = Channel(2, 0.0001, {1.0, 2.0});
    c->SetXunits("MS");
    c->SetFcut(12);
    EXPECT_EQ(Error([&] { c->FilterByChannelClass(180); }), "Fewer than 3 Data Points");
    EXPECT_EQ(c->GetFcut(), 12.0);
    // 1001 is the class of a channel not yet filtered. It lies above 1000, so even class 1000
    // counts as lower and is applied.
    EXPECT_EQ(c->GetCfc(), 1001);
    EXPECT_EQ(c->GetChannelStatus(), "");
    EXPECT_EQ(Ys(*c), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(c->GetWarnings().size(), 1u);
    auto flat = Channel(5, 0.0, {1, 2, 3, 4, 5});
    EXPECT_EQ(Error([&] { flat->FilterByChannelClass(60); }), "Nonpositive time step");
    EXPECT_EQ(flat->GetChannelStatus(), "");
}

TEST(NSignal, Peaks) {
    auto c = std::make_shared<CNSignal>();
    // The -99 marks show that a channel without points returns false and leaves the output
    // arguments alone.
    double minY = -99, minX = -99, maxY = -99, maxX = -99;
    EXPECT_FALSE(c->GetPeaks(minY, minX, maxY, maxX));
    EXPECT_EQ(minY, -99.0);
    EXPECT_EQ(maxX, -99.0);

    tq::PointList points;
    const double xs[] = {0.0, 0.001, 0.002, 0.003}, ys[] = {1, 7, 7, -2};
    for (int i = 0; i < 4; ++i) points.push_back(std::make_shared<tq::CPoint>(xs[i], ys[i], 0.0));
    c->SetPoints(points);
    EXPECT_TRUE(c->GetPeaks(minY, minX, maxY, maxX));
    EXPECT_EQ(maxY, 7.0);
    // With the default units the time comes back in milliseconds: 0.001 s gives 1.0. The value 7
    // occurs at 0.001 and 0.002, and the first one wins.
    EXPECT_DOUBLE_EQ(maxX, 1.0);
    EXPECT_EQ(minY, -2.0);
    EXPECT_DOUBLE_EQ(minX, 3.0);
    // Units other than seconds are not scaled, so the same peak is now at 0.001. The setting also
    // holds for the sample arrays below.
    c->SetXunits("MSEC");
    EXPECT_TRUE(c->GetYMaxPoint(maxY, maxX));
    EXPECT_EQ(maxX, 0.001);
    // NaN samples, first or inside, hide neither peak; a channel of NaN alone has NaN peaks.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    c->SetSamples({0.0, 0.001, 0.002, 0.003, 0.004}, {nan, 4.5, nan, -3.25, 2.0});
    EXPECT_TRUE(c->GetPeaks(minY, minX, maxY, maxX));
    EXPECT_EQ(maxY, 4.5);
    EXPECT_EQ(maxX, 0.001);
    EXPECT_EQ(minY, -3.25);
    EXPECT_EQ(minX, 0.003);
    c->SetSamples({0.0, 0.001}, {nan, nan});
    EXPECT_TRUE(c->GetPeaks(minY, minX, maxY, maxX));
    EXPECT_TRUE(std::isnan(minY) && std::isnan(maxY));
    // The match is exact: lower case, a trailing blank or an empty string is not taken as seconds.
    for (const char* u : {"SECONDS", "SECOND", "SEC"}) EXPECT_TRUE(CNSignal::IsXUnitsSeconds(u));
    for (const char* u : {"seconds", "S", "SECONDS ", ""}) EXPECT_FALSE(CNSignal::IsXUnitsSeconds(u));
}

TEST(NSignal, AssignCopiesTheWarnings) {
    auto a = Channel(50, 0.0001);
    // 50 samples are fewer than the 102 needed for the full tail, which gives the one warning to
    // copy.
    a->FilterByChannelClass(180);  // tail warning
    ASSERT_EQ(a->GetWarnings().size(), 1u);
    CNSignal b;
    b.Assign(a);
    EXPECT_EQ(b.GetWarnings(), a->GetWarnings());
    EXPECT_EQ(b.GetCfc(), 180);
    EXPECT_EQ(Ys(b), Ys(*a));
    EXPECT_TRUE(CNSignal().GetWarnings().empty());
}

}  // namespace

}  // namespace nsignal_test

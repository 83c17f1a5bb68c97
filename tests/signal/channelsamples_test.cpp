// A channel's samples handed out as handles: a handle keeps the samples it was given, whatever
// becomes of the channel; the channel changes its own samples in place while no handle holds
// them; the range of the samples whose X and Y are both finite is known from the moment they are set.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "signal/NSignal.h"
#include "signal/UDSFile.h"
#include "tests/support/TempDir.h"

namespace channelsamples_test {
namespace {

using tq::CNSignal;

// A channel of 400 samples at 10 kHz, in seconds, of a swing with a spike.
std::unique_ptr<CNSignal> Channel() {
    auto channel = std::make_unique<CNSignal>();
    std::vector<double> x(400), y(400);
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = 0.0001 * double(i);
        y[i] = 50.0 * std::sin(0.05 * double(i)) + (i == 200 ? 400.0 : 0.0);
    }
    channel->SetNfp(0);
    channel->SetNlp(399);
    channel->SetDel(0.0001);
    channel->SetXtype("TIME");
    channel->SetXunits("SECONDS");
    channel->SetSamples(std::move(x), std::move(y));
    return channel;
}

TEST(ChannelSamples, AHandleKeepsTheSamplesItWasGivenThroughEveryChangeOfTheChannel) {
    testsupport::TempDir dir;
    tq::CUDSFile image;
    image.SetSamples({0, 1, 2}, {7, 8, 9});
    const struct Change {
        const char* name;
        std::function<void(std::unique_ptr<CNSignal>&)> apply;
    } changes[] = {
        {"filtered", [](auto& c) { c->FilterByChannelClass(60); }},
        {"edited", [](auto& c) { c->EditYValues([](std::span<double> y) { y[0] = -1, y[200] = 0; }); }},
        {"new samples", [](auto& c) { c->SetSamples({1, 2}, {3, 4}); }},
        {"new points", [](auto& c) { c->SetPoints({std::make_shared<tq::CPoint>(1.0, 2.0, 3.0)}); }},
        {"read from an image", [&](auto& c) { c->CopyFromUDSFile(image); }},
        {"given an image's arrays", [](auto& c) {
             tq::CUDSFile taken;
             taken.SetSamples({5, 6}, {1, 2});
             c->CopyFromUDSFile(std::move(taken));
         }},
        {"saved", [&](auto& c) { c->SaveAsUDS(dir.dir() + "saved.uds"); }},
        {"assigned, the copy filtered", [](auto& c) {
             CNSignal copy;
             copy.Assign(*c);
             copy.FilterByChannelClass(60);
             c->SetSamples(copy.GetXValues(), copy.GetYValues());
         }},
        {"destroyed", [](auto& c) { c.reset(); }},
    };
    for (const Change& change : changes) {
        auto channel = Channel();
        const std::vector<double> x = channel->GetXValues(), y = channel->GetYValues();
        const tq::SampleHandle handle = channel->GetSamples();
        change.apply(channel);
        ASSERT_EQ(handle.Count(), 400u) << change.name;
        EXPECT_EQ(*handle.x, x) << change.name;
        EXPECT_EQ(*handle.y, y) << change.name;
        EXPECT_TRUE(handle.range.any) << change.name;
        EXPECT_EQ(handle.range.yMaxAt, 200u) << change.name;
        // The change reached the channel.
        if (channel && std::string(change.name) != "saved") {
            EXPECT_NE(channel->GetYValues(), y) << change.name;
        }
    }
    // What was saved with a handle held is the channel's samples.
    tq::CUDSFile saved;
    saved.ReadFile(dir.dir() + "saved.uds");
    EXPECT_EQ(saved.GetSampleCount(), 400u);
    EXPECT_EQ(saved.GetYValues()[200], double(float(Channel()->GetYValues()[200])));
}

// The filter and the edits work on the channel's own Y values while no handle holds them: no
// second array of samples.
TEST(ChannelSamples, WithoutAHandleTheYValuesChangeInPlaceAndTheFiniteRangeFollowsThem) {
    auto channel = Channel();
    const double* y = channel->GetYValues().data();
    const double before = channel->GetYValues()[10];
    EXPECT_EQ(channel->GetFiniteRange().yMaxAt, 200u);
    // (Each change is checked alone: a new array made while the old one lives lies elsewhere.)
    channel->FilterByChannelClass(60);
    EXPECT_EQ(channel->GetYValues().data(), y);
    channel->EditYValues([](std::span<double> values) { values[10] = 1234.0; });
    EXPECT_EQ(channel->GetYValues().data(), y);
    EXPECT_NE(before, 1234.0);
    EXPECT_EQ(channel->GetYValues()[10], 1234.0);
    // The finite range follows the samples.
    EXPECT_EQ(channel->GetFiniteRange().yMax, 1234.0);
    EXPECT_EQ(channel->GetFiniteRange().yMaxAt, 10u);
}

TEST(ChannelSamples, TheFiniteRangeLeavesOutEverySampleWithANaNOrInfiniteValue) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    const struct Case {
        const char* name;
        std::vector<double> x, y;
        tq::FiniteRange range;
    } cases[] = {
        {"plain, the first of equal extremes", {0, 1, 2, 3}, {2, -1, 5, -1}, {true, 0, 3, -1, 5, 1, 2}},
        {"non-finite Y and X left out", {nan, 1, 2, inf, 4, 5}, {-900, 3, inf, 900, nan, 1}, {true, 1, 5, 1, 3, 5, 1}},
        {"none finite", {0, inf, 2}, {nan, 1, -inf}, {}},
    };
    for (const Case& c : cases) {
        CNSignal channel;
        channel.SetSamples(c.x, c.y);
        const tq::FiniteRange& r = channel.GetFiniteRange();
        EXPECT_EQ(r.any, c.range.any) << c.name;
        EXPECT_EQ(r.xMin, c.range.xMin) << c.name;
        EXPECT_EQ(r.xMax, c.range.xMax) << c.name;
        EXPECT_EQ(r.yMin, c.range.yMin) << c.name;
        EXPECT_EQ(r.yMax, c.range.yMax) << c.name;
        EXPECT_EQ(r.yMinAt, c.range.yMinAt) << c.name;
        EXPECT_EQ(r.yMaxAt, c.range.yMaxAt) << c.name;
    }
}

}  // namespace
}  // namespace channelsamples_test

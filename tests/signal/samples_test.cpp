// Samples travel as arrays from a file through a channel to a file; a point list is made only when
// a caller asks for one, and while the file image has handed its list out, that list is its
// samples.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "signal/Data.h"
#include "signal/UDSFile.h"
#include "tests/signal/support/UdsImage.h"
#include "tests/support/TempDir.h"

namespace samples_test {
namespace {

using tq::CData;
using tq::CUDSFile;

std::string Curve(const std::vector<float>& y) {
    testsupport::CurveSpec s;
    s.nfp = 0;
    s.nlp = static_cast<int>(y.size()) - 1;
    s.del = 0.5f;
    s.y = y;
    return testsupport::BuildCurve(s);
}

std::string Error(const auto& call) {
    try {
        call();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "no error";
}

TEST(Samples, ImageKeepsArraysUntilItHandsOutItsPoints) {
    const std::string bytes = Curve({1, -4, 9, 2});
    CUDSFile image;
    image.ReadFromBuffer(bytes.data(), bytes.size());
    EXPECT_FALSE(image.HasPointList());
    EXPECT_EQ(image.GetYValues(), (std::vector<double>{1, -4, 9, 2}));
    EXPECT_EQ(image.GetXValues(), (std::vector<double>{0, 0.5, 1, 1.5}));

    // Once handed out, the list is the image's samples: a change to a point is read, written and
    // copied into a channel.
    tq::PointList& points = image.GetPoints();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_TRUE(image.HasPointList());
    EXPECT_EQ(&image.GetPoints(), &points);  // the same list, not a new one
    points[1]->SetY(7);
    points[1]->SetZ(3);
    EXPECT_EQ(image.GetYValues()[1], 7.0);
    CData channel;
    channel.CopyFromUDSFile(image);
    EXPECT_EQ(channel.GetYValues()[1], 7.0);
    EXPECT_EQ(channel.GetZValues()[1], 3.0);
    testsupport::TempDir dir;
    image.WriteFile(dir.dir() + "a.uds");
    CUDSFile back;
    back.ReadFile(dir.dir() + "a.uds");
    EXPECT_EQ(back.GetYValues(), (std::vector<double>{1, 7, 9, 2}));

    // The next read makes the arrays the samples again.
    image.ReadFromBuffer(bytes.data(), bytes.size());
    EXPECT_FALSE(image.HasPointList());
    EXPECT_EQ(image.GetYValues()[1], -4.0);

    // Arrays of unequal length are refused and change nothing.
    EXPECT_EQ(Error([&] { image.SetSamples({1, 2}, {1}); }), "X and Y values differ in number");
    EXPECT_EQ(image.GetSampleCount(), 4u);
    image.SetPoints(back.GetPoints());
    EXPECT_TRUE(image.HasPointList());
    image.SetSamples({1, 2}, {3, 4});
    EXPECT_FALSE(image.HasPointList());
    EXPECT_EQ(image.GetPoints().size(), 2u);
}

// Arrays an owner shares with the image: read where they lie for writing (both forms, a partial
// last record, the float-range check), copied when taken or made points, never changed, and let go
// of when the image's samples are replaced.
TEST(Samples, AnImageWritesArraysItSharesWhereTheyLieAndLetsGoOfThem) {
    testsupport::TempDir dir;
    const std::size_t n = 301;
    auto x = std::make_shared<std::vector<double>>(n), y = std::make_shared<std::vector<double>>(n);
    for (std::size_t i = 0; i < n; ++i) {
        (*x)[i] = static_cast<double>(static_cast<float>(i) * 0.25f);
        (*y)[i] = static_cast<double>(static_cast<float>(i) * -1.5f + 100.0f);
    }
    const std::vector<double> x0 = *x, y0 = *y;
    const auto shared = [&](const char* form) {
        auto image = std::make_unique<CUDSFile>();
        image->SetFileform(form);
        image->SetCurno(25);
        image->SetNfp(0);
        image->SetNlp(static_cast<int>(n) - 1);
        image->SetDel(0.25f);
        image->ShareSamples(x, y);
        return image;
    };
    for (const char* form : {"Y", "X-Y"}) {
        SCOPED_TRACE(form);
        auto image = shared(form);
        EXPECT_EQ(image->GetSampleCount(), n);
        EXPECT_EQ(image->GetYValues().data(), y->data());
        EXPECT_EQ(x.use_count(), 2);
        image->WriteFile(dir.dir() + "shared.uds");
        CUDSFile back;
        back.ReadFile(dir.dir() + "shared.uds");
        EXPECT_EQ(back.GetXValues(), x0);
        EXPECT_EQ(back.GetYValues(), y0);
    }

    // A sample beyond the float range refuses the curve, read from the shared array too.
    (*y)[2] = 1e39;
    EXPECT_EQ(Error([&] { shared("Y")->WriteFile(dir.dir() + "shared.uds"); }),
              "Error with curve number: 25\nSample 3 (1e+39) is beyond the range of the file's 4-byte floats. The file " +
                  dir.dir() + "shared.uds is not written.");
    (*y)[2] = y0[2];

    // Taken or made points: copies; the owner's arrays stay, and the image holds them no more.
    auto image = shared("Y");
    std::vector<double> takenX, takenY;
    image->TakeSamples(takenX, takenY);
    EXPECT_EQ(takenX, x0);
    EXPECT_EQ(takenY, y0);
    EXPECT_EQ(image->GetSampleCount(), 0u);
    image = shared("Y");
    const tq::PointList points = image->GetPoints();
    ASSERT_EQ(points.size(), n);
    EXPECT_EQ(points[300]->GetX(), x0[300]);
    EXPECT_EQ(points[300]->GetY(), y0[300]);
    points[300]->SetY(0.0);
    EXPECT_EQ(x.use_count(), 1);
    EXPECT_EQ(*x, x0);
    EXPECT_EQ(*y, y0);

    // Arrays of unequal length are refused and change nothing; new samples or a read let go.
    image = shared("Y");
    const auto shorter = std::make_shared<const std::vector<double>>(std::vector<double>{1.0});
    EXPECT_EQ(Error([&] { image->ShareSamples(x, shorter); }), "X and Y values differ in number");
    EXPECT_EQ(image->GetYValues().data(), y->data());
    image->SetSamples({1, 2}, {3, 4});
    EXPECT_EQ(y.use_count(), 1);
    EXPECT_EQ(image->GetYValues(), (std::vector<double>{3, 4}));
    image->ShareSamples(x, y);
    const std::string bytes = Curve({1, -4, 9, 2});
    image->ReadFromBuffer(bytes.data(), bytes.size());
    EXPECT_EQ(y.use_count(), 1);
    EXPECT_EQ(image->GetYValues(), (std::vector<double>{1, -4, 9, 2}));
}

TEST(Samples, ChannelTakesTheImagesArraysWhenTheImageIsDone) {
    const std::string bytes = Curve({1, -4, 9, 2});
    CUDSFile copied, moved;
    copied.ReadFromBuffer(bytes.data(), bytes.size());
    moved.ReadFromBuffer(bytes.data(), bytes.size());
    CData a, b;
    a.CopyFromUDSFile(copied);
    b.CopyFromUDSFile(std::move(moved));
    EXPECT_EQ(copied.GetSampleCount(), 4u);
    EXPECT_EQ(moved.GetSampleCount(), 0u);
    for (CData* d : {&a, &b}) {
        EXPECT_EQ(d->GetYValues(), (std::vector<double>{1, -4, 9, 2}));
        EXPECT_EQ(d->GetXValues(), (std::vector<double>{0, 0.5, 1, 1.5}));
        EXPECT_EQ(d->GetZValues(), (std::vector<double>(4, 0.0)));
        EXPECT_EQ(d->GetYMax(), 9.0);
        EXPECT_EQ(d->GetChannelStatus(), "AS MEASURED");
        EXPECT_EQ(d->GetPoints()[2]->GetZ(), 0.0);
    }
    EXPECT_EQ(Error([&] { b.CopyFromUDSFile(std::move(moved)); }), "No Information.");
    EXPECT_EQ(b.GetSampleCount(), 4u);
}

TEST(Samples, ChannelArraysAreReplacedWholeAndEditedInPlace) {
    CData d;
    d.SetNfp(1);
    d.SetNlp(3);
    d.SetDel(0.5);
    d.SetSamples({0, 1, 2}, {3, 5, 1});
    EXPECT_EQ(d.GetYMax(), 5.0);
    EXPECT_EQ(d.GetStartTime(), 0.5);
    EXPECT_EQ(Error([&] { d.SetSamples({}, {}); }), "No Information.");
    EXPECT_EQ(Error([&] { d.SetSamples({0}, {1, 2}); }), "X, Y and Z values differ in number");
    EXPECT_EQ(Error([&] { d.SetSamples({0, 1}, {1, 2}, {0}); }), "X, Y and Z values differ in number");
    EXPECT_EQ(d.GetYValues(), (std::vector<double>{3, 5, 1}));
    d.EditYValues([](std::span<double> y) {
        for (double& v : y) v = -v;
    });
    EXPECT_EQ(d.GetYMax(), -1.0);
    EXPECT_EQ(d.GetYMin(), -5.0);
    d.SetSamples({0, 1}, {1, 2}, {7, 8});
    EXPECT_EQ(d.GetPoints()[1]->GetZ(), 8.0);
}

// Several data records with a partial last one, written in this machine's format and in the
// other byte order, read back exactly, and the channel keeps its samples through saving.
TEST(Samples, LongChannelsRoundTripThroughFilesInBothByteOrders) {
    testsupport::TempDir dir;
    const std::size_t n = 301;
    std::vector<double> x(n), y(n);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = static_cast<double>(static_cast<float>(i) * 0.25f);
        y[i] = static_cast<double>(static_cast<float>(i) * 1.5f - 100.0f);
    }
    for (const bool bigEndian : {false, true}) {
        for (const char* form : {"Y", "X-Y"}) {
            CUDSFile out;
            if (bigEndian)
                out.SetHostProbe([] { return tq::UdsHostFormats{tq::UdsByteOrder::BigEndian, tq::UdsFloatFormat::IeeeBig}; });
            out.SetFileform(form);
            out.SetNfp(0);
            out.SetNlp(static_cast<int>(n) - 1);
            out.SetDel(0.25f);
            out.SetSamples(x, y);
            const std::string path = dir.dir() + "long.uds";
            out.WriteFile(path);
            CUDSFile in;
            in.ReadFile(path);
            ASSERT_EQ(in.GetSampleCount(), n) << form;
            EXPECT_EQ(in.GetXValues(), x) << form;
            EXPECT_EQ(in.GetYValues(), y) << form;
        }
    }

    CData channel;
    channel.SetNfp(0);
    channel.SetNlp(static_cast<int>(n) - 1);
    channel.SetDel(0.25);
    channel.SetSamples(x, y);
    channel.SaveAsUDS(dir.dir() + "saved.uds");
    EXPECT_EQ(channel.GetXValues(), x);
    EXPECT_EQ(channel.GetYValues(), y);
    EXPECT_NE(Error([&] { channel.SaveAsUDS(dir.dir() + "missing/saved.uds"); }), "no error");
    EXPECT_EQ(channel.GetXValues(), x);
    EXPECT_EQ(channel.GetYValues(), y);
}

}  // namespace

}  // namespace samples_test

// A chart draws the samples it was given for as long as it lives: the channels they came from may
// be processed again, reloaded, filtered, edited or closed with their document meanwhile.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/GridData.h"
#include "app/MHDGrid.h"
#include "app/Panes.h"
#include "app/Plot.h"
#include "app/PlotView.h"
#include "app/TorvelDoc.h"
#include "app/TorvelView.h"
#include "platform/chart/Chart.h"
#include "platform/chart/ChartTesting.h"
#include "records/quarvdb/MHD.h"
#include "signal/File.h"
#include "signal/NSignal.h"
#include "tests/app/TickedPlot.h"
#include "tests/support/GridInput.h"
#include "tests/support/LocalSelection.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"
#include "tools/SampleTest.h"

namespace plotheld_uitest {
namespace {

using Points = std::vector<std::pair<double, double>>;

class HeldSamplesTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        sample::Options options;
        options.channels = 6;
        options.samples = 3000;
        written = sample::WriteSampleTest(folder.dir(), options);
        ASSERT_FALSE(written.angularCurves.empty());
        tq::quarvdb::CMHDFile mhd;
        tq::CFile file;
        file.SetPathAndFileName(written.mhdFile);
        mhd.ReadFromFile(file);
        doc = std::make_unique<CTorvelDoc>();
        doc->MhdParameters = mhd.GetRecords();
        auto selection = testsupport::SelectLocalTest(folder.dir());
        ASSERT_NE(selection, nullptr);
        doc->SetDataSelection(std::move(selection));
        doc->OnFileOpen();
        doc->Process();
        ASSERT_TRUE(grid.Create(static_cast<QWidget*>(nullptr), ui::CRect{0, 0, 900, 400}, 1));
        ASSERT_TRUE(plot.Create(static_cast<QWidget*>(nullptr), ui::CRect{0, 0, 800, 400}, 2));
        grid.SetDocument(doc.get());
        plot.SetDocument(doc.get());
        grid.GetSafeHwnd()->show();
        plot.GetSafeHwnd()->show();
        ui::testing::ProcessEvents();
    }

    std::shared_ptr<grid_data> RowOf(int curve) const {
        for (const auto& row : doc->Rows)
            if (row->GetCurno() == curve) return row;
        return nullptr;
    }

    void PlotTicked(const std::vector<int>& ticked) { testsupport::PlotTicked(*doc, grid, panes, ticked); }

    std::vector<Points> Drawn() const {
        std::vector<Points> curves;
        for (std::size_t c = 0; c < chart::DrawnPointCounts(*plot.Chart()).size(); ++c)
            curves.push_back(chart::DrawnPoints(*plot.Chart(), int(c)));
        return curves;
    }

    testsupport::TempDir folder;
    sample::Written written;
    std::unique_ptr<CTorvelDoc> doc;
    CTorvelView grid;
    CPlotView plot;
    CTorvelPanes panes{&grid, &plot};
};

// After each change of the plotted channels, the chart is drawn at another size (its curves are
// reduced again from the samples it holds) and back: what it draws, points and pixels, is what it
// drew from the samples it was given.
TEST_F(HeldSamplesTest, ChannelsChangedOrClosedLeaveTheChartDrawingWhatItWasGiven) {
    const int measured = written.angularCurves.front();
    const int computed = doc->VehicleTest->GetTotcrv() + 1;
    ASSERT_NE(RowOf(computed), nullptr);
    ASSERT_EQ(RowOf(computed)->GetStatus(), kRowComputedByProcess);
    const std::vector<double> measuredX = RowOf(measured)->Signal->GetXValues();
    const std::vector<double> measuredY = RowOf(measured)->Signal->GetYValues();
    const std::vector<double> computedY = RowOf(computed)->Signal->GetYValues();
    PlotTicked({measured, computed});
    ASSERT_NE(plot.Chart(), nullptr);
    chart::CChart& c = *plot.Chart();
    const QImage picture = c.Render(800, 400);
    const std::vector<Points> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    // The measured curve as drawn: points of its samples (as true as the chart's scales keep them),
    // fewer than the samples, its largest value among them.
    auto same = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); };
    ASSERT_LT(drawn[0].size(), measuredY.size());
    std::size_t at = 0;
    for (const auto& [px, py] : drawn[0]) {
        while (at < measuredY.size() && !(same(px, measuredX[at]) && same(py, measuredY[at]))) ++at;
        ASSERT_LT(at, measuredY.size()) << "(" << px << ", " << py << ") is no sample";
    }
    const double largest = *std::max_element(measuredY.begin(), measuredY.end());
    EXPECT_TRUE(std::any_of(drawn[0].begin(), drawn[0].end(), [&](const auto& p) { return same(p.second, largest); }));

    auto stillDrawsWhatItWasGiven = [&](const std::string& after) {
        c.Render(317, 211);
        EXPECT_TRUE(c.Render(800, 400) == picture) << after;
        EXPECT_TRUE(Drawn() == drawn) << after;
    };

    // The plotted channels filtered and edited in place of their samples.
    tq::CNSignal& channel = *RowOf(measured)->Signal;
    channel.FilterByChannelClass(60);
    ASSERT_NE(channel.GetYValues(), measuredY);
    RowOf(computed)->Signal->EditYValues([](std::span<double> y) {
        for (double& v : y) v = -3 * v + 1;
    });
    ASSERT_NE(RowOf(computed)->Signal->GetYValues(), computedY);
    stillDrawsWhatItWasGiven("filtering and editing the channels");

    // Process again: the computed row goes, the measured channel is loaded anew, a new computed
    // channel is made; then it is loaded over and given new samples.
    doc->Process();
    ASSERT_NE(RowOf(computed), nullptr);
    stillDrawsWhatItWasGiven("a second Process");
    tq::CNSignal& recomputed = *RowOf(computed)->Signal;
    ASSERT_TRUE(doc->DataAgent->LoadSignal(measured, recomputed));
    RowOf(measured)->Signal->SetSamples({0, 1}, {5, 6});
    stillDrawsWhatItWasGiven("a reload and new samples");

    // The document closed: every row, channel and plot field gone.
    plot.SetDocument(nullptr);
    grid.SetDocument(nullptr);
    doc.reset();
    stillDrawsWhatItWasGiven("closing the document");
}

}  // namespace
}  // namespace plotheld_uitest

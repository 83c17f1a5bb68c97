#include <gtest/gtest.h>

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/SpecificationGrid.h"
#include "app/SpecificationTables.h"
#include "platform/ui/Text.h"
#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/Media.h"
#include "records/Tracking.h"
#include "records/VehicleTest.h"
#include "records/bio/Anthropometric.h"
#include "records/bio/BiologicalOccupant.h"
#include "records/bio/ChestBandGauge.h"
#include "records/bio/ChestBandOccupant.h"
#include "records/bio/DummyOccupant.h"
#include "records/bio/Instrumentation.h"
#include "records/bio/OccupantInjury.h"
#include "records/bio/Restraint.h"
#include "records/bio/RibBending.h"
#include "records/bio/Test.h"
#include "records/com/Component.h"
#include "records/com/Configuration.h"
#include "records/com/Instrumentation.h"
#include "records/com/Test.h"
#include "records/com/Vehicle.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Intrusion.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Test.h"
#include "records/veh/Vehicle.h"
#include "tests/support/GridInput.h"
#include "tests/support/UiFixture.h"

namespace specification_grid_uitest {
namespace {

using tqres::CSpecificationGrid;
using T = tqres::SpecificationTable;

// Fixture tests: every field of every record gets a value no other field of the test has, so a
// cell that shows the wrong field shows the wrong value. Texts are "CODE~n", integers n, reals
// 10 n + 0.25 and dates in the year 1900 + n.
class Distinct {
public:
    template <class R>
    std::shared_ptr<R> Fill(std::shared_ptr<R> record) {
        for (const auto& f : R::Fields()) {
            const int n = ++m_next;
            if (auto p = f.template As<std::string>()) (*record).*p = std::string(f.code) + "~" + std::to_string(n);
            else if (auto p = f.template As<std::int32_t>()) (*record).*p = n;
            else if (auto p = f.template As<double>()) (*record).*p = 10.0 * n + 0.25;
            else if (auto p = f.template As<std::tm>()) {
                std::tm t{};
                t.tm_year = n;
                t.tm_mon = n % 12;
                t.tm_mday = 1 + n % 28;
                (*record).*p = t;
            }
        }
        return record;
    }
    template <class R>
    std::shared_ptr<R> Make() {
        return Fill(std::make_shared<R>());
    }
    template <class R>
    std::shared_ptr<R> Curve(int curveNumber) {
        auto r = Make<R>();
        r->SetCurno(curveNumber);
        return r;
    }
    template <class R>
    std::shared_ptr<R> Medium(int testNumber, const char* security) {
        auto r = Make<R>();
        r->SetTestNumber(testNumber);
        r->SetSecurity(security);
        return r;
    }

private:
    int m_next = 0;
};

template <class R>
std::vector<std::shared_ptr<R>> Two(Distinct& d) {
    return {d.Make<R>(), d.Make<R>()};
}

std::shared_ptr<tq::CBioTest> FullBioTest() {
    Distinct d;
    auto test = std::make_shared<tq::CBioTest>();
    test->SetTest(std::make_shared<tq::bio::CTest>());
    test->SetTestNumber(7);
    test->SetInstrumentation({d.Curve<tq::bio::CInstrumentation>(7), d.Curve<tq::bio::CInstrumentation>(3),
                              d.Curve<tq::bio::CInstrumentation>(12)});
    d.Fill(test->GetTest());
    test->SetTrack(d.Make<tq::CTrack>());
    test->SetAnthropometric(d.Make<tq::bio::CAnthropometric>());
    test->SetBiologicalOccupant(d.Make<tq::bio::CBiologicalOccupant>());
    test->SetDummyOccupant(d.Make<tq::bio::CDummyOccupant>());
    test->SetChestBandGauges({d.Curve<tq::bio::CChestBandGauge>(5), d.Curve<tq::bio::CChestBandGauge>(6)});
    test->SetChestBands(Two<tq::bio::CChestBandOccupant>(d));
    test->SetInjuries(Two<tq::bio::COccupantInjury>(d));
    test->SetRestraints(Two<tq::bio::CRestraint>(d));
    test->SetRibBendings(Two<tq::bio::CRibBending>(d));
    test->SetPhotos({d.Medium<tq::CPhotos>(7, "PUBLIC"), d.Medium<tq::CPhotos>(8, "PRIVATE")});
    test->SetReports({d.Medium<tq::CReports>(7, "PUBLIC"), d.Medium<tq::CReports>(7, "PRIVATE")});
    test->SetVideos({d.Medium<tq::CVideos>(7, "PRIVATE"), d.Medium<tq::CVideos>(9, "PUBLIC")});
    return test;
}

std::shared_ptr<tq::CComTest> FullComTest() {
    Distinct d;
    auto test = std::make_shared<tq::CComTest>();
    test->SetTest(std::make_shared<tq::com::CTest>());
    test->SetTestNumber(123);
    test->SetInstrumentation({d.Curve<tq::com::CInstrumentation>(1), d.Curve<tq::com::CInstrumentation>(2)});
    d.Fill(test->GetTest());
    test->SetTrack(d.Make<tq::CTrack>());
    test->SetComponents({d.Make<tq::com::CComponent>(), d.Make<tq::com::CComponent>(), d.Make<tq::com::CComponent>()});
    test->SetConfigurations(Two<tq::com::CConfiguration>(d));
    test->SetVehicles(Two<tq::com::CVehicle>(d));
    test->SetPhotos({d.Medium<tq::CPhotos>(123, "PUBLIC"), d.Medium<tq::CPhotos>(123, "PRIVATE")});
    test->SetReports({d.Medium<tq::CReports>(123, "PUBLIC"), d.Medium<tq::CReports>(123, "PRIVATE")});
    test->SetVideos({d.Medium<tq::CVideos>(123, "PRIVATE"), d.Medium<tq::CVideos>(123, "PUBLIC")});
    return test;
}

std::shared_ptr<tq::CVehicleTest> FullVehicleTest() {
    Distinct d;
    auto test = std::make_shared<tq::CVehicleTest>();
    test->SetTest(std::make_shared<tq::veh::CTest>());
    test->SetTestNumber(4321);
    test->SetInstrumentation({d.Curve<tq::veh::CInstrumentation>(1), d.Curve<tq::veh::CInstrumentation>(2),
                              d.Curve<tq::veh::CInstrumentation>(3)});
    test->SetVehicles(Two<tq::veh::CVehicle>(d));
    test->SetOccupants(Two<tq::veh::COccupant>(d));
    d.Fill(test->GetTest());
    test->SetTrack(d.Make<tq::CTrack>());
    test->SetBarrier(d.Make<tq::veh::CBarrier>());
    test->SetIntrusions({d.Make<tq::veh::CIntrusion>(), d.Make<tq::veh::CIntrusion>(), d.Make<tq::veh::CIntrusion>()});
    test->SetRestraints(Two<tq::veh::CRestraint>(d));
    test->SetPhotos({d.Medium<tq::CPhotos>(4321, "PUBLIC"), d.Medium<tq::CPhotos>(4321, "PRIVATE")});
    test->SetReports({d.Medium<tq::CReports>(4321, "PUBLIC"), d.Medium<tq::CReports>(4321, "PRIVATE")});
    test->SetVideos({d.Medium<tq::CVideos>(4321, "PRIVATE"), d.Medium<tq::CVideos>(4321, "PUBLIC")});
    return test;
}

// Receives the grid's media requests.
class Owner : public ui::CWnd {
public:
    std::vector<std::pair<ui::UINT, ui::WPARAM>> messages;
    void OnMessage(ui::UINT message, ui::WPARAM wParam, ui::LPARAM) override { messages.emplace_back(message, wParam); }
};

class SpecificationGridTest : public testsupport::UiTest {
protected:
    CSpecificationGrid g;

    void SetUp() override {
        ASSERT_TRUE(g.CreateGrid(nullptr, ui::CRect{0, 0, 640, 480}, 1135));
        g.GetSafeHwnd()->show();
        ui::testing::ProcessEvents();
    }
    void Show(T table) {
        tqres::ShowTable(g, table);
        ui::testing::ProcessEvents();
    }
    std::string Text(int col, long row) const { return g.QuickGetText(col, row); }
    std::vector<std::string> Column(int col) const {
        std::vector<std::string> out;
        for (long r = 0; r < g.GetNumberRows(); ++r) out.push_back(Text(col, r));
        return out;
    }
    long RowOf(const std::string& code) const {
        for (long r = 0; r < g.GetNumberRows(); ++r)
            if (Text(1, r) == code) return r;
        return -1;
    }
    ui::COLORREF Back(int col, long row) const {
        grid::CUGCell cell;
        g.GetCell(col, row, &cell);
        return cell.GetBackColor();
    }
    std::string Copy(int item) {
        desktop().clipboardText = "unchanged";
        g.OnMenuCommand(2, 0, grid::UG_GRID, item);
        return desktop().clipboardText;
    }

    // Checks the value column `col` (and its definitions column, when the table has them) against
    // the record the column shows.
    template <class R>
    void ExpectColumnShows(int col, const R& record, const std::string& testNumber) {
        const bool definitions = col + 1 < g.GetNumberCols() && Text(col + 1, -1) == "Values Definitions";
        for (long r = 0; r < g.GetNumberRows(); ++r) {
            const std::string code = Text(1, r);
            const std::string cell = Text(col, r);
            SCOPED_TRACE("column " + std::to_string(col) + ", row " + std::to_string(r) + " " + code);
            const auto* f = tq::FindField(R::Fields(), code);
            if (code == "TSTNO") {
                EXPECT_EQ(cell, testNumber);
            } else if (code == "CURNO") {
                if constexpr (requires { record.GetCurno(); }) {
                    EXPECT_EQ(cell, std::to_string(record.GetCurno()));
                } else {
                    ADD_FAILURE() << "a record without a curve number";
                }
            } else if (!f) {
                ADD_FAILURE() << "the row's code names no field of the record";
            } else if (auto p = f->template As<std::string>()) {
                EXPECT_EQ(cell, ui::FromData(record.*p));
            } else if (auto p = f->template As<std::int32_t>()) {
                EXPECT_TRUE(cell == std::to_string(record.*p) || cell == std::to_string(record.*p) + " bytes") << cell;
            } else if (auto p = f->template As<double>()) {
                // Any of the number forms; the fixture's reals lie 10 apart.
                EXPECT_LT(std::fabs(std::stod(cell) - record.*p), 1.0) << cell;
            } else if (auto p = f->template As<std::tm>()) {
                EXPECT_EQ(cell.substr(cell.size() - 4), std::to_string(1900 + (record.*p).tm_year)) << cell;
            }
            if (!definitions) continue;
            const bool copied = code == "INSMAN" || code == "CALDAT" || code == "INSCOM" || code == "SIGNALNAME";
            const auto* d = tq::FindField(R::Fields(), code + "D");
            std::string definition;
            if (copied) definition = cell;
            else if (d) definition = ui::FromData(record.*(d->template As<std::string>()));
            EXPECT_EQ(Text(col + 1, r), definition);
        }
    }
    // Every record of a list in its own value column, in list order.
    template <class R>
    void ExpectColumnsShow(const std::vector<std::shared_ptr<R>>& list, const std::string& testNumber, int step) {
        ASSERT_EQ(g.GetNumberCols(), 2 + step * static_cast<int>(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i) ExpectColumnShows(2 + step * static_cast<int>(i), *list[i], testNumber);
    }
    // A media item's own values (its test number, sequence number and security are not fields).
    template <class R>
    void ExpectMediaShow(const std::vector<std::shared_ptr<R>>& list, const char* sequenceCode) {
        ASSERT_EQ(g.GetNumberCols(), 2 + static_cast<int>(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int col = 2 + static_cast<int>(i);
            const R& item = *list[i];
            EXPECT_EQ(Text(1, 1), sequenceCode);
            EXPECT_EQ(Text(col, 1), std::to_string(item.GetSequenceNo()));
            EXPECT_EQ(Text(col, -1), "# " + Text(col, 1));
            EXPECT_EQ(Text(col, 0), item.GetTestNumberText());
            EXPECT_EQ(Text(col, RowOf("SECURITY")), item.GetSecurity());
            EXPECT_EQ(Text(col, RowOf("FILESIZE")), std::to_string(item.GetFilesize()) + " bytes");
            for (long r = 1; r < g.GetNumberRows(); ++r) {
                const std::string code = Text(1, r);
                if (code == "SECURITY") continue;
                const auto* f = tq::FindField(R::Fields(), code);
                ASSERT_NE(f, nullptr) << code;
                std::string expected = tq::FieldText(item, *f);
                if (auto p = f->template As<std::string>()) EXPECT_EQ(Text(col, r), item.*p) << code;
                else if (auto p = f->template As<double>()) EXPECT_EQ(std::stod(Text(col, r)), item.*p) << code;
                else if (f->template As<std::tm>()) EXPECT_FALSE(Text(col, r).empty()) << code;
                else EXPECT_EQ(Text(col, r).substr(0, expected.size()), expected) << code;
            }
        }
    }
};

// The layouts of all the tables of a fully populated test of each kind.
TEST_F(SpecificationGridTest, EveryTableHasItsRowsColumnsWidthsAndHeadings) {
    struct Case {
        T table;
        long rows;
        int cols;         // two of the fixture's records per list, three for the noted ones
        int titlesWidth;
        int valueWidth;   // 0: fitted to the visible width
        const char* heading;
    };
    const Case cases[] = {
        {T::BioTrack, 21, 4, -1, 0, "Values"},
        {T::BioTest, 17, 4, -1, 0, "Values"},
        {T::BioAnthropometric, 39, 4, -1, 0, "Values"},
        {T::BioBiologicalOccupant, 25, 4, -1, 0, "Values"},
        {T::BioDummyOccupant, 26, 4, -1, 0, "Values"},
        {T::BioGauge, 6, 6, 90, 95, "Values"},
        {T::BioChestBand, 13, 6, 90, 95, "Values"},
        {T::BioInstrumentation, 25, 8, 90, 95, "# 7"},  // three curves
        {T::BioInjury, 9, 6, 90, 95, "Values"},
        {T::BioRestraint, 6, 6, 90, 95, "Values"},
        {T::BioRib, 11, 6, 90, 95, "Values"},
        {T::BioPhotos, 10, 4, 140, 130, nullptr},
        {T::BioReports, 10, 4, 140, 130, nullptr},
        {T::BioVideos, 12, 4, 150, 130, nullptr},
        {T::ComTrack, 21, 4, -1, 0, "Values"},
        {T::ComTest, 12, 4, -1, 0, "Values"},
        {T::ComComponent, 12, 8, 90, 95, "Values"},  // three components
        {T::ComConfiguration, 14, 6, 90, 95, "Values"},
        {T::ComInstrumentation, 27, 6, 90, 95, "# 1"},
        {T::ComVehicle, 10, 6, 90, 95, "Values"},
        {T::ComPhotos, 10, 4, 140, 130, nullptr},
        {T::ComReports, 10, 4, 140, 130, nullptr},
        {T::ComVideos, 12, 4, 150, 130, nullptr},
        {T::VehTrack, 21, 4, -1, 0, "Values"},
        {T::VehTest, 22, 4, -1, 0, "Values"},
        {T::VehBarrier, 6, 4, -1, 0, "Values"},
        {T::VehInstrumentation, 26, 8, 90, 95, "# 1"},  // three curves
        {T::VehIntrusion, 14, 5, 90, 95, "Values"},     // three points, no definitions columns
        {T::VehVehicle, 81, 6, 90, 135, "Values"},
        {T::VehOccupant, 45, 6, 90, 150, "Values"},
        {T::VehRestraints, 8, 6, 90, 125, "Values"},
        {T::VehPhotos, 10, 4, 140, 130, nullptr},
        {T::VehReports, 10, 4, 140, 130, nullptr},
        {T::VehVideos, 12, 4, 150, 130, nullptr},
    };
    g.SetBioTest(FullBioTest());
    g.SetComTest(FullComTest());
    g.SetVehicleTest(FullVehicleTest());
    for (const Case& c : cases) {
        SCOPED_TRACE("table " + std::to_string(static_cast<int>(c.table)));
        Show(c.table);
        EXPECT_EQ(g.GetNumberRows(), c.rows);
        EXPECT_EQ(g.GetNumberCols(), c.cols);
        EXPECT_EQ(g.GetColWidth(0), 0);
        EXPECT_EQ(Text(0, 0).empty(), false);
        if (c.heading) {
            EXPECT_EQ(Text(2, -1), c.heading);
        } else {
            EXPECT_EQ(Text(2, -1), "# " + Text(2, 1));
        }
        if (c.valueWidth == 0) {
            // A single record fills the visible width in the ratio of its two visible columns.
            EXPECT_EQ(g.GetColWidth(1) + g.GetColWidth(2), g.GetVisibleWidth());
            EXPECT_EQ(g.GetColWidth(3), 0);
            EXPECT_EQ(g.GetLockedColumns(), 0);
        } else {
            EXPECT_EQ(g.GetColWidth(1), c.titlesWidth);
            EXPECT_EQ(g.GetLockedColumns(), 2);
            const bool items = c.heading == nullptr || c.table == T::VehIntrusion;
            for (int col = 2; col < g.GetNumberCols(); ++col) {
                const bool value = items || col % 2 == 0;
                EXPECT_EQ(g.GetColWidth(col), value ? c.valueWidth : 0) << col;
                if (!value) {
                    EXPECT_EQ(Text(col, -1), "Values Definitions");
                }
            }
        }
    }
}

TEST_F(SpecificationGridTest, BiomechanicsCellsShowTheirOwnFields) {
    const auto test = FullBioTest();
    g.SetBioTest(test);
    const std::string n = "00007";
    Show(T::BioTrack);
    ExpectColumnShows(2, *test->GetTrack(), n);
    Show(T::BioTest);
    ExpectColumnShows(2, *test->GetTest(), n);
    Show(T::BioAnthropometric);
    ExpectColumnShows(2, *test->GetAnthropometric(), n);
    Show(T::BioBiologicalOccupant);
    ExpectColumnShows(2, *test->GetBiologicalOccupant(), n);
    Show(T::BioDummyOccupant);
    ExpectColumnShows(2, *test->GetDummyOccupant(), n);
    Show(T::BioGauge);
    ExpectColumnsShow(test->GetChestBandGauges(), n, 2);
    EXPECT_EQ(Text(2, RowOf("CURNO")), "5");
    EXPECT_EQ(Text(4, RowOf("CURNO")), "6");
    Show(T::BioChestBand);
    ExpectColumnsShow(test->GetChestBands(), n, 2);
    Show(T::BioInjury);
    ExpectColumnsShow(test->GetInjuries(), n, 2);
    Show(T::BioRestraint);
    ExpectColumnsShow(test->GetRestraints(), n, 2);
    Show(T::BioRib);
    ExpectColumnsShow(test->GetRibBendings(), n, 2);
    Show(T::BioInstrumentation);
    ExpectColumnsShow(test->GetInstrumentation(), n, 2);
    // The curves in list order, not sorted.
    EXPECT_EQ(Text(2, -1), "# 7");
    EXPECT_EQ(Text(4, -1), "# 3");
    EXPECT_EQ(Text(6, -1), "# 12");
    Show(T::BioPhotos);
    ExpectMediaShow(test->GetPhotos(), "PHOTONO");
    Show(T::BioReports);
    ExpectMediaShow(test->GetReports(), "REPNO");
    Show(T::BioVideos);
    ExpectMediaShow(test->GetVideos(), "CAMNO");
    EXPECT_EQ(Text(3, 0), "00009");  // the second video's own test number
}

TEST_F(SpecificationGridTest, ComponentCellsShowTheirOwnFields) {
    const auto test = FullComTest();
    g.SetComTest(test);
    const std::string n = "00123";
    Show(T::ComTrack);
    ExpectColumnShows(2, *test->GetTrack(), n);
    Show(T::ComTest);
    ExpectColumnShows(2, *test->GetTest(), n);
    Show(T::ComComponent);
    ExpectColumnsShow(test->GetComponents(), n, 2);
    Show(T::ComConfiguration);
    ExpectColumnsShow(test->GetConfigurations(), n, 2);
    Show(T::ComInstrumentation);
    ExpectColumnsShow(test->GetInstrumentation(), n, 2);
    // No sensor location; the vehicle, component and configuration numbers come before the curve.
    EXPECT_EQ(RowOf("SENLOC"), -1);
    EXPECT_EQ(Column(1)[4], "CURNO");
    Show(T::ComVehicle);
    ExpectColumnsShow(test->GetVehicles(), n, 2);
    Show(T::ComPhotos);
    ExpectMediaShow(test->GetPhotos(), "PHOTONO");
    Show(T::ComReports);
    ExpectMediaShow(test->GetReports(), "REPNO");
    Show(T::ComVideos);
    ExpectMediaShow(test->GetVideos(), "CAMNO");
}

TEST_F(SpecificationGridTest, VehicleCellsShowTheirOwnFields) {
    const auto test = FullVehicleTest();
    g.SetVehicleTest(test);
    const std::string n = "04321";
    Show(T::VehTrack);
    ExpectColumnShows(2, *test->GetTrack(), n);
    Show(T::VehTest);
    ExpectColumnShows(2, *test->GetTest(), n);
    Show(T::VehBarrier);
    ExpectColumnShows(2, *test->GetBarrier(), n);
    Show(T::VehInstrumentation);
    ExpectColumnsShow(test->GetInstrumentation(), n, 2);
    Show(T::VehIntrusion);
    ExpectColumnsShow(test->GetIntrusions(), n, 1);
    Show(T::VehVehicle);
    ExpectColumnsShow(test->GetVehicles(), n, 2);
    Show(T::VehOccupant);
    ExpectColumnsShow(test->GetOccupants(), n, 2);
    Show(T::VehRestraints);
    ExpectColumnsShow(test->GetRestraints(), n, 2);
    Show(T::VehPhotos);
    ExpectMediaShow(test->GetPhotos(), "PHOTONO");
    Show(T::VehReports);
    ExpectMediaShow(test->GetReports(), "REPNO");
    Show(T::VehVideos);
    ExpectMediaShow(test->GetVideos(), "CAMNO");
}

// The descriptions as the tables have them, typos and curved quotation marks included.
TEST_F(SpecificationGridTest, DescriptionsKeepTheirOwnWording) {
    struct Case {
        T table;
        const char* code;
        const char* description;  // UTF-8
    };
    const Case cases[] = {
        {T::VehTrack, "TSTPRF", "Test performer"},
        {T::VehTrack, "QCDATE", "QC Data"},
        {T::BioTrack, "HARDFILMEXISTS", "Hard Filem Exists"},
        {T::ComTrack, "ELECREPTTSTNO", "Electric Test Number"},
        {T::VehVideos, "VIEWDESC", "View Decription"},
        {T::VehVideos, "VSCFACTOR", "Video Frame Number Scale Factor"},
        {T::VehPhotos, "MIMETYPE", "MimeType"},
        {T::BioDummyOccupant, "PELVG", "Pelvic G\xE2\x80\x99s"},
        {T::VehOccupant, "PELVG", "Pelvic G\xE2\x80\x99s"},
        {T::BioInstrumentation, "XUNITS", "Time Units or \xE2\x80\x98Independent Axis\xE2\x80\x99 Units"},
        {T::ComInstrumentation, "XUNITS", "Time Units or \xE2\x80\x98Independent Axis\xE2\x80\x99 Units"},
        {T::BioGauge, "GAGCOM", "Gage Commentary"},
        {T::BioGauge, "CURNO", "Curve Number of a Specific Gauge"},
        {T::BioTest, "TITLE", "Contract or Study Title"},
        {T::VehTest, "TITLE", "Contract Title"},
        {T::BioDummyOccupant, "NIJ", "QUARV Neck Injury Criterion"},
        {T::ComVehicle, "VEHNO", "Test Vehicle Identification Number"},
        {T::VehInstrumentation, "VEHNO", "Vehicle Number"},
        {T::VehVehicle, "DPD6", "Damage Profile Distances - 6"},
        {T::VehVehicle, "BX21", "Pretest Vehicle Measurement Data - BX21"},
        {T::VehVehicle, "AX1", "Post-test Vehicle Measurement Data - AX1"},
        {T::VehReports, "ELECREPTLOADDATE", "Report Load Date"},
    };
    g.SetBioTest(FullBioTest());
    g.SetComTest(FullComTest());
    g.SetVehicleTest(FullVehicleTest());
    for (const Case& c : cases) {
        Show(c.table);
        const long r = RowOf(c.code);
        ASSERT_GE(r, 0) << c.code;
        EXPECT_EQ(Text(0, r), c.description) << c.code;
    }
    // The runs of the vehicle table follow VEHCOM in order.
    Show(T::VehVehicle);
    EXPECT_EQ(RowOf("VEHCOM"), 32);
    EXPECT_EQ(RowOf("DPD1"), 33);
    EXPECT_EQ(RowOf("BX1"), 39);
    EXPECT_EQ(RowOf("AX1"), 60);
    EXPECT_EQ(RowOf("AX21"), 80);
}

TEST_F(SpecificationGridTest, ValuesAreFormattedByTheirKind) {
    auto test = std::make_shared<tq::CVehicleTest>();
    auto record = std::make_shared<tq::veh::CTest>();
    record->SetClsspd(56.328);
    std::tm date{};
    date.tm_mday = 5;
    date.tm_mon = 2;
    date.tm_year = 98;
    record->SetTstdat(date);
    test->SetTest(record);
    test->SetTestNumber(7);
    auto curve = [](int number, double delt, double premax, const char* status) {
        auto c = std::make_shared<tq::veh::CInstrumentation>();
        c->SetCurno(number);
        c->SetDelt(delt);
        c->SetPremax(premax);
        c->SetDastat(status);
        c->SetInsman("MAKER");
        return c;
    };
    test->SetInstrumentation({curve(1, 99.9, 12.5, "QD"), curve(2, -0.5, -0.0004, "MN"), curve(3, 62.5, 0, "qd"),
                              curve(4, 1, 0, " QD"), curve(5, 1, 0, "NO"), curve(6, 1, 0, "CF")});
    auto point = std::make_shared<tq::veh::CIntrusion>();
    point->SetBix(12.4);
    point->SetBiy(-3.6);
    point->SetAiz(152.5);
    test->SetIntrusions({point});
    auto vehicle = std::make_shared<tq::veh::CVehicle>();
    vehicle->SetEngdsp(2.4);
    vehicle->SetVehspd(56.32);
    test->SetVehicles({vehicle});
    auto photo = std::make_shared<tq::CPhotos>();
    photo->SetTestNumber(7);
    photo->SetFilesize(0);
    test->SetPhotos({photo});
    g.SetVehicleTest(test);

    Show(T::VehTest);
    EXPECT_EQ(Text(2, RowOf("TSTNO")), "00007");
    EXPECT_EQ(Text(2, RowOf("CLSSPD")), "56.33");
    EXPECT_EQ(Text(2, RowOf("TSTDAT")), "05/MAR/1998");

    Show(T::VehInstrumentation);
    const long delt = RowOf("DELT"), premax = RowOf("PREMAX"), caldat = RowOf("CALDAT");
    EXPECT_EQ(Text(2, delt), "99");
    EXPECT_EQ(Text(4, delt), "0");
    EXPECT_EQ(Text(6, delt), "62");
    EXPECT_EQ(Text(2, premax), "12.500");
    // An unset calibration date: both cells of the curve empty.
    EXPECT_EQ(Text(2, caldat), "");
    EXPECT_EQ(Text(3, caldat), "");
    EXPECT_EQ(Text(3, RowOf("INSMAN")), "MAKER");
    // Cell colours from the exact data status, on every value cell and never the definitions.
    const ui::COLORREF expected[] = {ui::RGB(255, 255, 0), ui::RGB(240, 110, 90), ui::RGB(255, 255, 255),
                                     ui::RGB(255, 255, 255), ui::RGB(0, 225, 0), ui::RGB(240, 110, 90)};
    for (int i = 0; i < 6; ++i) {
        for (long r = 0; r < g.GetNumberRows(); ++r) EXPECT_EQ(Back(2 + 2 * i, r), expected[i]) << i << " " << r;
        EXPECT_EQ(Back(3 + 2 * i, 0), ui::RGB(255, 255, 255));
    }

    Show(T::VehIntrusion);
    EXPECT_EQ(Text(2, RowOf("BIX")), "12");
    EXPECT_EQ(Text(2, RowOf("BIY")), "-4");
    EXPECT_EQ(Text(2, RowOf("AIZ")), "152");  // 152.5 rounds to even in fixed notation

    Show(T::VehVehicle);
    EXPECT_EQ(Text(2, RowOf("ENGDSP")), "2.400");
    EXPECT_EQ(Text(2, RowOf("VEHSPD")), "56.320");

    Show(T::VehPhotos);
    EXPECT_EQ(Text(2, RowOf("FILESIZE")), "0 bytes");
    EXPECT_EQ(Text(2, RowOf("PHOTOLOADDATE")), "");
    EXPECT_EQ(Text(2, RowOf("SECURITY")), "PRIVATE");
}

TEST_F(SpecificationGridTest, NumberRowsUseTheDefaultNotation) {
    auto test = std::make_shared<tq::CBioTest>();
    test->SetTest(std::make_shared<tq::bio::CTest>());
    test->SetTestNumber(1);
    auto dummy = std::make_shared<tq::bio::CDummyOccupant>();
    dummy->SetCti(0.25);
    dummy->SetLfem(1234);
    test->SetDummyOccupant(dummy);
    auto injury = std::make_shared<tq::bio::COccupantInjury>();
    injury->SetAis90(4.5);
    test->SetInjuries({injury});
    g.SetBioTest(test);
    Show(T::BioDummyOccupant);
    EXPECT_EQ(Text(2, RowOf("CTI")), "0.25");
    EXPECT_EQ(Text(2, RowOf("LFEM")), "1234");
    Show(T::BioInjury);
    EXPECT_EQ(Text(2, RowOf("AIS90")), "4.500");
    EXPECT_EQ(g.GetNumberCols(), 4);  // one record: no column appended
}

TEST_F(SpecificationGridTest, MissingRecordsGiveTablesWithoutRowsAndEachTableStartsAfresh) {
    auto test = std::make_shared<tq::CBioTest>();
    test->SetTest(std::make_shared<tq::bio::CTest>());
    test->SetTestNumber(3);
    auto c = std::make_shared<tq::bio::CInstrumentation>();
    c->SetCurno(1);
    test->SetInstrumentation({c, c, c});
    g.SetBioTest(test);
    Show(T::BioInstrumentation);
    EXPECT_EQ(g.GetNumberCols(), 8);
    Show(T::BioTrack);
    EXPECT_EQ(g.GetNumberRows(), 0);
    EXPECT_EQ(g.GetNumberCols(), 4);
    EXPECT_EQ(Text(1, -1), "Titles");
    EXPECT_EQ(Text(2, -1), "Values");
    Show(T::BioPhotos);
    EXPECT_EQ(g.GetNumberRows(), 0);
    EXPECT_EQ(g.GetNumberCols(), 3);

    auto vehicles = std::make_shared<tq::CVehicleTest>();
    vehicles->SetTest(std::make_shared<tq::veh::CTest>());
    g.SetVehicleTest(vehicles);
    for (T table : {T::VehBarrier, T::VehVehicle, T::VehIntrusion, T::VehVideos}) {
        Show(table);
        EXPECT_EQ(g.GetNumberRows(), 0);
    }
}

// The copies of a record table, byte for byte.
TEST_F(SpecificationGridTest, RecordTableCopies) {
    auto test = std::make_shared<tq::CVehicleTest>();
    test->SetTest(std::make_shared<tq::veh::CTest>());
    test->SetTestNumber(7);
    auto barrier = std::make_shared<tq::veh::CBarrier>();
    barrier->SetBarrig("R");
    barrier->SetBarrigd("Rigid");
    barrier->SetBarshp("FLB");
    barrier->SetBarshpd("Flat \x93wall\x94");
    barrier->SetBarang(30);
    barrier->SetBardia(0);
    barrier->SetBarcom("none");
    test->SetBarrier(barrier);
    g.SetVehicleTest(test);
    Show(T::VehBarrier);

    EXPECT_EQ(Copy(tqres::ID_COPY_ALL),
              "Test Number\tTSTNO\t00007\t\n"
              "Rigid or Deformable Barrier\tBARRIG\tR\tRigid\n"
              "Barrier Shape\tBARSHP\tFLB\tFlat \xE2\x80\x9Cwall\xE2\x80\x9D\n"
              "Angle of Fixed Barrier\tBARANG\t30\t\n"
              "Diameter of Pole Barrier\tBARDIA\t0\t\n"
              "Barrier Commentary\tBARCOM\tnone\t\n");
    EXPECT_EQ(Copy(tqres::ID_COPY_TITLE_VALUES),
              "TSTNO\t00007\nBARRIG\tR\nBARSHP\tFLB\nBARANG\t30\nBARDIA\t0\nBARCOM\tnone\n");
    EXPECT_EQ(Copy(tqres::ID_COPY_ALL_PIVOT),
              "Test Number\tRigid or Deformable Barrier\tBarrier Shape\tAngle of Fixed Barrier\t"
              "Diameter of Pole Barrier\tBarrier Commentary\n"
              "TSTNO\tBARRIG\tBARSHP\tBARANG\tBARDIA\tBARCOM\n"
              "00007\tR\tFLB\t30\t0\tnone\n"
              "\tRigid\tFlat \xE2\x80\x9Cwall\xE2\x80\x9D\t\t\t\n");
    EXPECT_EQ(Copy(tqres::ID_COPY_TITLE_VALUES_PIVOT),
              "TSTNO\tBARRIG\tBARSHP\tBARANG\tBARDIA\tBARCOM\n00007\tR\tFLB\t30\t0\tnone\n");
    // Clear Copy leaves the clipboard alone.
    EXPECT_EQ(Copy(tqres::ID_CLEAR_COPY), "unchanged");
}

// A per-item table copies column 1 and the value columns; a media table every item column.
TEST_F(SpecificationGridTest, ItemAndMediaTableCopies) {
    auto test = std::make_shared<tq::CVehicleTest>();
    test->SetTest(std::make_shared<tq::veh::CTest>());
    test->SetTestNumber(12);
    auto restraint = [](int vehicle, const char* location) {
        auto r = std::make_shared<tq::veh::CRestraint>();
        r->SetVehno(vehicle);
        r->SetOccloc(location);
        r->SetOcclocd(std::string(location) + "d");
        r->SetRstno(vehicle);
        r->SetRsttyp("T");
        r->SetRsttypd("");
        r->SetRstmnt("M");
        r->SetRstmntd("");
        r->SetDeploy("D");
        r->SetDeployd("");
        r->SetRstcom("c" + std::to_string(vehicle));
        return r;
    };
    test->SetRestraints({restraint(1, "01"), restraint(2, "02"), restraint(3, "03")});
    auto photo = [](int number, int size) {
        auto p = std::make_shared<tq::CPhotos>();
        p->SetTestNumber(12);
        p->SetSequenceNo(number);
        p->SetOrigFilename("o" + std::to_string(number));
        p->SetOrigCdlabel("L");
        p->SetComments("");
        p->SetFilename("f" + std::to_string(number) + ".jpg");
        p->SetFilesize(size);
        p->SetSecurity(number == 2 ? "PUBLIC" : "PRIVATE");
        return p;
    };
    test->SetPhotos({photo(1, 10), photo(2, 20), photo(3, 30)});
    g.SetVehicleTest(test);

    Show(T::VehRestraints);
    ASSERT_EQ(g.GetNumberCols(), 8);
    EXPECT_EQ(Copy(tqres::ID_COPY_TITLE_VALUES),
              "TSTNO\t00012\t00012\t00012\n"
              "VEHNO\t1\t2\t3\n"
              "OCCLOC\t01\t02\t03\n"
              "RSTNO\t1\t2\t3\n"
              "RSTTYP\tT\tT\tT\n"
              "RSTMNT\tM\tM\tM\n"
              "DEPLOY\tD\tD\tD\n"
              "RSTCOM\tc1\tc2\tc3\n");
    EXPECT_EQ(Copy(tqres::ID_COPY_TITLE_VALUES_PIVOT),
              "TSTNO\tVEHNO\tOCCLOC\tRSTNO\tRSTTYP\tRSTMNT\tDEPLOY\tRSTCOM\n"
              "00012\t1\t01\t1\tT\tM\tD\tc1\n"
              "00012\t2\t02\t2\tT\tM\tD\tc2\n"
              "00012\t3\t03\t3\tT\tM\tD\tc3\n");
    const std::string all = Copy(tqres::ID_COPY_ALL);
    EXPECT_EQ(all.substr(0, all.find('\n') + 1),
              "Test Number\tTSTNO\t00012\t\t00012\t\t00012\t\n");
    EXPECT_NE(all.find("Occupant Location\tOCCLOC\t01\t01d\t02\t02d\t03\t03d\n"), std::string::npos);
    const std::string pivot = Copy(tqres::ID_COPY_ALL_PIVOT);
    EXPECT_EQ(std::count(pivot.begin(), pivot.end(), '\n'), 8);

    Show(T::VehPhotos);
    EXPECT_EQ(Copy(tqres::ID_COPY_TITLE_VALUES),
              "PHOTOTSTNO\t00012\t00012\t00012\n"
              "PHOTONO\t1\t2\t3\n"
              "ORIG_FILENAME\to1\to2\to3\n"
              "ORIG_CDLABEL\tL\tL\tL\n"
              "COMMENTS\t\t\t\n"
              "FILENAME\tf1.jpg\tf2.jpg\tf3.jpg\n"
              "FILESIZE\t10 bytes\t20 bytes\t30 bytes\n"
              "MIMETYPE\timage/jpeg\timage/jpeg\timage/jpeg\n"
              "SECURITY\tPRIVATE\tPUBLIC\tPRIVATE\n"
              "PHOTOLOADDATE\t\t\t\n");
    const std::string mediaPivot = Copy(tqres::ID_COPY_TITLE_VALUES_PIVOT);
    EXPECT_EQ(std::count(mediaPivot.begin(), mediaPivot.end(), '\n'), 4);
    EXPECT_EQ(mediaPivot.substr(mediaPivot.rfind('\n', mediaPivot.size() - 2) + 1),
              "00012\t3\to3\tL\t\tf3.jpg\t30 bytes\timage/jpeg\tPRIVATE\t\n");
}

TEST_F(SpecificationGridTest, CopiesOfAnEmptyGridLeaveTheClipboard) {
    g.SetBioTest(FullBioTest());
    tqres::SetupFieldColumns(g);
    for (int item : {tqres::ID_COPY_ALL, tqres::ID_COPY_TITLE_VALUES, tqres::ID_COPY_ALL_PIVOT,
                     tqres::ID_COPY_TITLE_VALUES_PIVOT})
        EXPECT_EQ(Copy(item), "unchanged") << item;
    // A command of the vehicle submenu does nothing for a biomechanics test.
    EXPECT_EQ(Copy(tqres::ID_TRACK_INFORMATION), "unchanged");
}

// The vehicle blocks: header lines of codes, then one line per record.
TEST_F(SpecificationGridTest, VehicleBlocksWithoutBarrier) {
    auto test = std::make_shared<tq::CVehicleTest>();
    auto record = std::make_shared<tq::veh::CTest>();
    record->SetTsttyp("NCAP");
    record->SetTstcfn("VTB");
    record->SetClsspd(48.3);
    record->SetImpang(0);
    record->SetOffset(-5);
    record->SetTstprf("OTH");
    record->SetTstcom("front");
    record->SetTitle("T\xE9st");
    test->SetTest(record);
    test->SetTestNumber(77);
    auto track = std::make_shared<tq::CTrack>();
    track->SetTstprf("P");
    track->SetTstref("R1");
    track->SetStatus("S");
    track->SetCotr("C");
    track->SetCotrproxy("X");
    test->SetTrack(track);
    auto channel = std::make_shared<tq::veh::CInstrumentation>();
    channel->SetCurno(4);
    channel->SetVehno(1);
    channel->SetSenloc("01");
    channel->SetSenatt("SE");
    channel->SetSentyp("AC");
    channel->SetAxis("XG");
    channel->SetXunits("SEC");
    channel->SetYunits("G");
    channel->SetDastat("QD");
    channel->SetChstat("PRIMARY");
    channel->SetInivel(13.3);
    channel->SetNfp(-10);
    channel->SetNlp(2000);
    channel->SetDelt(62.5);
    channel->SetInscom("c");
    test->SetInstrumentation({channel});
    auto occupant = std::make_shared<tq::veh::COccupant>();
    occupant->SetVehno(1);
    occupant->SetOccloc("01");
    occupant->SetOcctyp("H3");
    occupant->SetDumsiz("50");
    occupant->SetHic(512);
    occupant->SetT1(0.05);
    occupant->SetT2(0.0625);
    occupant->SetClip3m(41.2);
    occupant->SetLfem(100);
    occupant->SetRfem(200);
    occupant->SetTti(1);
    occupant->SetPelvg(2.5);
    test->SetOccupants({occupant});
    auto restraint = std::make_shared<tq::veh::CRestraint>();
    restraint->SetRstcom("belt");
    test->SetRestraints({restraint});
    auto vehicle = std::make_shared<tq::veh::CVehicle>();
    vehicle->SetMake("32");
    vehicle->SetMaked("");
    vehicle->SetModel("99");
    vehicle->SetModeld("Sedan");
    vehicle->SetYear(1998);
    vehicle->SetVehspd(56.0);
    vehicle->SetVehtwt(1500);
    vehicle->SetCrbang(0);
    vehicle->SetVehlen(4800);
    vehicle->SetVehwid(1800);
    vehicle->SetWhlbas(2700);
    vehicle->SetQuarvno("Q1");
    vehicle->SetBody("4S");
    vehicle->SetTransm("A");
    vehicle->SetVehcom("v");
    vehicle->SetVin("VIN1");
    test->SetVehicles({vehicle});
    g.SetVehicleTest(test);
    Show(T::VehTest);

    const std::string track_ = "TSTNO\tTSTPRF\tTSTREF\tSTATUS\tCOTR\tCOTRPROXY\n00077\tP\tR1\tS\tC\tX\n";
    const std::string test_ = "TSTNO\tTSTTYP\tTSTCFN\tCLSSPD\tIMPANG\tOFFSET\tTSTPRF\tTSTCOM\tTITLE\n"
                              "00077\tNCAP\tVTB\t48.300000\t0\t-5\tOTH\tfront\tT\xC3\xA9st\n";
    const std::string occupant_ = "VEHNO\tOCCLOC\tOCCTYP\tDUMSIZ\tHIC\tT1\tT2\tCLIP3M\tLFEM\tRFEM\tTTI\tPELVG\n"
                                  "1\t01\tH3\t50\t512\t0.050\t0.062\t41.200\t100\t200\t1.000\t2.500\n";
    const std::string restraint_ = "VEHNO\tOCCLOC\tRSTNO\tRSTTYP\tDEPLOY\tRSTMNT\tRSTCOM\n"
                                   "1\t01\t1\t3PT\tNA\tBP\tbelt\n";
    const std::string vehicle_ = "VEHNO\tMAKED\tMODEL\tYEAR\tVEHSPD\tVEHTWT\tCRBANG\tVEHLEN\tVEHWID\tWHLBAS\tQUARVNO\t"
                                 "BODY\tTRANSM\t\tVEHCOM\tVIN\n"
                                 "1\t32\tSedan\t1998\t56.000\t1500\t0\t4800\t1800\t2700\tQ1\t4S\tA\t\tv\tVIN1\n";
    const std::string channel_ = "CURNO\tVEHNO\tSENLOC\tSENATT\tSENTYP\tAXIS\tXUNITS\tYUNITS\tDASTAT\tCHSTAT\tINIVEL\t"
                                 "NFP\tNLP\tDELT\tINSCOM\n"
                                 "4\t1\t01\tSE\tAC\tXG\tSEC\tG\tQD\tPRIMARY\t13.300\t-10\t2000\t62\tc\n";
    EXPECT_EQ(Copy(tqres::ID_COPY_INFORMATION),
              track_ + "\n" + test_ + "\n" + "\n" + occupant_ + "\n" + restraint_ + "\n" + vehicle_ + "\n" + channel_);
    EXPECT_EQ(Copy(tqres::ID_TRACK_INFORMATION), track_);
    EXPECT_EQ(Copy(tqres::ID_TEST_INFORMATION), test_);
    EXPECT_EQ(Copy(tqres::ID_BARRIER_INFORMATION), "unchanged");
    EXPECT_EQ(Copy(tqres::ID_INSTRUMENTATION_INFORMATION), channel_);
    EXPECT_EQ(Copy(tqres::ID_OCCUPANT_INFORMATION), occupant_);
    EXPECT_EQ(Copy(tqres::ID_RESTRAINT_INFORMATION), restraint_);
    EXPECT_EQ(Copy(tqres::ID_VEHICLE_INFORMATION), vehicle_);
    // Without a tracking row "Track Information" copies nothing.
    test->SetTrack(nullptr);
    EXPECT_EQ(Copy(tqres::ID_TRACK_INFORMATION), "unchanged");
}

TEST_F(SpecificationGridTest, PopupMenuPerKind) {
    testsupport::ScriptedMenu menu;
    const auto labels = [](const grid::CUGMenu& m) {
        std::vector<std::string> out;
        for (const auto& item : m.Items()) out.push_back(item.separator ? "-" : item.text + (item.enabled ? "" : " (greyed)"));
        return out;
    };
    // No test: no menu.
    tqres::SetupFieldColumns(g);
    g.AppendRow();
    ui::testing::ProcessEvents();
    ASSERT_TRUE(testsupport::RightClickCell(g, 2, 0));
    EXPECT_TRUE(menu.shown.empty());
    EXPECT_EQ(g.GetPopupMenu()->GetCount(), 0);

    g.SetBioTest(FullBioTest());
    Show(T::BioTest);
    menu.answers = {tqres::ID_COPY_TITLE_VALUES};
    ASSERT_TRUE(testsupport::RightClickCell(g, 2, 0));
    ASSERT_EQ(menu.shown.size(), 1u);
    EXPECT_EQ(labels(menu.shown[0]), (std::vector<std::string>{"Clear Copy", "Copy All", "Copy Title / Values", "-",
                                                               "Copy All - Pivot", "Copy Title / Values - Pivot"}));
    EXPECT_EQ(desktop().clipboardText.substr(0, 12), "TSTNO\t00007\n");

    auto vehicles = std::make_shared<tq::CVehicleTest>();
    vehicles->SetTest(std::make_shared<tq::veh::CTest>());
    vehicles->SetTestNumber(1);
    vehicles->SetVehicles({std::make_shared<tq::veh::CVehicle>()});
    g.SetVehicleTest(vehicles);
    Show(T::VehTest);
    ASSERT_TRUE(testsupport::RightClickCell(g, 2, 0));
    ASSERT_EQ(menu.shown.size(), 2u);
    const auto& items = menu.shown[1].Items();
    ASSERT_EQ(items.size(), 8u);
    EXPECT_TRUE(items[6].separator);
    ASSERT_TRUE(items[7].submenu);
    EXPECT_EQ(items[7].text, "QERN Reports");
    EXPECT_EQ(labels(*items[7].submenu),
              (std::vector<std::string>{"Copy Information", "Track Information", "Test Information",
                                        "Barrier Information (greyed)", "Instrumentation Information (greyed)",
                                        "Occupant Information (greyed)", "Restraint Information (greyed)",
                                        "Vehicle Information"}));
    EXPECT_EQ(menu.shown[1].Find(tqres::ID_VEHICLE_INFORMATION)->id, tqres::ID_VEHICLE_INFORMATION);
}

TEST_F(SpecificationGridTest, HintsShowDescriptionsAndMeanings) {
    auto test = std::make_shared<tq::CVehicleTest>();
    auto record = std::make_shared<tq::veh::CTest>();
    record->SetTstprf("OTH");
    record->SetTstprfd("Other 100%");
    record->SetTsttyp("DEV");
    record->SetTsttypd("");
    test->SetTest(record);
    test->SetTestNumber(5);
    g.SetVehicleTest(test);
    Show(T::VehTest);
    const auto hint = [&](int col, long row, int section = grid::UG_GRID) {
        std::string text = "untouched";
        EXPECT_TRUE(g.OnHint(col, row, section, &text));
        return text;
    };
    EXPECT_EQ(hint(1, RowOf("TSTPRF")), "Test Performer");
    EXPECT_EQ(hint(2, RowOf("TSTPRF")), "Other 100%");
    EXPECT_EQ(hint(2, RowOf("TSTTYP")), "DEV");  // no meaning: the value itself
    EXPECT_EQ(hint(2, RowOf("TSTNO")), "00005");
    EXPECT_EQ(hint(2, -1, grid::UG_TOPHEADING), "untouched");
    // The kit shows the hint when hovering.
    ASSERT_TRUE(testsupport::HoverCell(g, 1, 1));
}

TEST_F(SpecificationGridTest, DoubleClickInAMediaColumnAsksForThatItem) {
    Owner owner;
    const auto test = FullVehicleTest();
    g.SetVehicleTest(test);
    g.SetOwner(&owner);
    Show(T::VehReports);
    ASSERT_TRUE(testsupport::DoubleClickCell(g, 3, 5));
    ui::testing::ProcessEvents();
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0].first, tqres::WM_OPEN_MEDIA_ITEM);
    EXPECT_EQ(owner.messages[0].second, static_cast<ui::WPARAM>(test->GetReports()[1]->GetSequenceNo()));

    // Nothing from the titles, the heading or a table other than a media table.
    owner.messages.clear();
    g.OnDClicked(1, 3, nullptr, nullptr, false);
    g.OnDClicked(0, 3, nullptr, nullptr, false);
    g.OnDClicked(2, -1, nullptr, nullptr, false);
    Show(T::VehInstrumentation);
    g.OnDClicked(2, 1, nullptr, nullptr, false);
    // Nor from a sequence number that is not a whole number.
    Show(T::VehPhotos);
    g.QuickSetText(2, 1, "12a");
    g.OnDClicked(2, 1, nullptr, nullptr, false);
    g.SetOwner(nullptr);
    g.OnDClicked(3, 1, nullptr, nullptr, false);
    ui::testing::ProcessEvents();
    EXPECT_TRUE(owner.messages.empty());
}

TEST_F(SpecificationGridTest, PicturesOfOneTableOfEachKind) {
    const auto bio = FullBioTest();
    const char* statuses[] = {"QD", "NO", "MN"};
    for (int i = 0; i < 3; ++i) bio->GetInstrumentation()[i]->SetDastat(statuses[i]);
    g.SetBioTest(bio);
    g.SetComTest(FullComTest());
    g.SetVehicleTest(FullVehicleTest());
    const std::pair<T, const char*> pictures[] = {{T::BioInstrumentation, "specification-grid-bio-instrumentation"},
                                                  {T::ComTest, "specification-grid-com-test"},
                                                  {T::VehVideos, "specification-grid-veh-videos"}};
    for (const auto& [table, name] : pictures) {
        Show(table);
        const std::string path = PicturePath(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(g.GetSafeHwnd()->grab().save(QString::fromStdString(path), "PNG")) << path;
    }
}

}  // namespace

}  // namespace specification_grid_uitest

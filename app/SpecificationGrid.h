// The grid of the Test Specification dialog: one table of the loaded test at a time (the table
// layouts are in SpecificationTables.h). Column 0 holds each row's field description (hidden),
// column 1 its column code; in record and per-item tables the value columns are the even ones,
// each followed by a hidden definitions column; in media tables and "Intrusion" every column from
// 2 on is an item column.
//
// It shows the description or a code's meaning as hints, asks its owner to open a photo, report or
// video on a double click in a media table (WM_OPEN_MEDIA_ITEM with the item's sequence number),
// and copies the shown table to the clipboard as tab-separated text from its popup menu; for
// vehicle tests its submenu "QERN Reports" copies fixed blocks of the test's records.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "platform/grid/UGCtrl.h"

namespace tq {
class CBioTest;
class CComTest;
class CVehicleTest;
}  // namespace tq

namespace tqres {

// Posted to the owner: wParam the sequence number of the item, lParam 0.
constexpr ui::UINT WM_OPEN_MEDIA_ITEM = 113;

// The kinds of test the grid shows.
constexpr int kBioKind = 4;
constexpr int kComKind = 16;
constexpr int kVehicleKind = 256;

// Popup menu commands.
enum SpecificationMenu : int {
    ID_CLEAR_COPY = 1000,
    ID_COPY_ALL = 1001,
    ID_COPY_TITLE_VALUES = 1002,
    ID_COPY_ALL_PIVOT = 1003,
    ID_COPY_TITLE_VALUES_PIVOT = 1004,
    ID_COPY_INFORMATION = 1020,
    ID_TRACK_INFORMATION = 1021,
    ID_TEST_INFORMATION = 1022,
    ID_BARRIER_INFORMATION = 1023,
    ID_INSTRUMENTATION_INFORMATION = 1024,
    ID_OCCUPANT_INFORMATION = 1025,
    ID_RESTRAINT_INFORMATION = 1026,
    ID_VEHICLE_INFORMATION = 1027,
};

class CSpecificationGrid : public grid::CUGCtrl {
public:
    static constexpr const char* kDefinitionsHeading = "Values Definitions";

    CSpecificationGrid();
    ~CSpecificationGrid() override;

    // The window that receives WM_OPEN_MEDIA_ITEM.
    void SetOwner(ui::CWnd* owner) { m_owner = owner; }
    ui::CWnd* GetOwner() const { return m_owner; }

    // Keep the test and set the kind (4, 16 or 256); the tests of the other kinds stay.
    void SetBioTest(const std::shared_ptr<tq::CBioTest>& test);
    void SetComTest(const std::shared_ptr<tq::CComTest>& test);
    void SetVehicleTest(const std::shared_ptr<tq::CVehicleTest>& test);
    int GetKind() const { return m_kind; }
    const std::shared_ptr<tq::CBioTest>& GetBioTest() const { return m_bioTest; }
    const std::shared_ptr<tq::CComTest>& GetComTest() const { return m_comTest; }
    const std::shared_ptr<tq::CVehicleTest>& GetVehicleTest() const { return m_vehicleTest; }

    void OnSetup() override;
    int OnHint(int col, long row, int section, std::string* text) override;
    void OnDrawFocusRect(ui::CRect* rect) override;
    void OnDClicked(int col, long row, ui::CRect* rect, ui::CPoint* point, bool processed) override;
    int OnMenuStart(int col, long row, int section) override;
    void OnMenuCommand(int col, long row, int section, int item) override;

    // The four copies of the grid's contents (UTF-8 cell texts; tab between fields, "\n" after
    // every line; nothing at all without rows).
    void CopyAll(std::ostream& out) const;
    void CopyTitleValues(std::ostream& out) const;
    void CopyAllPivot(std::ostream& out) const;
    void CopyTitleValuesPivot(std::ostream& out) const;

    // The blocks of a vehicle test's records, in the records' own bytes: a header line of column
    // codes, then one line per record; nothing when the record is missing or the list is empty.
    static void WriteTrackInfo(std::ostream& out, const tq::CVehicleTest& test);
    static void WriteTestInfo(std::ostream& out, const tq::CVehicleTest& test);
    static void WriteBarrierInfo(std::ostream& out, const tq::CVehicleTest& test);
    static void WriteInstrumentationInfo(std::ostream& out, const tq::CVehicleTest& test);
    static void WriteOccupantInfo(std::ostream& out, const tq::CVehicleTest& test);
    static void WriteRestraintInfo(std::ostream& out, const tq::CVehicleTest& test);
    static void WriteVehicleInfo(std::ostream& out, const tq::CVehicleTest& test);

private:
    bool HasTestOfKind() const;
    // Whether columns c from 2 on are all item columns (no definitions columns in the table).
    bool AllItemColumns() const;
    void CopyColumns(std::ostream& out, bool titlesAndValuesOnly) const;
    void CopyColumnsPivot(std::ostream& out, bool titlesAndValuesOnly) const;

    int m_font = -1;
    int m_kind = 0;
    ui::CWnd* m_owner = nullptr;
    std::shared_ptr<tq::CBioTest> m_bioTest;
    std::shared_ptr<tq::CComTest> m_comTest;
    std::shared_ptr<tq::CVehicleTest> m_vehicleTest;
};

}  // namespace tqres

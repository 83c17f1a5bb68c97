/*
 * Runs the dialog that shows one test's specification tables in a grid, for a biomechanics,
 * component or vehicle test. A setter stores the test and picks the kind. OnInitDialog then lays
 * out the template for that kind and shows its first test, and the spinner steps through a list of
 * tests when there are two or more. Every change of test or table ends in Refresh, which empties
 * the grid and fills it from the checked buttons. Double duty falls to m_testNumber and the
 * checked media button: together they tell OnOpenMedia which item to load when the grid posts a
 * request. The current test can also be written to an EV5 file.
 */
#include "app/Specification.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <span>

#include "agents/DataAgent.h"
#include "agents/DataAgentOtl.h"
#include "agents/Directory.h"
#include "entry/WebAgentSettings.h"
#include "platform/os/Drives.h"
#include "platform/os/ShellTarget.h"
#include "platform/ui/App.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Services.h"
#include "platform/ui/Text.h"
#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/EV5Bio.h"
#include "records/EV5Com.h"
#include "records/EV5Veh.h"
#include "records/VehicleTest.h"
#include "res/Resource.h"
#include "signal/ErrorText.h"
#include "platform/os/ReplaceFile.h"

namespace tqres {

namespace {

namespace fs = std::filesystem;
using T = SpecificationTable;

// One option button: its control, the table it shows and its tooltip.
struct Button {
    int id;
    T table;
    const char* toolTip;
};

// Each kind's buttons in the order its refresh walks them; the three media buttons come last.
constexpr Button kBioButtons[] = {
    {IDC_SPEC_BIO_TRACK, T::BioTrack, "Biomenechanics Track Specification"},
    {IDC_SPEC_BIO_TEST, T::BioTest, "Biomenechanics Test Specification"},
    {IDC_SPEC_BIO_ANTHROPOMETRIC, T::BioAnthropometric, "Biomenechanics Anthropometric Specification"},
    {IDC_SPEC_BIO_BIOLOGICAL_OCCUPANT, T::BioBiologicalOccupant, "Biomenechanics Biological Occupant Specification"},
    {IDC_SPEC_BIO_GAUGE, T::BioGauge, "Biomenechanics Chest Band Gauge Specification"},
    {IDC_SPEC_BIO_CHEST_BAND, T::BioChestBand, "Biomenechanics Chest Band Occupant Specification"},
    {IDC_SPEC_BIO_DUMMY_OCCUPANT, T::BioDummyOccupant, "Biomenechanics Dummy Occupant Specification"},
    {IDC_SPEC_BIO_INSTRUMENTATION, T::BioInstrumentation, "Biomenechanics Instrumentation Specification"},
    {IDC_SPEC_BIO_INJURY, T::BioInjury, "Biomenechanics Occupant Injury Specification"},
    {IDC_SPEC_BIO_RESTRAINT, T::BioRestraint, "Biomenechanics Restraint Specification"},
    {IDC_SPEC_BIO_RIB, T::BioRib, "Biomenechanics Rib Bending Specification"},
    {IDC_SPEC_PHOTOS, T::BioPhotos, "Biomenechanics Photos Specification"},
    {IDC_SPEC_REPORTS, T::BioReports, "Biomenechanics Report Specification"},
    {IDC_SPEC_VIDEOS, T::BioVideos, "Biomenechanics Videos Specification"},
};

constexpr Button kComButtons[] = {
    {IDC_SPEC_COM_TRACK, T::ComTrack, "Component Track Specification"},
    {IDC_SPEC_COM_TEST, T::ComTest, "Component Test Specification"},
    {IDC_SPEC_COM_COMPONENT, T::ComComponent, "Component Component Specification"},
    {IDC_SPEC_COM_CONFIGURATION, T::ComConfiguration, "Component Configuration Specification"},
    {IDC_SPEC_COM_INSTRUMENTATION, T::ComInstrumentation, "Component Instrumentation Specification"},
    {IDC_SPEC_COM_VEHICLE, T::ComVehicle, "Component Vehicle Specification"},
    {IDC_SPEC_PHOTOS, T::ComPhotos, "Component Photos Specification"},
    {IDC_SPEC_REPORTS, T::ComReports, "Component Report Specification"},
    {IDC_SPEC_VIDEOS, T::ComVideos, "Component Videos Specification"},
};

constexpr Button kVehButtons[] = {
    {IDC_SPEC_VEH_TRACK, T::VehTrack, "Vehicle Track Specification"},
    {IDC_SPEC_VEH_TEST, T::VehTest, "Vehicle Test Specification"},
    {IDC_SPEC_VEH_BARRIER, T::VehBarrier, "Vehicle Barrier Specification"},
    {IDC_SPEC_VEH_INSTRUMENTATION, T::VehInstrumentation, "Vehicle Instrumentation Specification"},
    {IDC_SPEC_VEH_INTRUSION, T::VehIntrusion, "Vehicle Intrusion Specification"},
    {IDC_SPEC_VEH_OCCUPANT, T::VehOccupant, "Vehicle Occupant Specification"},
    {IDC_SPEC_VEH_RESTRAINTS, T::VehRestraints, "Vehicle Restraint Specification"},
    {IDC_SPEC_VEH_VEHICLE, T::VehVehicle, "Vehicle Vehicle Specification"},
    {IDC_SPEC_PHOTOS, T::VehPhotos, "Vehicle Photos Specification"},
    {IDC_SPEC_REPORTS, T::VehReports, "Vehicle Report Specification"},
    {IDC_SPEC_VIDEOS, T::VehVideos, "Vehicle Videos Specification"},
};

// TableButtons() and Refresh split each button array by this count, so the photos, reports and
// videos entries must stay the last three of each array. For biomechanics, 14 entries give 11
// table buttons and 3 media buttons.
constexpr int kMediaButtonCount = 3;

// What the dialog knows of each kind.
struct KindControls {
    int group;
    int testButton;
    std::span<const Button> buttons;  // table buttons, then the media buttons
    const char* caption;
    // Leaves out the media buttons because their controls are shared by the three kinds: they are
    // wired once in the constructor and keep their place when the groups are moved.
    std::span<const Button> TableButtons() const { return buttons.first(buttons.size() - kMediaButtonCount); }
};

const KindControls kBio{IDC_SPEC_BIO_GROUP, IDC_SPEC_BIO_TEST, kBioButtons, "Biomenechanics Test Specification"};
const KindControls kCom{IDC_SPEC_COM_GROUP, IDC_SPEC_COM_TEST, kComButtons, "Component Test Specification"};
const KindControls kVeh{IDC_SPEC_VEH_GROUP, IDC_SPEC_VEH_TEST, kVehButtons, "Vehicle Test Specification"};

// Returns null for a kind no setter has chosen. SetupKind and Refresh test for that, while
// ShowTest dereferences the result directly and so may be called only with one of the three kind
// constants.
const KindControls* ControlsOf(int kind) {
    switch (kind) {
    case kBioKind: return &kBio;
    case kComKind: return &kCom;
    case kVehicleKind: return &kVeh;
    default: return nullptr;
    }
}

// Whether the test holds what a table shows: the record, or at least one entry of the list.
bool HasData(const tq::CBioTest& t, T table) {
    // ShowTest enables a button by this answer. A button added to kBioButtons needs a case here as
    // well, or the default keeps it disabled for good.
    switch (table) {
    case T::BioTrack: return t.GetTrack() != nullptr;
    case T::BioTest: return t.GetTest() != nullptr;
    case T::BioAnthropometric: return t.GetAnthropometric() != nullptr;
    case T::BioBiologicalOccupant: return t.GetBiologicalOccupant() != nullptr;
    case T::BioGauge: return !t.GetChestBandGauges().empty();
    case T::BioChestBand: return !t.GetChestBands().empty();
    case T::BioDummyOccupant: return t.GetDummyOccupant() != nullptr;
    case T::BioInstrumentation: return !t.GetInstrumentation().empty();
    case T::BioInjury: return !t.GetInjuries().empty();
    case T::BioRestraint: return !t.GetRestraints().empty();
    case T::BioRib: return !t.GetRibBendings().empty();
    case T::BioPhotos: return !t.GetPhotos().empty();
    case T::BioReports: return !t.GetReports().empty();
    case T::BioVideos: return !t.GetVideos().empty();
    default: return false;
    }
}

bool HasData(const tq::CComTest& t, T table) {
    switch (table) {
    case T::ComTrack: return t.GetTrack() != nullptr;
    case T::ComTest: return t.GetTest() != nullptr;
    case T::ComComponent: return !t.GetComponents().empty();
    case T::ComConfiguration: return !t.GetConfigurations().empty();
    case T::ComInstrumentation: return !t.GetInstrumentation().empty();
    case T::ComVehicle: return !t.GetVehicles().empty();
    case T::ComPhotos: return !t.GetPhotos().empty();
    case T::ComReports: return !t.GetReports().empty();
    case T::ComVideos: return !t.GetVideos().empty();
    default: return false;
    }
}

bool HasData(const tq::CVehicleTest& t, T table) {
    switch (table) {
    case T::VehTrack: return t.GetTrack() != nullptr;
    case T::VehTest: return t.GetTest() != nullptr;
    case T::VehBarrier: return t.GetBarrier() != nullptr;
    case T::VehInstrumentation: return !t.GetInstrumentation().empty();
    case T::VehIntrusion: return !t.GetIntrusions().empty();
    case T::VehOccupant: return !t.GetOccupants().empty();
    case T::VehRestraints: return !t.GetRestraints().empty();
    case T::VehVehicle: return !t.GetVehicles().empty();
    case T::VehPhotos: return !t.GetPhotos().empty();
    case T::VehReports: return !t.GetReports().empty();
    case T::VehVideos: return !t.GetVideos().empty();
    default: return false;
    }
}

void SetGridTest(CSpecificationGrid& grid, const std::shared_ptr<tq::CBioTest>& test) { grid.SetBioTest(test); }
void SetGridTest(CSpecificationGrid& grid, const std::shared_ptr<tq::CComTest>& test) { grid.SetComTest(test); }
void SetGridTest(CSpecificationGrid& grid, const std::shared_ptr<tq::CVehicleTest>& test) {
    grid.SetVehicleTest(test);
}

// The number of the test's test record; 0 for a test without one.
template <class Test>
int TestNumberOf(const Test& test) {
    // The 0 is meaningful later: OnOpenMedia takes a number below 1 as no test and loads nothing.
    return test.GetTest() ? test.GetTestNumber() : 0;
}

void Show(ui::CDialog& dialog, int id, bool show) {
    if (ui::CWnd* w = dialog.GetDlgItem(id)) w->ShowWindow(show ? ui::SW_SHOW : ui::SW_HIDE);
}

void Enable(ui::CDialog& dialog, int id, bool enable) {
    if (ui::CWnd* w = dialog.GetDlgItem(id)) w->EnableWindow(enable);
}

ui::CRect ClientRectOf(const ui::CDialog& dialog, int id) {
    ui::CRect rect;
    if (ui::CWnd* w = dialog.GetDlgItem(id)) {
        // The window rectangle comes in screen coordinates, while MoveWindow on a child control
        // expects the dialog's client coordinates, hence the conversion.
        w->GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
    }
    return rect;
}

void ShowKind(ui::CDialog& dialog, const KindControls& kind, bool show) {
    Show(dialog, kind.group, show);
    // The list includes the shared media buttons, so hiding any one kind hides them too. The
    // chosen kind must therefore be shown after the others have been hidden.
    for (const Button& b : kind.buttons) Show(dialog, b.id, show);
}

// The spinner over a kind's test list: two or more tests are stepped through from the first; with
// fewer the spinner and its boxes are hidden, and a single test becomes the current one.
template <class Test>
void SetupTestList(ui::CDialog& dialog, const std::vector<std::shared_ptr<Test>>& list, std::shared_ptr<Test>& current) {
    // The spinner counts from 0 and the box from 1: three tests give the range 0 to 2 and the
    // boxes 1 and 3. The first test of the list replaces whatever test a setter had stored.
    if (list.size() >= 2) {
        if (auto* spin = dynamic_cast<ui::CSpinButtonCtrl*>(dialog.GetDlgItem(IDC_SPEC_SPIN)))
            spin->SetRange(0, static_cast<int>(list.size()) - 1);
        dialog.SetDlgItemInt(IDC_SPEC_CURRENT, 1);
        dialog.SetDlgItemInt(IDC_SPEC_COUNT, static_cast<ui::UINT>(list.size()));
        current = list.front();
        return;
    }
    for (int id : {IDC_SPEC_SPIN, IDC_SPEC_CURRENT, IDC_SPEC_COUNT}) Show(dialog, id, false);
    // An empty list leaves the current test alone, so a test handed over by a setter alone is
    // still shown.
    if (list.size() == 1) current = list.front();
}

template <class Test>
bool StepTo(const std::vector<std::shared_ptr<Test>>& list, int index, std::shared_ptr<Test>& current) {
    // An index outside the list leaves the current test unchanged, and the false result tells the
    // spinner handler not to redraw or renumber.
    if (list.empty() || index < 0 || index >= static_cast<int>(list.size())) return false;
    current = list[static_cast<std::size_t>(index)];
    return true;
}

// A web address that stays where its text says: no blanks or control characters, no backslash,
// and no "." or ".." segment in its path.
bool IsPlainWebAddress(const std::string& address) {
    // Read as unsigned char, so that bytes of 0x80 and above are not negative and do not fall
    // under the 0x20 limit.
    for (const unsigned char c : address)
        if (c <= 0x20 || c == 0x7f || c == '\\') return false;
    // Relies on the address having a scheme followed by "://"; CheckMediaLocation calls
    // os::IsWebAddress first. The path begins at the first slash after the host, and an address
    // without one has no segments to check.
    const std::size_t schemeEnd = address.find("://") + 3;
    const std::size_t pathStart = address.find('/', schemeEnd);
    if (pathStart == std::string::npos) return true;
    // npos is the largest value of its type, so the minimum gives the earlier of "?" and "#", or
    // npos when neither occurs. Dots in a query or fragment are thus not taken for path segments.
    const std::size_t pathEnd = std::min(address.find('?', pathStart), address.find('#', pathStart));
    const std::string path = address.substr(pathStart, pathEnd == std::string::npos ? std::string::npos : pathEnd - pathStart);
    // Starts behind the leading slash and takes one segment per round. For "/a/%2e%2E/b" the first
    // segment is "a"; the second is decoded to ".%2E" and then to "..", which refuses the address.
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // Dots may come percent-encoded.
        std::string segment = path.substr(start, end - start);
        // Both spellings of the hex digit are searched, and `at` keeps the position of whichever
        // search succeeded. Each replacement shortens the segment by two characters, so the loop
        // ends.
        for (std::size_t at; (at = segment.find("%2e")) != std::string::npos || (at = segment.find("%2E")) != std::string::npos;)
            segment.replace(at, 3, ".");
        if (segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

// Whether `file` lies inside `folder` (both canonical).
bool IsInside(const fs::path& file, const fs::path& folder) {
    // Compares whole path components, not characters: "/m/photos2/x.jpg" is not inside
    // "/m/photos", although the text begins the same. The folder itself does not count as inside,
    // because no component of the file is left over.
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (d->empty()) continue;  // the trailing separator of a folder
        if (f == file.end() || *f != *d) return false;
    }
    return f != file.end();
}

}  // namespace

CSpecification::CSpecification(ui::CWnd* parent) : CResizeDlg(IDD_SPECIFICATION, parent) {
    for (const Button& b : kBio.TableButtons()) MapCommand(b.id, ui::BN_CLICKED, [this] { OnBioTableButton(); });
    for (const Button& b : kCom.TableButtons()) MapCommand(b.id, ui::BN_CLICKED, [this] { OnComTableButton(); });
    for (const Button& b : kVeh.TableButtons()) MapCommand(b.id, ui::BN_CLICKED, [this] { OnVehTableButton(); });
    // The media controls serve all three kinds, so they are mapped once here and OnMediaButton
    // picks the refresh by m_kind.
    for (int id : {IDC_SPEC_PHOTOS, IDC_SPEC_REPORTS, IDC_SPEC_VIDEOS})
        MapCommand(id, ui::BN_CLICKED, [this] { OnMediaButton(); });
    MapCommand(IDC_SPEC_SAVE_EV5, ui::BN_CLICKED, [this] { OnSaveEV5File(); });
    MapNotify(IDC_SPEC_SPIN, ui::UDN_DELTAPOS, [this](ui::NMHDR* info) { return OnDeltaposTestSpin(info); });
}

CSpecification::~CSpecification() = default;

void CSpecification::SetBioTest(const std::shared_ptr<tq::CBioTest>& test) {
    // The setter called last decides the kind. It has to run before the dialog is initialised,
    // since SetupKind reads m_kind only once, for the caption, the visible group and the tooltips.
    m_bioTest = test;
    m_kind = kBioKind;
}

void CSpecification::SetComTest(const std::shared_ptr<tq::CComTest>& test) {
    m_comTest = test;
    m_kind = kComKind;
}

void CSpecification::SetVehicleTest(const std::shared_ptr<tq::CVehicleTest>& test) {
    m_vehicleTest = test;
    m_kind = kVehicleKind;
}

bool CSpecification::OnInitDialog() {
    // The order matters. The groups are moved up before InitResizing cuts off the strip they stood
    // in, and the grid and the tooltip control must exist before SetupKind fills the one and adds
    // tools to the other.
    HideControls();
    MoveControls();
    InitResizing();
    m_grid.AttachGrid(this, IDC_SPEC_GRID);
    m_toolTip.Create(this, true);
    SetupKind();
    AddAnchors();
    return true;
}

void CSpecification::HideControls() {
    // Starts from a state with no kind visible; SetupKind then shows just the chosen one.
    for (const KindControls* kind : {&kBio, &kCom, &kVeh}) ShowKind(*this, *kind, false);
}

// The biomechanics and component groups take the place of the vehicle group in the top row,
// each with its own width and the vehicle group's height: the biomechanics group of the template
// is a row taller and would reach into the title of the media group below.
void CSpecification::MoveControls() {
    // Both rectangles are measured once, as the vehicle controls themselves are not moved and
    // serve as the reference for the other two kinds.
    const ui::CRect vehicleGroup = ClientRectOf(*this, IDC_SPEC_VEH_GROUP);
    const ui::CRect vehicleTrack = ClientRectOf(*this, IDC_SPEC_VEH_TRACK);
    for (const KindControls* kind : {&kBio, &kCom}) {
        if (ui::CWnd* group = GetDlgItem(kind->group)) {
            const ui::CRect r = ClientRectOf(*this, kind->group);
            group->MoveWindow(vehicleGroup.left, vehicleGroup.top, r.Width(), vehicleGroup.Height());
        }
        for (const Button& b : kind->TableButtons()) {
            ui::CWnd* button = GetDlgItem(b.id);
            if (!button) continue;
            const ui::CRect r = ClientRectOf(*this, b.id);
            // Only the top changes: each button keeps its horizontal position and size, and all of
            // them end up in the row of the vehicle track button.
            button->MoveWindow(r.left, vehicleTrack.top, r.Width(), r.Height());
        }
    }
}

// Cuts away the strip at the bottom that holds the component and biomechanics groups in the
// template; the size that remains is the dialog's initial and smallest one.
void CSpecification::InitResizing() {
    ui::CRect client;
    GetClientRect(&client);
    m_lastSizingEdge = ui::WMSZ_BOTTOMRIGHT;
    SetWindowPos(nullptr, 0, 0, client.Width(), client.Height() - 65, ui::SWP_NOMOVE | ui::SWP_NOZORDER);
    // Called after the shrinking, so that the base class starts from the reduced size and not from
    // the template's.
    CResizeDlg::OnInitDialog();
}

void CSpecification::SetupKind() {
    const KindControls* kind = ControlsOf(m_kind);
    // With no kind chosen the buttons stay hidden, and the caption and grid are left as they are.
    if (!kind) return;
    SetWindowText(kind->caption);
    ShowKind(*this, *kind, true);
    for (const Button& b : kind->buttons) m_toolTip.AddTool(GetDlgItem(b.id), b.toolTip);
    switch (m_kind) {
    case kBioKind:
        // The list has to be set up first, because it may put its first test in m_bioTest, which
        // ShowBioTest then displays. The other kinds follow the same order.
        SetupTestList(*this, m_bioTests, m_bioTest);
        ShowBioTest();
        break;
    case kComKind:
        SetupTestList(*this, m_comTests, m_comTest);
        ShowComTest();
        break;
    // Stands for the vehicle kind: ControlsOf has already turned away every other value.
    default:
        SetupTestList(*this, m_vehicleTests, m_vehicleTest);
        ShowVehTest();
        break;
    }
}

void CSpecification::AddAnchors() {
    AddControl(IDC_SPEC_GRID, Stretch, Stretch, Keep, Stretch, ExcludeFromErase);
    AddControl(ui::IDOK, Centre, Centre, Keep, Move, 0);
    AddControl(IDC_SPEC_SAVE_EV5, Keep, Move, Keep, Move, 0);
}

void CSpecification::EnableTestControls(bool enable) {
    Enable(*this, IDC_SPEC_SAVE_EV5, enable);
    m_grid.EnableWindow(enable);
}

template <class Test>
bool CSpecification::ShowTest(const std::shared_ptr<Test>& test, int kindValue) {
    const KindControls& kind = *ControlsOf(kindValue);
    // Without a test, the kind's buttons, the Save button and the grid are disabled, and no
    // refresh takes place.
    if (!test) {
        for (const Button& b : kind.buttons) Enable(*this, b.id, false);
        EnableTestControls(false);
        return false;
    }
    EnableTestControls(true);
    // Clears the choice made for the previous test, so each step of the spinner starts again at
    // the "Test" table.
    for (const Button& b : kind.buttons) CheckDlgButton(b.id, ui::BST_UNCHECKED);
    // "Test" is checked (and its table shown) even when the test has no test record.
    CheckDlgButton(kind.testButton, ui::BST_CHECKED);
    for (const Button& b : kind.buttons) Enable(*this, b.id, HasData(*test, b.table));
    SetGridTest(m_grid, test);
    m_grid.SetOwner(this);
    // Stored for OnOpenMedia, which names the test to the agent by this number. It must follow
    // each change of test, or media of the previous test would be requested.
    m_testNumber = TestNumberOf(*test);
    // Comes last because Refresh reads the checked buttons and fills the grid from the test set
    // just above.
    Refresh(kindValue);
    return true;
}

bool CSpecification::ShowBioTest() { return ShowTest(m_bioTest, kBioKind); }
bool CSpecification::ShowComTest() { return ShowTest(m_comTest, kComKind); }
bool CSpecification::ShowVehTest() { return ShowTest(m_vehicleTest, kVehicleKind); }

void CSpecification::RefreshBioTables() { Refresh(kBioKind); }
void CSpecification::RefreshComTables() { Refresh(kComKind); }
void CSpecification::RefreshVehTables() { Refresh(kVehicleKind); }

void CSpecification::Refresh(int kindValue) {
    const KindControls* kind = ControlsOf(kindValue);
    if (!kind) return;
    ui::CWaitCursor wait;
    m_grid.EnableUpdate(false);
    // The destructor turns updating back on along each way out, including the early return of the
    // vehicle branch and an exception from filling a table. Otherwise the grid could stay frozen.
    struct UpdateAgain {
        CSpecificationGrid& grid;
        ~UpdateAgain() { grid.EnableUpdate(true); }
    } updateAgain{m_grid};

    // Deletes from the end, so the indexes still to come do not shift: three rows go as 2, 1, 0.
    for (long r = m_grid.GetNumberRows(); r > 0; --r) m_grid.DeleteRow(r - 1);
    for (int c = m_grid.GetNumberCols(); c > 0; --c) m_grid.DeleteCol(c - 1);
    m_grid.LockColumns(0);

    const auto checked = [this](const Button& b) { return IsDlgButtonChecked(b.id) == ui::BST_CHECKED; };
    if (kindValue == kVehicleKind) {
        // Each table brings its own column set-up.
        for (const Button& b : kind->buttons) {
            if (!checked(b)) continue;
            if (UsesItemColumns(b.table)) SetupItemColumns(m_grid);
            else SetupFieldColumns(m_grid);
            FillTable(m_grid, b.table);
        }
        return;
    }
    // Biomechanics and component tables share one column set-up for the whole grid. A single
    // checked media button selects the item columns for all the tables filled below.
    const auto media = kind->buttons.last(kMediaButtonCount);
    if (std::any_of(media.begin(), media.end(), checked)) SetupItemColumns(m_grid);
    else SetupFieldColumns(m_grid);
    for (const Button& b : kind->buttons)
        if (checked(b)) FillTable(m_grid, b.table);
}

void CSpecification::OnMediaButton() {
    switch (m_kind) {
    case kBioKind: RefreshBioTables(); break;
    case kComKind: RefreshComTables(); break;
    case kVehicleKind: RefreshVehTables(); break;
    default: break;
    }
}

long CSpecification::OnDeltaposTestSpin(ui::NMHDR* info) {
    if (!info) return 0;
    const auto* step = reinterpret_cast<const ui::NMUPDOWN*>(info);
    // The notification arrives before the spinner moves, so the new position is the sum: at
    // position 1 with a step of 1 the index is 2 and the box will show 3. A step below the first
    // test gives -1, which StepTo rejects.
    const int index = step->iPos + step->iDelta;
    bool moved = false;
    switch (m_kind) {
    case kBioKind:
        if ((moved = StepTo(m_bioTests, index, m_bioTest))) ShowBioTest();
        break;
    case kComKind:
        if ((moved = StepTo(m_comTests, index, m_comTest))) ShowComTest();
        break;
    case kVehicleKind:
        if ((moved = StepTo(m_vehicleTests, index, m_vehicleTest))) ShowVehTest();
        break;
    default: break;
    }
    if (moved) SetDlgItemInt(IDC_SPEC_CURRENT, static_cast<ui::UINT>(index + 1));
    // Zero lets the control carry out its own change of position.
    return 0;
}

void CSpecification::OnMessage(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
    if (message == WM_OPEN_MEDIA_ITEM) {
        // A posted message has no caller to report to: its failures are shown here.
        try {
            OnOpenMedia(wParam, lParam);
        } catch (const std::exception& e) {
            MessageBox(ui::FromData(tq::ErrorText(e)), {}, ui::MB_OK | ui::MB_ICONERROR);
        }
        return;
    }
    CResizeDlg::OnMessage(message, wParam, lParam);
}

long CSpecification::OnOpenMedia(ui::WPARAM item, ui::LPARAM) {
    if (!m_agent) return 0;
    ui::CWaitCursor wait;
    // The grid posts the sequence number as a signed value.
    const auto sequence = static_cast<std::intptr_t>(item);
    // The upper limit keeps the cast to int below from changing the number. A negative value
    // posted by the grid comes back negative from the signed cast and stops here.
    if (m_testNumber < 1 || sequence < 1 || sequence > std::numeric_limits<int>::max()) return 0;
    // If more than one media button is checked, the later line wins: videos over reports over
    // photos. With none checked the kind stays 0 and nothing is loaded.
    int mediaKind = 0;
    if (IsDlgButtonChecked(IDC_SPEC_PHOTOS) == ui::BST_CHECKED) mediaKind = tq::MK_PHOTOS;
    if (IsDlgButtonChecked(IDC_SPEC_REPORTS) == ui::BST_CHECKED) mediaKind = tq::MK_REPORTS;
    if (IsDlgButtonChecked(IDC_SPEC_VIDEOS) == ui::BST_CHECKED) mediaKind = tq::MK_VIDEOS;
    if (mediaKind == 0) return 0;

    try {
        m_agent->LoadMedia(m_kind, mediaKind, m_testNumber, static_cast<int>(sequence));
    } catch (const std::exception& e) {
        MessageBox(ui::FromData(tq::ErrorText(e)), {}, ui::MB_OK | ui::MB_ICONERROR);
        return 0;
    }
    // Read only after LoadMedia has returned without an exception. An empty location ends the
    // request without a message.
    const std::string location = m_agent->GetMediaLocation();
    if (location.empty()) return 0;
    std::string target;
    const std::string refusal = CheckMediaLocation(location, mediaKind, target);
    if (!refusal.empty()) {
        MessageBox(refusal, {}, ui::MB_OK | ui::MB_ICONEXCLAMATION);
        return 0;
    }
    const ui::ShellOpenResult opened = ui::ShellOpen(target);
    if (!opened.ok) MessageBox(ui::FromData(opened.error), {}, ui::MB_OK | ui::MB_ICONEXCLAMATION);
    return 0;
}

// A media item is opened only from the web service (an address below its configured root) or from
// the test's own media folder of the signal-file store.
std::string CSpecification::CheckMediaLocation(const std::string& location, int mediaKind, std::string& target) const {
    // An empty return value means accepted, with `target` set to what may be opened. Each refusal
    // returns this text and leaves `target` untouched.
    const std::string refused = "The media item is not opened: its location is neither on the web service nor in "
                                "the test's media folder.\n" +
                                ui::FromData(location);
    if (os::IsWebAddress(location)) {
        std::string root;
        if (const ui::CWinApp* app = ui::AfxGetApp()) root = app->GetProfileString(kInstallationSection, kWebServiceRootEntry);
        if (!os::IsWebAddress(root)) return refused;
        // The closing slash makes the prefix comparison end at a segment boundary; without it a
        // root ending in "media" would also accept a location under "media2".
        if (root.back() != '/') root += '/';
        // The prefix alone is not enough: a location may begin with the root and still climb out
        // of it through "..", which IsPlainWebAddress rejects.
        if (location.compare(0, root.size(), root) != 0 || !IsPlainWebAddress(location)) return refused;
        target = location;
        return {};
    }

    // A location that is no web address is accepted only with this type of agent, because its UDS
    // root is needed to build the test's media folder.
    const auto* store = dynamic_cast<const tq::CDataAgentOtl*>(m_agent.get());
    if (!store) return refused;
    fs::path folder, file;
    try {
        tq::CDirectory directory;
        directory.SetMode(1);
        directory.SetRoot(store->GetUdsRoot());
        directory.SetDatabaseKind(m_kind);
        directory.SetTestNumber(m_testNumber);
        const std::string& media = mediaKind == tq::MK_PHOTOS    ? directory.GetPhotosPath()
                                   : mediaKind == tq::MK_REPORTS ? directory.GetReportsPath()
                                                                 : directory.GetVideosPath();
        folder = os::MapDrivePath(media);
        file = os::MapDrivePath(location);
    } catch (const std::exception&) {
        return refused;
    }
    // Links and ".." are resolved first, so that nothing leads out of the folder.
    std::error_code ec;
    // canonical reports an error for a path that does not exist, so a missing folder or file ends
    // in the refusal text.
    const fs::path realFolder = fs::canonical(folder, ec);
    if (ec) return refused;
    const fs::path realFile = fs::canonical(file, ec);
    if (ec || !fs::is_regular_file(realFile, ec) || !IsInside(realFile, realFolder)) return refused;
    // Hands back the resolved path and not the given location, so that the path opened is the very
    // one that was checked.
    target = realFile.string();
    return {};
}

void CSpecification::OnSaveEV5File() {
    // Only an existing file can be chosen, and it is replaced without a question.
    ui::CFileDialog dialog(false, "ev5", "*.ev5", ui::OFN_HIDEREADONLY | ui::OFN_FILEMUSTEXIST, kEv5Filter,
                           ui::AfxGetMainWnd());
    if (dialog.DoModal() != ui::IDOK) return;

    // The writer of the dialog's kind, streaming the whole file.
    std::function<void(std::ostream&)> write;
    // The lambda holds its own shared pointer, which keeps the test alive until writing is done.
    // If the kind has no current test, the function returns after the file dialog without writing.
    if (m_kind == kBioKind && m_bioTest) {
        write = [test = m_bioTest](std::ostream& out) {
            tq::CEV5Bio writer;
            writer.SetTest(test);
            writer.WriteToStream(out);
        };
    } else if (m_kind == kComKind && m_comTest) {
        write = [test = m_comTest](std::ostream& out) {
            tq::CEV5Com writer;
            writer.SetTest(test);
            writer.WriteToStream(out);
        };
    } else if (m_kind == kVehicleKind && m_vehicleTest) {
        write = [test = m_vehicleTest](std::ostream& out) {
            tq::CEV5Veh writer;
            writer.SetTest(test);
            writer.WriteToStream(out);
        };
    } else {
        return;
    }
    ui::CWaitCursor wait;
    // Either way the file is left as it was.
    try {
        // Calls `write` with the output stream, so exceptions thrown by the EV5 writer also arrive
        // at the handlers below.
        os::WriteTextReplacing(dialog.GetPathName(), os::LineEnds::CrLf, write);
    } catch (const os::ReplaceFileError& e) {
        // Only a failure to create the file gets the introductory sentence and the warning icon; a
        // failure at a later step shows the error's own text.
        if (e.Step() == os::ReplaceStep::Create)
            MessageBox(e.Describe("Failure to open the file."), {}, ui::MB_OK | ui::MB_ICONEXCLAMATION);
        else
            MessageBox(e.what(), {}, ui::MB_OK);
    } catch (const std::exception& e) {
        MessageBox(ui::FromData(tq::ErrorText(e)), {}, ui::MB_OK);
    }
}

}  // namespace tqres

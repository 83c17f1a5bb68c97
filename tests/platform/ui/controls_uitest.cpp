// Controls built from a template: their calls, their notifications and data exchange, and the
// kinds a layer above adds.
#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <new>

#include "platform/ui/ControlKinds.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/PropertySheet.h"
#include "tests/support/ShownText.h"
#include "tests/support/UiFixture.h"

using ui::ControlKind;

namespace controls_uitest {
using namespace ui;

namespace {

constexpr int kName = 100, kCombo = 101, kList = 102, kCheck = 103, kRadioA = 104, kRadioB = 105, kRadioC = 106,
              kGroup = 107, kPage = 108, kOther = 109, kNotes = 110;

constexpr ControlTemplate kControls[] = {
    {kName, ControlKind::Edit, 5, 5, 80, 12, "", cs::AutoHScroll},
    {kCombo, ControlKind::ComboBox, 5, 20, 80, 60, "", cs::DropDownList | cs::Sort},
    {kList, ControlKind::ComboBox, 90, 20, 80, 60, "", cs::DropDown},
    {kCheck, ControlKind::CheckBox, 5, 35, 80, 10, "Filter Data"},
    {kGroup, ControlKind::GroupBox, 90, 35, 80, 50, "Database"},
    {kRadioA, ControlKind::RadioButton, 95, 45, 60, 10, "Vehicle", cs::Group},
    {kRadioB, ControlKind::RadioButton, 95, 57, 60, 10, "Biomechanics"},
    {kRadioC, ControlKind::RadioButton, 95, 69, 60, 10, "Component"},
    {kOther, ControlKind::RadioButton, 5, 50, 60, 10, "Alone", cs::Group},
    {kPage, ControlKind::Custom, 5, 90, 160, 40, ""},
    {kNotes, ControlKind::Edit, 5, 140, 50, 14, "", cs::Multiline | cs::Border},
    {IDOK, ControlKind::PushButton, 60, 140, 50, 14, "OK", cs::Default},
};
constexpr DialogTemplate kTemplate{4998, "Controls", 180, 160, ds::Caption | ds::SysMenu,
                                   "MS Shell Dlg", 8, kControls};

// Data exchange of all kinds.
class Form : public CDialog {
public:
    Form() : CDialog(kTemplate) {}
    std::string name = "BIODB";
    int filter = BST_CHECKED;
    int database = 1;
    int combo = -1;
    std::vector<std::pair<UINT, UINT>> commands;

    bool OnInitDialog() override {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(kCombo));
        for (const char* text : {"VEHDB", "BIODB", "COMDB"}) combo->AddString(text);
        for (UINT id : {kName, kCombo, kCheck, kRadioB}) {
            for (UINT code : {EN_CHANGE, CBN_SELCHANGE, BN_CLICKED})
                MapCommand(id, code, [this, id, code] { commands.emplace_back(id, code); });
        }
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, kName, name);
        DDX_Check(dx, kCheck, filter);
        DDX_Radio(dx, kRadioA, database);
        DDX_CBIndex(dx, kCombo, combo);
    }
};

class ControlsTest : public testsupport::UiTest {};

TEST_F(ControlsTest, DataExchangeFillsTheControlsAndReadsThemBackOnOK) {
    Form form;
    desktop().ExpectDialog([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kName), "BIODB");
        EXPECT_EQ(d.IsDlgButtonChecked(kCheck), BST_CHECKED);
        EXPECT_EQ(d.GetCheckedRadioButton(kRadioA, kRadioC), kRadioB);
        form.commands.clear();  // filling the edit reported EN_CHANGE

        ui::testing::TypeText(d, kName, "COMDB");
        ui::testing::Click(d, kCheck);
        ui::testing::Click(d, kRadioC);
        ui::testing::ChooseItem(d, kCombo, 2);
        // Radio buttons of one group exclude each other; another group is apart.
        EXPECT_EQ(d.GetCheckedRadioButton(kRadioA, kRadioC), kRadioC);
        ui::testing::Click(d, kOther);
        EXPECT_EQ(d.GetCheckedRadioButton(kRadioA, kRadioC), kRadioC);
        ui::testing::Click(d, IDOK);
    });
    EXPECT_EQ(form.DoModal(), IDOK);
    EXPECT_EQ(form.name, "COMDB");
    EXPECT_EQ(form.filter, BST_UNCHECKED);
    EXPECT_EQ(form.database, 2);
    EXPECT_EQ(form.combo, 2);
    EXPECT_EQ(form.commands, (std::vector<std::pair<UINT, UINT>>{
                                 {kName, EN_CHANGE}, {kCheck, BN_CLICKED}, {kCombo, CBN_SELCHANGE}}));
}

TEST_F(ControlsTest, ComboBoxesSortFindAndCarryData) {
    Form form;
    desktop().ExpectDialog([](CDialog& d) {
        auto* sorted = static_cast<CComboBox*>(d.GetDlgItem(kCombo));
        EXPECT_EQ(sorted->GetCount(), 3);
        EXPECT_EQ(sorted->GetLBText(0), "BIODB");  // sorted on insertion
        EXPECT_EQ(sorted->GetLBText(2), "VEHDB");
        EXPECT_EQ(sorted->FindStringExact(-1, "vehdb"), 2);
        EXPECT_EQ(sorted->FindStringExact(2, "BIODB"), 0);  // searches on from the start
        EXPECT_EQ(sorted->FindStringExact(-1, "VEH"), CB_ERR);
        EXPECT_EQ(sorted->SetCurSel(7), CB_ERR);
        EXPECT_EQ(sorted->GetCurSel(), CB_ERR);
        sorted->SetItemData(1, 256);
        EXPECT_EQ(sorted->GetItemData(1), 256u);
        EXPECT_EQ(sorted->DeleteString(0), 2);
        EXPECT_EQ(sorted->GetItemData(0), 256u);

        auto* editable = static_cast<CComboBox*>(d.GetDlgItem(kList));
        editable->InsertString(-1, "12345");
        editable->InsertString(0, "00042");
        EXPECT_EQ(editable->GetLBText(0), "00042");
        editable->SetWindowText("99999");
        EXPECT_EQ(editable->GetWindowText(), "99999");
        editable->ResetContent();
        EXPECT_EQ(editable->GetCount(), 0);
        EXPECT_EQ(editable->GetWindowText(), "");
    });
    form.DoModal();
}

TEST_F(ControlsTest, ComboBoxesFindPrefixesLoseTheirSelectionToTypedTextAndNotifyOnlyTheUser) {
    Form form;
    desktop().ExpectDialog([&form](CDialog& d) {
        auto* sorted = static_cast<CComboBox*>(d.GetDlgItem(kCombo));
        sorted->ResetContent();
        for (const char* text : {"ford", "Audi", "FIAT", "bmw", "1000", "999"}) sorted->AddString(text);
        std::vector<std::string> order;
        for (int i = 0; i < sorted->GetCount(); ++i) order.push_back(sorted->GetLBText(i));
        EXPECT_EQ(order, (std::vector<std::string>{"1000", "999", "Audi", "bmw", "FIAT", "ford"}));
        EXPECT_EQ(sorted->GetCurSel(), CB_ERR);  // filling selects nothing
        EXPECT_EQ(sorted->FindString(-1, "f"), 4);
        EXPECT_EQ(sorted->FindString(4, "F"), 5);
        EXPECT_EQ(sorted->FindString(5, "f"), 4);  // wraps
        EXPECT_EQ(sorted->FindString(-1, "fo"), 5);
        EXPECT_EQ(sorted->FindString(-1, "x"), CB_ERR);
        EXPECT_EQ(sorted->SelectString(-1, "AU"), 2);
        EXPECT_EQ(sorted->SelectString(-1, "x"), CB_ERR);
        EXPECT_EQ(sorted->GetCurSel(), 2);
        EXPECT_EQ(sorted->GetWindowText(), "Audi");
        ui::testing::ChooseItem(d, kCombo, 3);

        auto* editable = static_cast<CComboBox*>(d.GetDlgItem(kList));
        editable->InsertString(-1, "500");
        editable->InsertString(-1, "123");
        editable->SetCurSel(1);
        ui::testing::TypeText(d, kList, "77");
        EXPECT_EQ(editable->GetCurSel(), CB_ERR);
        EXPECT_EQ(editable->GetWindowText(), "77");
        editable->InsertString(0, "77");  // inserting keeps the typed text
        EXPECT_EQ(editable->GetWindowText(), "77");
        EXPECT_EQ(editable->SetCurSel(2), 2);
        EXPECT_EQ(editable->GetWindowText(), "123");
        editable->ResetContent();
        ui::testing::TypeText(d, kList, "42");
        editable->InsertString(-1, "9");  // the first item of an empty box is not selected either
        EXPECT_EQ(editable->GetWindowText(), "42");
        EXPECT_EQ(editable->GetCurSel(), CB_ERR);
    });
    form.DoModal();
    // SetCurSel and SelectString sent nothing; the user's choice sent one notification.
    int changes = 0;
    for (const auto& command : form.commands) changes += command == std::pair<UINT, UINT>(kCombo, CBN_SELCHANGE);
    EXPECT_EQ(changes, 1);
}

TEST_F(ControlsTest, AChildDialogIsBuiltInsideItsParent) {
    struct Child : CDialog {
        Child() : CDialog(kTemplate) {}
        bool inited = false;
        bool OnInitDialog() override {
            inited = true;
            return CDialog::OnInitDialog();
        }
    };
    Form form;
    Child child;
    desktop().ExpectDialog([&](CDialog& d) {
        ASSERT_TRUE(child.Create(d.GetDlgItem(kPage)));
        EXPECT_TRUE(child.inited);
        EXPECT_EQ(child.GetParent(), d.GetDlgItem(kPage));
        // A plain child at the top left of its parent, not a window of its own.
        EXPECT_FALSE(child.GetSafeHwnd()->isWindow());
        EXPECT_EQ(child.GetSafeHwnd()->pos(), QPoint(0, 0));
        EXPECT_TRUE(child.GetDlgItem(kName)->IsWindowVisible());
        child.SetDlgItemText(kName, "inside");
        EXPECT_EQ(d.GetDlgItemText(kName), "BIODB");  // the parent's own control is apart
        // Enter in the child's edit presses the default button of the window it is in.
        child.GetDlgItem(kName)->SetFocus();
        ui::testing::PressEnter(d);
        EXPECT_FALSE(child.HasEnded());
    });
    EXPECT_EQ(form.DoModal(), IDOK);
}

TEST_F(ControlsTest, EnterInAnEditWithoutLineBreaksPressesTheDefaultButton) {
    // From a single-line edit (the first tab stop) and from a multi-line edit that does not take Enter.
    for (int id : {kName, kNotes}) {
        Form form;
        desktop().ExpectDialog([id](CDialog& d) {
            d.GetDlgItem(id)->SetFocus();
            ui::testing::PressEnter(d);
        });
        EXPECT_EQ(form.DoModal(), IDOK) << id;
        EXPECT_TRUE(desktop().unexpectedDialogs.empty());
    }
}

TEST_F(ControlsTest, AKindRegisteredAboveTheLayerIsBuiltAndAKindWithoutFactoryIsRefused) {
    constexpr auto kGaugeKind = ControlKind(int(ControlKind::FirstUserKind) + 1);
    constexpr auto kUnknownKind = ControlKind(int(ControlKind::FirstUserKind) + 2);
    constexpr int kGauge = 7;
    static const bool registered = RegisterControlKind(kGaugeKind, {[](ControlSite& site) -> std::unique_ptr<CWnd> {
        auto* bar = new QProgressBar(site.window);
        auto wrapper = std::make_unique<CWnd>();
        site.Place(bar, *wrapper);
        return wrapper;
    }, true});
    ASSERT_TRUE(registered);

    static constexpr ControlTemplate gaugeControls[] = {
        {kGauge, kGaugeKind, 5, 5, 80, 12, ""},
        {IDOK, ControlKind::PushButton, 60, 40, 50, 14, "OK", cs::Default},
    };
    static constexpr DialogTemplate gauge{4997, "Gauge", 120, 60, ds::Caption, "MS Shell Dlg", 8, gaugeControls};
    CDialog dialog(gauge);
    desktop().ExpectDialog([](CDialog& d) {
        CWnd* item = d.GetDlgItem(kGauge);
        ASSERT_NE(item, nullptr);
        EXPECT_NE(qobject_cast<QProgressBar*>(item->GetSafeHwnd()), nullptr);
        // Dialog units to pixels: 5, 5; 80 x 12.
        using ui::testing::PixelsX, ui::testing::PixelsY;
        EXPECT_EQ(item->GetSafeHwnd()->geometry(),
                  QRect(QPoint(PixelsX(5), PixelsY(5)), QPoint(PixelsX(85) - 1, PixelsY(17) - 1)));
        EXPECT_EQ(CWnd::GetFocus(), item);  // the kind's default made it the first tab stop
        ui::testing::Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);

    static constexpr ControlTemplate unknownControls[] = {{8, kUnknownKind, 5, 5, 80, 12, ""}};
    static constexpr DialogTemplate unknown{4996, "Unknown", 120, 60, ds::Caption, "MS Shell Dlg", 8, unknownControls};
    CDialog refused(unknown);
    EXPECT_EQ(refused.DoModal(), -1);
    EXPECT_FALSE(refused.Create(nullptr));
    EXPECT_FALSE(refused.IsWindow());
    EXPECT_TRUE(desktop().unexpectedDialogs.empty());
}

TEST_F(ControlsTest, AnUpDownAsksTheDialogBeforeEveryStepAndKeepsToItsRange) {
    constexpr int kSpin = 11, kWrapping = 12;
    static constexpr ControlTemplate controls[] = {
        {kSpin, ControlKind::UpDown, 5, 5, 23, 14, "", cs::Horizontal | cs::ArrowKeys},
        {kWrapping, ControlKind::UpDown, 5, 25, 10, 20, "", cs::Wrap},
    };
    static constexpr DialogTemplate spinner{4995, "Spin", 60, 50, ds::Caption, "MS Shell Dlg", 8, controls};
    CDialog dialog(spinner);
    std::vector<std::pair<int, int>> asked;  // (position, step) of every notification
    bool refuse = false;
    desktop().ExpectDialog([&](CDialog& d) {
        for (int id : {kSpin, kWrapping})
            d.MapNotify(id, UDN_DELTAPOS, [&](NMHDR* info) -> long {
                const auto* step = reinterpret_cast<NMUPDOWN*>(info);
                asked.emplace_back(step->iPos, step->iDelta);
                return refuse ? 1 : 0;
            });
        auto& spin = *dynamic_cast<CSpinButtonCtrl*>(d.GetDlgItem(kSpin));
        spin.SetRange(0, 2);
        // Left of the lower end: asked, and the position stays at the end.
        spin.Step(-1);
        EXPECT_EQ(spin.GetPos(), 0);
        // The right arrow and the right arrow key step up; a refusing answer keeps the position.
        QWidget* w = spin.GetSafeHwnd();
        for (auto* b : w->findChildren<QToolButton*>())
            if (b->arrowType() == Qt::RightArrow) b->click();
        EXPECT_EQ(spin.GetPos(), 1);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &right);
        EXPECT_EQ(spin.GetPos(), 2);
        spin.Step(1);
        EXPECT_EQ(spin.GetPos(), 2);
        refuse = true;
        spin.Step(-1);
        EXPECT_EQ(spin.GetPos(), 2);
        refuse = false;
        EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, -1}, {0, 1}, {1, 1}, {2, 1}, {2, -1}}));

        // With the Wrap style a step past one end goes on at the other.
        auto& wrapping = *dynamic_cast<CSpinButtonCtrl*>(d.GetDlgItem(kWrapping));
        wrapping.SetRange(0, 3);
        wrapping.Step(-1);
        EXPECT_EQ(wrapping.GetPos(), 3);
        wrapping.Step(1);
        EXPECT_EQ(wrapping.GetPos(), 0);
    });
    dialog.DoModal();
    EXPECT_TRUE(desktop().unexpectedDialogs.empty());
}

// Radio buttons form groups as dialog templates mean them: a group runs from one control with the
// Group style to the next, whatever other controls stand between its radio buttons.
TEST_F(ControlsTest, ARadioGroupEndsOnlyAtAControlWithTheGroupStyle) {
    enum : int { kA = 200, kFrame, kB, kLabel, kC, kButton, kD, kE, kF };
    static constexpr ControlTemplate kRadios[] = {
        {kA, ControlKind::RadioButton, 5, 5, 40, 10, "A"},
        {kFrame, ControlKind::GroupBox, 5, 20, 80, 30, "Between"},
        {kB, ControlKind::RadioButton, 10, 30, 40, 10, "B"},
        {kLabel, ControlKind::Static, 5, 45, 40, 8, "Text"},
        {kC, ControlKind::RadioButton, 5, 55, 40, 10, "C"},
        {kButton, ControlKind::PushButton, 5, 70, 40, 14, "Next", cs::Group},
        {kD, ControlKind::RadioButton, 5, 90, 40, 10, "D"},
        {kE, ControlKind::RadioButton, 5, 105, 40, 10, "E"},
        {kF, ControlKind::RadioButton, 5, 120, 40, 10, "F", cs::Group},
    };
    static constexpr DialogTemplate kRadioTemplate{4997, "Radios", 100, 140, ds::Caption, "MS Shell Dlg", 8, kRadios};
    CDialog dialog(kRadioTemplate);
    desktop().ExpectDialog([](CDialog& d) {
        const auto checked = [&d] {
            std::vector<int> ids;
            for (int id = kA; id <= kF; ++id)
                if (d.IsDlgButtonChecked(id) == BST_CHECKED) ids.push_back(id);
            return ids;
        };
        ui::testing::Click(d, kA);
        ui::testing::Click(d, kD);
        ui::testing::Click(d, kF);
        EXPECT_EQ(checked(), (std::vector<int>{kA, kD, kF}));
        // A, B and C are one group across the group box and the text.
        ui::testing::Click(d, kC);
        EXPECT_EQ(checked(), (std::vector<int>{kC, kD, kF}));
        ui::testing::Click(d, kB);
        EXPECT_EQ(checked(), (std::vector<int>{kB, kD, kF}));
        // The push button with the Group style began D and E's group; F began its own.
        ui::testing::Click(d, kE);
        EXPECT_EQ(checked(), (std::vector<int>{kB, kE, kF}));
    });
    dialog.DoModal();
}

// A group box is a frame: listed after its radio buttons (and so stacked above them) it still lets
// a click through to the button under it.
TEST_F(ControlsTest, AGroupBoxStackedAboveItsButtonsLetsClicksThrough) {
    enum : int { kWeb = 210, kFiles, kFrame };
    static constexpr ControlTemplate kEntry[] = {
        {kWeb, ControlKind::RadioButton, 10, 12, 60, 10, "Web", cs::Group},
        {kFiles, ControlKind::RadioButton, 75, 12, 60, 10, "Files"},
        {kFrame, ControlKind::GroupBox, 5, 2, 140, 28, "Data Entry:"},
    };
    static constexpr DialogTemplate kEntryTemplate{4996, "Entry", 150, 40, ds::Caption, "MS Shell Dlg", 8, kEntry};
    CDialog dialog(kEntryTemplate);
    desktop().ExpectDialog([](CDialog& d) {
        d.CheckRadioButton(kWeb, kFiles, kWeb);
        ui::testing::ClickControl(d, kFiles);
        EXPECT_EQ(d.GetCheckedRadioButton(kWeb, kFiles), kFiles);
        ui::testing::ClickControl(d, kWeb);
        EXPECT_EQ(d.GetCheckedRadioButton(kWeb, kFiles), kWeb);
    });
    dialog.DoModal();
}

// A group box draws a frame round its whole rectangle whose top line runs through the middle of its
// title, broken behind the title, and nothing inside: the controls a template places one text line
// below the box's top stay clear of it.
TEST_F(ControlsTest, AGroupBoxsTopLineRunsThroughTheMiddleOfItsTitle) {
    CDialog dialog(kTemplate);
    desktop().ExpectDialog([](CDialog& d) {
        ui::testing::Show(d);
        QWidget* box = d.GetDlgItem(kGroup)->GetSafeHwnd();
        auto drawn = [](const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) != 0; };
        d.GetDlgItem(kGroup)->SetWindowText("");
        const QImage plain = testsupport::InkOf(box);
        d.GetDlgItem(kGroup)->SetWindowText("Database");
        const QImage titled = testsupport::InkOf(box);
        const int w = box->width(), h = box->height();

        // The title: where the titled box draws and the plain one does not.
        QRect title;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (drawn(titled, x, y) && !drawn(plain, x, y)) title |= QRect(x, y, 1, 1);
        ASSERT_FALSE(title.isEmpty());
        ASSERT_GT(title.left(), 2);
        EXPECT_LT(title.right(), w / 2);

        // The top line: the first row the plain box draws in at its middle column.
        int line = 0;
        while (line < h && !drawn(plain, w / 2, line)) ++line;
        EXPECT_GT(line, title.top());
        EXPECT_LT(line, title.bottom());
        // The line runs from the left edge to just before the title and from just after it to the
        // right edge.
        for (int x : {1, title.left() / 2, (title.right() + w) / 2, w - 2}) EXPECT_TRUE(drawn(titled, x, line)) << x;
        for (int x : {title.left() - 1, title.right() + 1}) EXPECT_FALSE(drawn(titled, x, line)) << x;
        // The sides and the bottom line; nothing between them under the top line.
        for (int y : {line + 2, (line + h) / 2, h - 2}) {
            EXPECT_TRUE(drawn(titled, 0, y)) << y;
            EXPECT_TRUE(drawn(titled, w - 2, y)) << y;
        }
        for (int x : {1, w / 2, w - 2}) EXPECT_TRUE(drawn(titled, x, h - 2)) << x;
        for (int y = title.bottom() + 1; y < h - 2; ++y)
            for (int x = 2; x < w - 2; ++x)
                if (drawn(titled, x, y)) {
                    ADD_FAILURE() << "drawn inside at " << x << ", " << y;
                    return;
                }
    });
    dialog.DoModal();
}

// A page whose window cannot be built (a control's factory runs out of memory) while its tab
// becomes current: the code that changed the tab hears of it, a click on the tab reports it, and
// the page is built once the memory is back.
TEST_F(ControlsTest, ASheetPageThatFailsToBuildFailsItsTabChangeAndIsBuiltWhenActivatedAgain) {
    constexpr auto kFlakyKind = ControlKind(int(ControlKind::FirstUserKind) + 3);
    static bool refuse = false;
    static const bool registered = RegisterControlKind(kFlakyKind, {[](ControlSite& site) -> std::unique_ptr<CWnd> {
        if (refuse) throw std::bad_alloc();
        auto* bar = new QProgressBar(site.window);
        auto wrapper = std::make_unique<CWnd>();
        site.Place(bar, *wrapper);
        return wrapper;
    }, false});
    ASSERT_TRUE(registered);

    static constexpr ControlTemplate plainControls[] = {{8, ControlKind::Edit, 5, 5, 80, 12, ""}};
    static constexpr ControlTemplate flakyControls[] = {{9, kFlakyKind, 5, 5, 80, 12, ""}};
    static constexpr DialogTemplate hostTemplate{4995, "Host", 200, 120, ds::Caption, "MS Shell Dlg", 8, {}};
    static constexpr DialogTemplate plainTemplate{4994, "Plain", 150, 60, 0, "MS Shell Dlg", 8, plainControls};
    static constexpr DialogTemplate flakyTemplate{4993, "Flaky", 150, 60, 0, "MS Shell Dlg", 8, flakyControls};
    CDialog host(hostTemplate);
    CPropertyPage plain(plainTemplate), flaky(flakyTemplate);
    CPropertySheet sheet;
    sheet.AddPage(&plain);
    sheet.AddPage(&flaky);
    ASSERT_TRUE(host.Create(nullptr));
    ASSERT_TRUE(sheet.Create(&host));
    auto* tabs = qobject_cast<QTabWidget*>(sheet.GetSafeHwnd());
    ASSERT_NE(tabs, nullptr);
    ui::testing::Show(host);
    // Whoever else listens to the tab change still hears it when the page fails.
    std::vector<int> heard;
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [&](int index) { heard.push_back(index); });

    refuse = true;
    EXPECT_THROW(sheet.SetActivePage(1), std::bad_alloc);
    EXPECT_FALSE(flaky.IsWindow());
    EXPECT_TRUE(desktop().messages.empty());

    // Back on the first page, the user clicks the failing page's tab.
    refuse = false;
    EXPECT_TRUE(sheet.SetActivePage(0));
    refuse = true;
    ui::testing::ClickAt(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
    EXPECT_FALSE(flaky.IsWindow());
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text, "Not enough memory.");

    refuse = false;
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_TRUE(flaky.IsWindow());
    EXPECT_NE(flaky.GetDlgItem(9), nullptr);
    EXPECT_EQ(sheet.GetActivePage(), &flaky);
    EXPECT_EQ(heard, (std::vector<int>{1, 0, 1}));
    sheet.DestroyWindow();
}

}  // namespace

}  // namespace controls_uitest

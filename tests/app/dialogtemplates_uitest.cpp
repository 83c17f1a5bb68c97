// Every dialog of the program and of the user-interface layer, after its own set-up (its resizes,
// hidden and moved controls), on every page of its sheets: each visible control lies inside the
// client area, each clickable control is what the window's hit test finds at its middle, each
// caption fits its control in the dialog's font, and no group box draws its frame or its title
// over another control or another box's title.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "agents/DataAgentFile.h"
#include "app/MainFrame.h"
#include "app/ParameterDlg.h"
#include "app/Specification.h"
#include "app/TorvelApp.h"
#include "entry/AboutDlg.h"
#include "entry/BrowseForFolder.h"
#include "entry/ChangePassword.h"
#include "entry/DataSelection.h"
#include "entry/ErrorDialog.h"
#include "entry/FilterClass.h"
#include "entry/SourceSelection.h"
#include "entry/TestSelectDlg.h"
#include "platform/os/Drives.h"
#include "platform/ui/Frame.h"
#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/VehicleTest.h"
#include "reports/UDSDialog.h"
#include "res/Resource.h"
#include "signal/NSignal.h"
#include "tests/support/AnsweredEntry.h"
#include "tests/support/ShownText.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"

// After the program's headers: Qt's keyword macros would rename their "signals".
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QTabWidget>

namespace {

// A control's name in a failure: its id, and its caption where it has one.
std::string NameOf(const QWidget* w) {
    const int id = w->property("torvelId").toInt();
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
    else if (auto* box = qobject_cast<const QGroupBox*>(w)) text = box->title();
    std::string name = (id == -1 ? std::string("static") : "control " + std::to_string(id));
    if (!text.isEmpty()) name += " \"" + text.toStdString() + "\"";
    return name;
}

// The text a control shows for `text`: a mnemonic's "&" is not drawn, "&&" draws one "&".
QString Shown(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

// Buttons, boxes, edits, lists, trees and grids; of the statics, the links (they show a hand).
bool TakesClicks(const QWidget* w) {
    if (qobject_cast<const QLabel*>(w))
        return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// A deliberate exception: the dialog, the control's name and the check it is spared, with why.
struct Exception {
    const char* dialog;
    const char* control;
    const char* check;  // "inside", "hit", "caption" or "frame"
    const char* reason;
};
// Each entry says why the place or text is kept as the program has it. None is needed now.
const std::vector<Exception> kExceptions = {};

class Checker {
public:
    explicit Checker(std::string dialog) : m_dialog(std::move(dialog)) {}

    // Checks the controls in `window` as they show now, then on every page of each of its tab
    // widgets.
    void CheckWindow(QWidget* window) {
        ui::testing::ProcessEvents();
        CheckShown(window);
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            ShowPageHolding(tabs);
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                ui::testing::ProcessEvents();
                CheckShown(window);
            }
        }
    }

private:
    // Makes the tab widgets around `w` show the page that holds it.
    static void ShowPageHolding(QWidget* w) {
        std::vector<std::pair<QTabWidget*, QWidget*>> around;
        for (QWidget* child = w; child && !child->isWindow(); child = child->parentWidget()) {
            auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget());
            auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
            if (tabs) around.emplace_back(tabs, child);
        }
        for (auto it = around.rbegin(); it != around.rend(); ++it) it->first->setCurrentWidget(it->second);
        ui::testing::ProcessEvents();
    }

    void Fail(const QWidget* w, const char* check, const std::string& what) {
        const std::string control = NameOf(w);
        for (const Exception& e : kExceptions)
            if (m_dialog == e.dialog && control == e.control && std::string(check) == e.check) return;
        const std::string message = m_dialog + ": " + control + " " + what;
        if (m_reported.insert(message).second) ADD_FAILURE() << message;
    }

    void CheckShown(QWidget* root) {
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!w->property("torvelId").isValid() || !w->isVisible()) continue;
            CheckInside(w);
            CheckHit(root->window(), w);
            CheckCaption(w);
            if (auto* box = qobject_cast<QGroupBox*>(w)) CheckFrame(box);
        }
    }

    // Where a group box draws its title: the pixels it draws above the top of its frame's left
    // line, in the box's coordinates (empty without a title).
    static QRect TitleOf(QGroupBox* box) {
        const QImage ink = testsupport::InkOf(box);
        int top = 0;
        while (top < ink.height() && qAlpha(ink.pixel(0, top)) == 0) ++top;
        QRect title;
        for (int y = 0; y < top; ++y)
            for (int x = 0; x < ink.width(); ++x)
                if (qAlpha(ink.pixel(x, y)) != 0) title |= QRect(x, y, 1, 1);
        return title;
    }

    // No pixel that a group box draws lies inside the rectangle of another visible control beside
    // it, nor on another group box's title (the frames of two boxes may share an edge).
    void CheckFrame(QGroupBox* box) {
        const QImage ink = testsupport::InkOf(box);
        for (QObject* o : box->parentWidget()->children()) {
            auto* other = qobject_cast<QWidget*>(o);
            if (!other || other == box || !other->isVisible() || !other->property("torvelId").isValid())
                continue;
            auto* otherBox = qobject_cast<QGroupBox*>(other);
            const QRect under = (otherBox ? TitleOf(otherBox).translated(other->pos()) : other->geometry())
                                    .translated(-box->pos()) &
                                ink.rect();
            const std::string what = otherBox ? "the title of " + NameOf(other) : NameOf(other);
            [&] {
                for (int y = under.top(); y <= under.bottom(); ++y)
                    for (int x = under.left(); x <= under.right(); ++x)
                        if (qAlpha(ink.pixel(x, y)) != 0) {
                            Fail(box, "frame",
                                 "draws over " + what + " at " + std::to_string(x) + ", " +
                                     std::to_string(y) + " of the box");
                            return;
                        }
            }();
        }
    }

    // Inside the client area of every window around it, up to the top-level one.
    void CheckInside(const QWidget* w) {
        for (const QWidget* around = w->parentWidget(); around; around = around->parentWidget()) {
            const QRect r(w->mapTo(around, QPoint(0, 0)), w->size());
            if (!around->rect().contains(r)) {
                Fail(w, "inside", "reaches out of its window (" + std::to_string(r.right()) + ", " +
                                      std::to_string(r.bottom()) + " in " + std::to_string(around->width()) +
                                      " x " + std::to_string(around->height()) + ")");
                return;
            }
            if (around->isWindow()) return;
        }
    }

    void CheckHit(QWidget* window, QWidget* w) {
        if (!w->isEnabled() || !TakesClicks(w)) return;
        QWidget* hit = window->childAt(w->mapTo(window, w->rect().center()));
        if (hit != w && !w->isAncestorOf(hit))
            Fail(w, "hit", "is covered at its middle by " + (hit ? NameOf(hit) + " (" + hit->metaObject()->className() + ")"
                                                                   : std::string("nothing")));
    }

    // Where, from the left of `w`, a visible control stacked above it covers it (its width when
    // none does): a caption ends there.
    static int UncoveredWidth(const QWidget* w) {
        int width = w->width();
        bool above = false;
        for (const QObject* o : w->parentWidget()->children()) {
            if (o == w) above = true;
            auto* sibling = qobject_cast<const QWidget*>(o);
            if (!above || !sibling || sibling == w || !sibling->isVisible() || qobject_cast<const QGroupBox*>(o))
                continue;
            if (sibling->geometry().intersects(w->geometry()) && sibling->x() > w->x())
                width = std::min(width, sibling->x() - w->x());
        }
        return width;
    }

    void CheckCaption(QWidget* w) {
        const QFontMetrics metrics(w->font());
        auto tooWide = [&](const QString& text, int room) {
            const int advance = metrics.horizontalAdvance(text);
            if (advance > room)
                Fail(w, "caption", "shows its caption in " + std::to_string(advance) + " px of " +
                                       std::to_string(room) + " px");
        };
        const int uncovered = UncoveredWidth(w);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || !label->pixmap().isNull()) return;
            const QString text = label->buddy() ? Shown(label->text()) : label->text();
            QRect room = label->contentsRect();
            room.setRight(std::min(room.right(), uncovered - 1));
            const QRect need = metrics.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text);
            // A word longer than the width is no wrap.
            int widest = 0;
            for (const QString& word : text.split(QLatin1Char(' ')))
                widest = std::max(widest, metrics.horizontalAdvance(word));
            if (need.height() > room.height() || widest > room.width())
                Fail(w, "caption", "wraps its caption into " + std::to_string(need.width()) + " x " +
                                       std::to_string(need.height()) + " px of " + std::to_string(room.width()) +
                                       " x " + std::to_string(room.height()) + " px");
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            // The title keeps as much room at its right as the box gives it at its left: where it
            // begins is the leftmost pixel drawn above the frame's left line.
            const QRect title = TitleOf(box);
            if (!box->title().isEmpty() && title.isEmpty())
                Fail(w, "caption", "shows no caption");
            else
                tooWide(Shown(box->title()),
                        box->width() -
                            2 * std::min(title.isEmpty() ? box->width() : title.left(), box->width() / 2));
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* button = static_cast<QAbstractButton*>(w);
            QStyleOptionButton option;
            option.initFrom(button);
            const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
            const int indicator =
                w->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &option, w) +
                w->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, &option, w);
            tooWide(Shown(button->text()), uncovered - indicator);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            tooWide(Shown(button->text()), uncovered);
        }
    }

    std::string m_dialog;
    std::set<std::string> m_reported;
};

class DialogTemplatesTest : public testsupport::UiTest {
protected:
    // Runs `dialog`; `act` may act on it first (as the user would), then every check runs.
    void Check(const std::string& name, ui::CDialog& dialog,
               const std::function<void(ui::CDialog&)>& act = {}) {
        desktop().ExpectDialog(
            [name, act](ui::CDialog& d) {
                if (act) act(d);
                ui::testing::Show(d);
                Checker(name).CheckWindow(d.GetSafeHwnd()->window());
            },
            dialog.GetTemplateId());
        dialog.DoModal();
        EXPECT_TRUE(desktop().unexpectedDialogs.empty()) << name;
    }
};

std::shared_ptr<tq::CNSignal> Channel(int cfc, double prefilter) {
    auto channel = std::make_shared<tq::CNSignal>();
    channel->SetCfc(cfc);
    channel->SetPrefil(prefilter);
    channel->SetFileName("10001V01.001");
    return channel;
}

TEST_F(DialogTemplatesTest, EntryAndSelectionDialogs) {
    // In the house (the marker in the working directory, the store on drive Q), outside it (no
    // marker) and with no working directory at all, each with the local source chosen as well.
    testsupport::TempDir tmp;
    tmp.write(std::string("work/") + tqres::kInstallationMarker, "");
    tmp.write("drive-Q/uds/IamQUARVtqDriverIdentifier", "");
    const os::ScopedDriveTable drives(os::DriveTable{{'Q', tmp.dir() + "drive-Q"}});
    const std::pair<std::string, std::string> installations[] = {
        {"Entry Selection, in the house", tmp.dir() + "work/"},
        {"Entry Selection", tmp.dir()},
        {"Entry Selection, no working directory", ""},
    };
    for (const auto& [name, directory] : installations) {
        env.system.workingDirectory = directory;
        tqres::CSourceSelection first;
        // Only in the house does the dialog offer the database.
        const bool inHouse = name.find("in the house") != std::string::npos;
        Check(name, first, [inHouse](ui::CDialog& d) {
            EXPECT_EQ(d.GetDlgItem(IDC_SOURCE_DATABASE)->IsWindowVisible(), inHouse);
        });
        tqres::CSourceSelection files;
        Check(name + ", local files", files, [](ui::CDialog& d) { ui::testing::Click(d, IDC_SOURCE_FILES); });
    }
    {
        tqres::CDataSelection dialog([] {
            return std::make_unique<testsupport::AnsweredEntry>(std::make_shared<tq::CDataAgentFile>(), tqres::SS_WEB);
        });
        Check("Data Selection", dialog);
    }
    {
        CDAVehTNDlg dialog;
        Check("Vehicle: Select Test", dialog);
    }
    {
        CDAComTNDlg dialog;
        Check("Component: Select Test", dialog);
    }
    {
        CDABioTNDlg dialog;
        Check("Biomechanics: Select Test", dialog);
    }
    {
        CChangePassword dialog;
        Check("Change Password", dialog);
    }
    {
        tqres::CFilterClass dialog;
        dialog.HideCutoffOption();
        desktop().ExpectDialog([&](ui::CDialog& d) {
            ui::testing::Show(d);
            Checker("Select Filter Class").CheckWindow(d.GetSafeHwnd());
        });
        dialog.DoModal({Channel(600, 1650.0)}, 0);
        tqres::CFilterClass withCutoff;
        desktop().ExpectDialog([&](ui::CDialog& d) {
            ui::testing::Show(d);
            Checker("Select Filter Class with the cutoff").CheckWindow(d.GetSafeHwnd());
        });
        withCutoff.DoModal({Channel(1001, 0.0)}, 1);
    }
    {
        CDestination destination;
        destination.SetTitle("New UDS Files");
        destination.SetFlags(ui::BIF_RETURNONLYFSDIRS | ui::BIF_STATUSTEXT);
        desktop().ExpectDialog([](ui::CDialog& d) {
            ui::testing::Show(d);
            Checker("Browse For Folder").CheckWindow(d.GetSafeHwnd());
        });
        destination.SelectFolder();
    }
}

TEST_F(DialogTemplatesTest, ProgramDialogs) {
    {
        tqres::CErrorDialog dialog;
        dialog.SetMessages({"First message", "Second message"});
        Check("Error and Warning Messages", dialog);
    }
    {
        CTQAboutDlg dialog;
        Check("About", dialog);
    }
    {
        CParameterDlg dialog;
        Check("Torvel Parameters", dialog);
    }
    {
        tqres::CSpecification dialog;
        dialog.SetVehicleTest(std::make_shared<tq::CVehicleTest>());
        Check("Test Specification, vehicle", dialog);
    }
    {
        tqres::CSpecification dialog;
        dialog.SetBioTest(std::make_shared<tq::CBioTest>());
        Check("Test Specification, biomechanics", dialog);
    }
    {
        tqres::CSpecification dialog;
        dialog.SetComTest(std::make_shared<tq::CComTest>());
        Check("Test Specification, component", dialog);
    }
    {
        tqres::CUDSDialog dialog;
        dialog.SetSignals({Channel(1000, 0.0), Channel(1000, 0.0)});
        Check("UDS File Specification", dialog);
    }
}

TEST_F(DialogTemplatesTest, MainWindowsDialogBar) {
    auto torvel = std::make_unique<CTorvelApp>();
    ASSERT_TRUE(torvel->InitInstance());
    ui::testing::ProcessEvents();
    ASSERT_NE(torvel->GetMainFrame(), nullptr);
    ui::CDialogBar& bar = torvel->GetMainFrame()->GetDialogBar();
    bar.GetSafeHwnd()->window()->show();
    Checker("Main window's dialog bar").CheckWindow(bar.GetSafeHwnd());
    EXPECT_EQ(torvel->ExitInstance(), 0);
}

}  // namespace

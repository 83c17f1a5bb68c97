// Static texts and group boxes: their "&" marks, their window text, and where their mnemonic key
// moves the focus.
#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "tests/support/UiFixture.h"

using ui::testing::ShowsAsPlain;

namespace statics_uitest {
using namespace ui;

namespace {

constexpr int kLabel = 200, kNote = 201, kOff = 202, kPassword = 203, kLiteral = 204, kGroup = 205, kCheck = 206;

// The order of the rows is part of the test: a mnemonic moves the focus to the next tab stop after
// its own control. From kLabel the search passes kNote and the disabled kOff and ends at
// kPassword; from kGroup it ends at once at kCheck. A new row between them can change both
// results.
constexpr ControlTemplate kControls[] = {
    {kLabel, ControlKind::Static, 5, 5, 80, 10, "&Password:", cs::Right},
    {kNote, ControlKind::Static, 5, 17, 80, 10, "(not a tab stop)"},
    {kOff, ControlKind::Edit, 5, 29, 80, 12, "", cs::Disabled},
    {kPassword, ControlKind::Edit, 5, 43, 80, 12, "secret", cs::Password},
    {kLiteral, ControlKind::Static, 5, 57, 80, 10, "&Literal", cs::NoPrefix},
    {kGroup, ControlKind::GroupBox, 90, 5, 80, 40, "&Kind"},
    {kCheck, ControlKind::CheckBox, 95, 17, 60, 10, "Filter"},
    {IDOK, ControlKind::PushButton, 95, 57, 50, 14, "OK", cs::Default},
};
constexpr DialogTemplate kTemplate{4997, "Statics", 180, 80, ds::Caption | ds::SysMenu, "MS Shell Dlg", 8,
                                   kControls};

// What the desktop sends a control whose mnemonic key was pressed.
void PressMnemonic(CDialog& d, int id) {
    // The key sequence is empty, so the event doesn't say which letter was pressed; the id alone
    // picks the control that answers.
    QShortcutEvent shortcut(QKeySequence(), 0);
    // sendEvent delivers before it returns, so a caller can check the focus on its next line, and
    // the event can live on the stack.
    QCoreApplication::sendEvent(d.GetDlgItem(id)->GetSafeHwnd(), &shortcut);
}

struct Statics : CDialog {
    Statics() : CDialog(kTemplate) {}
};

class StaticsTest : public testsupport::UiTest {};

TEST_F(StaticsTest, AmpersandsMarkTheMnemonicUnlessTheStaticHasNoPrefixAndTheWindowTextStaysAsSet) {
    struct Case {
        int id;
        const char* text;
        const char* shown;
    };
    // In "Save && &Close" the doubled mark shows as one "&" and the single one vanishes. The "&"
    // that ends "Trailing &" vanishes too, but the space before it stays. "IP5 && EV5" is given to
    // both statics, so only cs::NoPrefix accounts for the different results.
    const Case cases[] = {
        {kLabel, "&Password:", "Password:"},
        {kLabel, "IP5 && EV5", "IP5 & EV5"},
        {kLabel, "Save && &Close", "Save & Close"},
        {kLabel, "Trailing &", "Trailing "},
        {kLabel, "No mark", "No mark"},
        {kLiteral, "&Literal", "&Literal"},
        {kLiteral, "IP5 && EV5", "IP5 && EV5"},
    };
    Statics dialog;
    // Set before DoModal, because the lambda needs the open dialog's controls.
    desktop().ExpectDialog([&](CDialog& d) {
        // The template's text.
        EXPECT_EQ(d.GetDlgItemText(kLabel), "&Password:");
        EXPECT_TRUE(ShowsAsPlain(d, kLabel, "Password:"));
        EXPECT_TRUE(ShowsAsPlain(d, kLiteral, "&Literal"));
        // Texts set later.
        for (const Case& c : cases) {
            d.SetDlgItemText(c.id, c.text);
            // Reads back the raw text, marks included, whatever is shown.
            EXPECT_EQ(d.GetDlgItemText(c.id), c.text);
            EXPECT_TRUE(ShowsAsPlain(d, c.id, c.shown)) << c.text;
        }
    });
    dialog.DoModal();
}

TEST_F(StaticsTest, TheMnemonicOfAStaticOrGroupBoxMovesTheFocusToTheNextTabStop) {
    Statics dialog;
    desktop().ExpectDialog([&](CDialog& d) {
        // Starts away from the password edit, so that finding the focus there proves that the
        // mnemonic moved it.
        d.GetDlgItem(IDOK)->SetFocus();
        // Past the static that is no tab stop and the disabled edit; the edit's text is selected.
        PressMnemonic(d, kLabel);
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(kPassword));
        // selectedText gives the stored characters even where the edit shows masks.
        EXPECT_EQ(qobject_cast<QLineEdit*>(d.GetDlgItem(kPassword)->GetSafeHwnd())->selectedText(), "secret");

        PressMnemonic(d, kGroup);
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(kCheck));

        // A static without prefixes has no mnemonic.
        PressMnemonic(d, kLiteral);
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(kCheck));
    });
    dialog.DoModal();
}

}  // namespace

}  // namespace statics_uitest

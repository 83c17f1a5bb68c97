// Edits: CEdit and the factory of single-line and multi-line edits.
#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>

#include <algorithm>

#include "platform/ui/ControlKinds.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Detail.h"

namespace ui {

using detail::Q;

// A CEdit stands on a QLineEdit or a QPlainTextEdit, so at most one of the two casts succeeds.
// Without a widget nothing happens.
void CEdit::SetReadOnly(bool readOnly) {
    if (auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd())) line->setReadOnly(readOnly);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(GetSafeHwnd())) plain->setReadOnly(readOnly);
}

bool CEdit::IsReadOnly() const {
    if (auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd())) return line->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(GetSafeHwnd())) return plain->isReadOnly();
    return false;
}

// A negative `start` removes the selection, and a negative `end` means the end of the text, so (0,
// -1) selects everything. Values past the end are cut to it in both kinds of edit.
void CEdit::SetSel(int start, int end) {
    if (auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd())) {
        const int size = int(line->text().size());
        if (start < 0) {
            line->deselect();
            return;
        }
        const int e = end < 0 || end > size ? size : end;
        // Qt wants a start and a length. In a text of 5 characters, (2, 9) gives start 2 and
        // length 3, and (9, -1) gives start 5 and length 0, just a caret at the end. An `end`
        // before `start` gives a negative length, which selects to the left.
        line->setSelection(std::min(start, size), e - std::min(start, size));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetSafeHwnd())) {
        QTextCursor cursor = plain->textCursor();
        if (start < 0) {
            cursor.clearSelection();
        } else {
            // characterCount() includes the closing paragraph mark, so the last valid position is
            // one less: "ab\ncd" counts 6 and ends at position 5, an empty document counts 1 and
            // ends at 0. This call moves the anchor too; the next one keeps it and so spans the
            // selection.
            cursor.setPosition(std::min(start, plain->document()->characterCount() - 1));
            if (end < 0)
                cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            else
                cursor.setPosition(std::min(end, plain->document()->characterCount() - 1),
                                   QTextCursor::KeepAnchor);
        }
        // As on Windows, selecting does not scroll the box.
        const int v = plain->verticalScrollBar()->value(), h = plain->horizontalScrollBar()->value();
        // textCursor() gave a copy, so the selection takes effect only here. This call also
        // scrolls to make the cursor visible, which is why the bar positions are read before it
        // and restored after it.
        plain->setTextCursor(cursor);
        plain->verticalScrollBar()->setValue(v);
        plain->horizontalScrollBar()->setValue(h);
    }
}

void CEdit::LimitText(int maxChars) {
    // Zero or less goes back to QLineEdit's own default of 32767. Text already longer than the new
    // limit is cut. A multi-line edit is left unlimited.
    if (auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd())) line->setMaxLength(maxChars > 0 ? maxChars : 32767);
}

int CEdit::GetLineCount() const {
    // Blocks are separated by line breaks in the text: a long line wrapped on screen counts once,
    // and an empty edit has one block.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(GetSafeHwnd())) return plain->document()->blockCount();
    return GetSafeHwnd() ? 1 : 0;
}

void CEdit::ReplaceSel(const std::string& text) {
    // insert() replaces the selected text, or inserts at the cursor when nothing is selected;
    // insertPlainText does the same below. Both work on a read-only edit too, as that bars only
    // the user.
    if (auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd())) line->insert(Q(text));
    if (auto* plain = qobject_cast<QPlainTextEdit*>(GetSafeHwnd())) {
        QString t = Q(text);
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        plain->insertPlainText(t);
    }
}

// --- factory

namespace {

// Enter in a multi-line edit: with "Enter inserts a line break" the edit takes the key (a read-only
// one swallows it), without it the key goes to the dialog and presses its default button.
class EnterKeyFilter : public QObject {
public:
    // The filter is a child of the edit and is deleted with it, so `m_edit` stays valid for the
    // filter's whole life.
    EnterKeyFilter(QPlainTextEdit* edit, QWidget* dialog, bool wantReturn)
        : QObject(edit), m_edit(edit), m_dialog(dialog), m_wantReturn(wantReturn) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_edit || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // The Enter key of the number pad carries KeypadModifier and counts as plain Enter. With
        // Shift, Ctrl or Alt the key is left to the edit.
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return false;
        // True stops the key, false lets the edit insert its line break. A read-only edit would
        // ignore the key, and Qt would then offer it to the parent, where it could press the
        // default button.
        if (m_wantReturn) return m_edit->isReadOnly();
        // sendEvent delivers at once and takes no ownership, so the copy can live on the stack.
        // Answering true afterwards keeps the original from adding a line break as well.
        QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(m_dialog->window(), &copy);
        return true;
    }

private:
    QPlainTextEdit* m_edit;
    QWidget* m_dialog;
    bool m_wantReturn;
};

QWidget* NewMultiline(ControlSite& site) {
    const unsigned style = site.control.style;
    auto* edit = new QPlainTextEdit(site.window);
    edit->setReadOnly(style & cs::ReadOnly);
    edit->setVerticalScrollBarPolicy((style & cs::VScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy((style & cs::HScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // AutoHScroll keeps each line whole and scrolls sideways; without it lines wrap at the width
    // of the edit.
    edit->setLineWrapMode((style & cs::AutoHScroll) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control instead of entering a tab character.
    edit->setTabChangesFocus(true);
    edit->installEventFilter(new EnterKeyFilter(edit, site.window, (style & cs::WantReturn) != 0));
    if (!(style & cs::Border)) edit->setFrameStyle(QFrame::NoFrame);
    QObject::connect(edit, &QPlainTextEdit::textChanged, site.window, site.Command(EN_CHANGE));
    return edit;
}

QWidget* NewLine(ControlSite& site) {
    const unsigned style = site.control.style;
    auto* edit = new QLineEdit(site.window);
    edit->setReadOnly(style & cs::ReadOnly);
    edit->setAlignment(detail::HorizontalAlignment(style));
    if (style & cs::Password) edit->setEchoMode(QLineEdit::Password);
    if (!(style & cs::Border)) edit->setFrame(false);
    edit->setText(detail::TextOf(site.control));
    // Connected after setText, so the template's text raises no EN_CHANGE. Unlike textEdited,
    // textChanged also reports changes made by code, such as ReplaceSel.
    QObject::connect(edit, &QLineEdit::textChanged, site.window, site.Command(EN_CHANGE));
    return edit;
}

std::unique_ptr<CWnd> CreateEdit(ControlSite& site) {
    // Both kinds get the same CEdit wrapper, whose methods find out from the widget which one they
    // have.
    QWidget* edit = (site.control.style & cs::Multiline) ? NewMultiline(site) : NewLine(site);
    auto wrapper = std::make_unique<CEdit>();
    site.Place(edit, *wrapper);
    return wrapper;
}

const bool kEditRegistered = RegisterControlKind(ControlKind::Edit, {CreateEdit, true});
}  // namespace

}  // namespace ui

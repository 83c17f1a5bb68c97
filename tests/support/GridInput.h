// Acting on a grid as the user would (the grid must be shown): clicks, double clicks, right
// clicks, hovering and keys at a cell, and a popup-menu runner that answers as scripted.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <functional>
#include <string>
#include <vector>

#include "platform/grid/UGCtrl.h"
#include "tests/support/Testing.h"

namespace testsupport {

// The widget under the middle of cell (col, row) and the point there in its coordinates.
inline QWidget* WidgetAtCell(grid::CUGCtrl& g, int col, long row, QPoint* local) {
    ui::CRect r;
    if (g.GetCellRect(col, row, &r) != grid::UG_SUCCESS) return nullptr;
    QWidget* frame = g.GetSafeHwnd();
    const QPoint p((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QWidget* w = frame->childAt(p);
    if (!w) return nullptr;
    *local = w->mapFrom(frame, p);
    return w;
}

// Clicks go through the top-level window's hit test, as a mouse's do.
inline bool ClickCell(grid::CUGCtrl& g, int col, long row) {
    QPoint local;
    QWidget* w = WidgetAtCell(g, col, row, &local);
    if (!w) return false;
    ui::testing::ClickAt(w, local);
    return true;
}

inline bool DoubleClickCell(grid::CUGCtrl& g, int col, long row) {
    QPoint local;
    QWidget* w = WidgetAtCell(g, col, row, &local);
    if (!w) return false;
    ui::testing::DoubleClickAt(w, local);
    return true;
}

inline bool RightClickCell(grid::CUGCtrl& g, int col, long row) {
    QPoint local;
    QWidget* w = WidgetAtCell(g, col, row, &local);
    if (!w) return false;
    QContextMenuEvent e(QContextMenuEvent::Mouse, local, w->mapToGlobal(local));
    QCoreApplication::sendEvent(w, &e);
    return true;
}

inline bool HoverCell(grid::CUGCtrl& g, int col, long row) {
    QPoint local;
    QWidget* w = WidgetAtCell(g, col, row, &local);
    if (!w) return false;
    QHelpEvent e(QEvent::ToolTip, local, w->mapToGlobal(local));
    QCoreApplication::sendEvent(w, &e);
    return true;
}

// A key pressed in the widget that has the focus (an open editor) or else in the grid's view.
inline void PressKey(grid::CUGCtrl& g, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = nullptr;
    for (QLineEdit* edit : g.GetSafeHwnd()->findChildren<QLineEdit*>())
        if (edit->isVisible()) target = edit;
    if (!target) target = g.GetSafeHwnd()->childAt(5, 5);
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &release);
}

// Records every menu it is asked to show and answers the scripted item ids in order (0: none).
class ScriptedMenu : public grid::MenuRunner {
public:
    ScriptedMenu() : m_previous(grid::SetMenuRunner(this)) {}
    ~ScriptedMenu() override { grid::SetMenuRunner(m_previous); }
    ScriptedMenu(const ScriptedMenu&) = delete;
    ScriptedMenu& operator=(const ScriptedMenu&) = delete;

    std::vector<int> answers;
    std::vector<grid::CUGMenu> shown;

    int Run(const grid::CUGMenu& menu, ui::CWnd&, ui::CPoint) override {
        shown.push_back(menu);
        if (answers.empty()) return 0;
        const int id = answers.front();
        answers.erase(answers.begin());
        return id;
    }

private:
    grid::MenuRunner* m_previous;
};

}  // namespace testsupport

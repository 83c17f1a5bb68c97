// Inside the layer: the link between a CWnd and its widget, and text conversions. Includes Qt; only
// the layer's own sources include it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QMargins>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <cmath>
#include <string>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Wnd.h"

namespace ui {
class CDialog;
}

namespace ui::detail {

inline QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
inline std::string S(const QString& text) { return text.toUtf8().toStdString(); }

// The font of a dialog: the stand-in of the template's face at its point size (96 dots per inch).
QFont DialogFont(const DialogTemplate& t);

// Pixels of dialog units, from the base units of the dialog font as dialog templates mean them: a
// horizontal unit is a quarter of the font's average character width (over the 52 letters), a
// vertical unit an eighth of its line height in whole pixels.
struct DialogUnits {
    // The units the templates were drawn with: those of the 8-point dialog face at 96 dpi.
    static constexpr double kDrawnX = 1.5, kDrawnY = 1.625;
    double x = kDrawnX, y = kDrawnY;  // pixels per unit
    int X(int dlu) const { return static_cast<int>(std::lround(dlu * x)); }
    int Y(int dlu) const { return static_cast<int>(std::lround(dlu * y)); }
};
DialogUnits UnitsOf(const DialogTemplate& t);

// The text of a control's template ("" for none) and the alignment its style asks for.
inline QString TextOf(const ControlTemplate& c) { return c.text ? Q(c.text) : QString(); }
inline Qt::Alignment HorizontalAlignment(unsigned style) {
    return (style & cs::Center) ? Qt::AlignHCenter : (style & cs::Right) ? Qt::AlignRight : Qt::AlignLeft;
}

// The key of a static's or group box's mnemonic ("&" before a character of its text) moves the
// focus of `dialog` to the next control after `widget` that takes the focus with the tab key, as
// the tab key would from there.
void MnemonicMovesFocusOn(QWidget* widget, CDialog& dialog);

// The property that holds a control's id on its widget.
inline const char* kIdProperty = "torvelId";

class WndLink : public QObject {
public:
    explicit WndLink(CWnd* wnd) : m_wnd(wnd) {}
    QWidget* widget() const { return m_widget.data(); }
    void setWidget(QWidget* widget);
    void wantMouse();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CWnd* m_wnd;
    QPointer<QWidget> m_widget;
    bool m_wantMouse = false;
};

QWidget* TopLevelOf(const CWnd* wnd);

// The frame margins of the last top-level window shown: the frame a window that has not been shown
// yet will get, since a window system tells the frame only once a window is on the screen.
QMargins& KnownFrameMargins();
// A top-level window's outer rectangle, with the expected frame while it is not known yet.
QRect OuterRect(const QWidget* window);

// Depth of resizes and moves made by code (single user-interface thread): a size change of a
// window while it is above 0 is no drag.
int& CodeResizeDepth();
struct CodeResize {
    CodeResize() { ++CodeResizeDepth(); }
    ~CodeResize() { --CodeResizeDepth(); }
};

}  // namespace ui::detail

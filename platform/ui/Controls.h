// The controls of the dialogs: static text and picture, group box, push button, check box and
// radio button, edit, combo box, list box and up-down control.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Dialog.h"
#include "platform/ui/Wnd.h"

namespace ui {

class CDialog;

// A static text or picture.
class CStatic : public CWnd {
public:
    // Shows the picture `image` (a Qt resource path ":/..." or a file); false when it cannot be
    // loaded.
    bool SetBitmap(const std::string& image);
    bool HasBitmap() const;
    // Draws the picture with every pixel of `color` left transparent.
    void SetTransparentColor(COLORREF color);
    // Text colour and underlining of a text static.
    void SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    void SetUnderline(bool underline);
    bool IsUnderlined() const;
    // The pointing-hand cursor over the static.
    void SetHandCursor(bool hand);
    bool HasHandCursor() const;
    // True for a static that shows text (not a picture).
    bool IsTextStatic() const;
    // Creates the size grip of `parent`'s bottom-right corner as control `id`, at the top of the
    // Z order; the dialog answers it for that id.
    bool CreateSizeGrip(CDialog* parent, int id);
};

// Push button, check box, radio button or group box.
class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int state);
};

class CEdit : public CWnd {
public:
    void SetReadOnly(bool readOnly = true);
    bool IsReadOnly() const;
    void SetSel(int start, int end);
    void LimitText(int maxChars);
    int GetLineCount() const;
    void ReplaceSel(const std::string& text);
};

class CComboBox : public CWnd {
public:
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    std::string GetLBText(int index) const;
    // The first item from `startAfter` + 1 (wrapping) whose text equals `text` (case-insensitive).
    int FindStringExact(int startAfter, const std::string& text) const;
    // The first item from `startAfter` + 1 (wrapping) whose text begins with `text`
    // (case-insensitive); CB_ERR when none does.
    int FindString(int startAfter, const std::string& text) const;
    // Selects the item FindString finds; answers its index or CB_ERR (the selection then stays).
    int SelectString(int startAfter, const std::string& text);
    // Items are sorted only in a box whose template has the Sort style (AddString, without regard
    // to case); InsertString never sorts. Text the user types into the edit field leaves the box
    // without a selection (GetCurSel answers CB_ERR) until an item is chosen or SetCurSel is
    // called. CBN_SELCHANGE reaches the dialog only when the user chooses an item.
    int SetItemData(int index, std::uintptr_t data);
    std::uintptr_t GetItemData(int index) const;
};

class CListBox : public CWnd {
public:
    int AddString(const std::string& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    std::string GetText(int index) const;
};

// The up-down control's notification before it moves: `iPos` is the position, `iDelta` the step
// (+1 right or up, -1 left or down). A handler that answers non-zero keeps the position; one that
// answers 0 lets it move by `iDelta` (which the handler may change), kept within the range.
constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);
struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};

class CSpinButtonCtrl : public CWnd {
public:
    // The range from `lower` to `upper` (either may be the larger); the position stays as it is.
    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);
    int GetPos() const;
    // One step as a click on an arrow does: +1 the right (up) arrow, -1 the left (down) one.
    void Step(int delta);
    // Whether a step past one end of the range goes on at the other (the Wrap style).
    void SetWrap(bool wrap) { m_wrap = wrap; }

private:
    int m_lower = 100;  // the range of a new up-down control runs from 100 down to 0
    int m_upper = 0;
    int m_pos = 0;
    bool m_wrap = false;
};

}  // namespace ui

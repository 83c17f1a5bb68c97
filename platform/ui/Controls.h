// The controls of the dialogs: static text and picture, group box, push button, check box and
// radio button, edit, combo box and list box.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace ui

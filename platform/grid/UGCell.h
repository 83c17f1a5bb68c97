// One cell of a grid: its text (the one store of its value; a number is kept as its text), colours,
// alignment, font, read-only flag and cell type. A property that was never set is taken from the
// column's default cell, then from the grid. No Qt here.
#pragma once

#include <optional>
#include <string>

#include "platform/gfx/Types.h"

namespace grid {

using gfx::COLORREF;
using gfx::RGB;

// Alignment flags (one horizontal, one vertical; none given: left, vertically centred).
constexpr int UG_ALIGNLEFT = 0x01;
constexpr int UG_ALIGNRIGHT = 0x02;
constexpr int UG_ALIGNCENTER = 0x04;
constexpr int UG_ALIGNTOP = 0x08;
constexpr int UG_ALIGNBOTTOM = 0x10;
constexpr int UG_ALIGNVCENTER = 0x20;

// Cell types.
constexpr int UGCT_NORMAL = 0;
constexpr int UGCT_CHECKBOX = 1;

// Check-box styles (the cell type's extended value).
constexpr int UGCT_CHECKBOX3DRECESS = 0x100;
constexpr int UGCT_CHECKBOXCHECKMARK = 0x800;

class CUGCell {
public:
    void ClearAll() { *this = CUGCell(); }

    // Texts are UTF-8.
    void SetText(const std::string& text) { m_text = text; }
    std::string GetText() const { return m_text.value_or(std::string()); }
    bool HasText() const { return m_text.has_value(); }
    // Sets the text to the number in the shortest form that reads back as the same number.
    void SetNumber(double number);
    // The numeric reading of the text: the number its longest leading part spells (after blanks),
    // 0 when it spells none.
    double GetNumber() const;
    // True when the number is greater than 0, or else the text begins with 'T' or 't'.
    bool GetBool() const;

    void SetBackColor(COLORREF color) { m_back = color; }
    COLORREF GetBackColor() const { return m_back.value_or(RGB(255, 255, 255)); }
    bool HasBackColor() const { return m_back.has_value(); }
    void SetTextColor(COLORREF color) { m_fore = color; }
    COLORREF GetTextColor() const { return m_fore.value_or(RGB(0, 0, 0)); }
    bool HasTextColor() const { return m_fore.has_value(); }
    void SetAlignment(int alignment) { m_align = alignment; }
    int GetAlignment() const { return m_align.value_or(0); }
    bool HasAlignment() const { return m_align.has_value(); }
    // A font index of the grid (CUGCtrl::AddFont); -1: the grid's default font.
    void SetFont(int index) { m_font = index; }
    int GetFont() const { return m_font.value_or(-1); }
    bool HasFont() const { return m_font.has_value(); }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool GetReadOnly() const { return m_readOnly.value_or(false); }
    bool HasReadOnly() const { return m_readOnly.has_value(); }
    void SetCellType(int type) { m_type = type; }
    int GetCellType() const { return m_type.value_or(UGCT_NORMAL); }
    bool HasCellType() const { return m_type.has_value(); }
    void SetCellTypeEx(int style) { m_typeEx = style; }
    int GetCellTypeEx() const { return m_typeEx.value_or(0); }
    bool HasCellTypeEx() const { return m_typeEx.has_value(); }

    // The properties set in `over` replace those of this cell.
    void Overlay(const CUGCell& over);

private:
    std::optional<std::string> m_text;
    std::optional<COLORREF> m_back, m_fore;
    std::optional<int> m_align, m_font, m_type, m_typeEx;
    std::optional<bool> m_readOnly;
};

}  // namespace grid

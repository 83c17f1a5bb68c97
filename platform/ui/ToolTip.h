// Tooltips of the dialogs and frames: each control gets a text with "\n" line breaks and the
// colour markup <ct=0xBBGGRR>...</ct>, shown as a rich-text tooltip.
#pragma once

#include <map>
#include <string>

#include "platform/ui/Types.h"

namespace ui {

class CWnd;

class CPPToolTip {
public:
    // Binds the tooltips to `parent`'s controls; balloon shape is the kit's look and kept as a flag.
    bool Create(CWnd* parent, bool balloon = true);
    bool IsBalloon() const { return m_balloon; }
    void AddTool(CWnd* control, const std::string& text);
    void RemoveTool(CWnd* control);
    // The text given for `control`, "" when none.
    std::string GetToolText(const CWnd* control) const;
    // Messages reach the tips through Qt; kept so that callers read as they do.
    void RelayEvent() {}

    // The rich text shown for a tooltip text.
    static std::string ToRichText(const std::string& text);

private:
    CWnd* m_parent = nullptr;
    bool m_balloon = false;
    std::map<const CWnd*, std::string> m_texts;
};

}  // namespace ui

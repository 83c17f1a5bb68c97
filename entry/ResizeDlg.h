// A dialog whose registered controls keep their anchors while the user drags its border, with a
// size grip, a minimum size (the initial one) and an optional lock of one direction.
#pragma once

#include <vector>

#include "entry/Anchor.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

class CResizeDlg : public ui::CDialog {
public:
    static constexpr int kSizeGripId = 50;

    // The program's template `templateId` (res/), or a template of the caller's.
    explicit CResizeDlg(ui::UINT templateId, ui::CWnd* parent = nullptr);
    explicit CResizeDlg(const ui::DialogTemplate& dialogTemplate, ui::CWnd* parent = nullptr);
    ~CResizeDlg() override;

    // A FALSE direction keeps the dialog at its initial size in that direction.
    void SetResizable(bool horizontal, bool vertical);

    // Derived dialogs call it first from their own OnInitDialog, then register their controls.
    bool OnInitDialog() override;

    // Registers control `id` (or replaces its record, which keeps its place). Call it while the
    // dialog has its initial size. An id that names no control is ignored.
    void AddControl(int id, int leftMode, int rightMode, int topMode, int bottomMode, int options,
                    double horizontalPosition = -1.0, double horizontalSize = -1.0,
                    double verticalPosition = -1.0, double verticalSize = -1.0);

    void OnSizing(ui::UINT edge, ui::CRect* rect) override;
    void OnSize(ui::UINT type, int cx, int cy) override;
    void OnGetMinMaxInfo(ui::MINMAXINFO* info) override;

    const std::vector<CAnchoredControl>& Records() const { return m_records; }

protected:
    int m_lastSizingEdge = 0;

private:
    ui::CRect ClientOnScreen() const;

    std::vector<CAnchoredControl> m_records;
    ui::CRect m_previousClient;
    ui::CRect m_initialClient;
    int m_minTrackWidth = 32;
    int m_minTrackHeight = 32;
    bool m_resizableHorizontally = true;
    bool m_resizableVertically = true;
    ui::CStatic m_sizeGrip;
};

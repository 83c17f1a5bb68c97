// The channel grid view: the upper pane of the main window, whose whole client area is the
// channel grid. It fills the grid from the document's rows, tells which channels are ticked for
// the chart, and prints the grid in landscape.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/MHDGrid.h"
#include "platform/ui/View.h"

class CTorvelDoc;
namespace tq {
class CNSignal;
}

class CTorvelView : public ui::CView {
public:
    static constexpr int kGridId = 234322;

    CTorvelView();
    ~CTorvelView() override;

    void SetDocument(CTorvelDoc* document);
    CTorvelDoc* GetDocument() const { return m_document; }
    CMHDGrid& Grid() { return m_grid; }

    // Refills the grid from the document's rows (the rows' parameters are matched and the
    // warnings gathered on the way).
    void FillSignalGrid();
    void ClearGrid();
    void EnableGridUpdate(bool on);
    void RedrawGrid();
    void SetColumnWidths();
    // The curve numbers of the ticked lines, top to bottom.
    std::vector<int> GetCheckedCurveNumbers() const;
    // The document's CheckedSignals := the channels (shared) of the ticked lines' rows.
    void CollectCheckedSignals();
    bool IsPrinting() const { return m_printing; }

    int OnCreate() override;
    void OnSize(ui::UINT type, int cx, int cy) override;
    void OnDraw(print::CDC* dc) override;
    bool OnPreparePrinting(print::CPrintInfo* info) override;
    void OnBeginPrinting(print::CDC* dc, print::CPrintInfo* info) override;
    void OnPrint(print::CDC* dc, print::CPrintInfo* info) override;
    void OnEndPrinting(print::CDC* dc, print::CPrintInfo* info) override;
    bool OnUpdateCommand(ui::UINT id, bool* enabled) override;
    std::string GetPreviewTitle() const override;

private:
    CTorvelDoc* m_document = nullptr;
    CMHDGrid m_grid;
    bool m_printing = false;
    int m_page = 1;
    ui::CRect m_pageRect;
};

// CView: a pane of a frame window that shows a document. It stands on a child widget of its
// parent (a splitter pane, a frame's client area), hears of its creation, size, updates with a
// hint and drawing, answers the commands a frame routes to it with their enable state, and runs
// the print job and the print preview of its pages on the print layer. The document is the
// program's: a view holds what it needs of it itself. No Qt in this header.
#pragma once

#include <string>

#include "platform/ui/Wnd.h"

class QPrinter;

namespace print {
class CDC;
struct CPrintInfo;
class CPreviewFrame;
}  // namespace print

namespace ui {

// Command ids of the printing commands a view handles.
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT_CMD = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_EDIT_COPY_CMD = 57634;

class CView : public CWnd {
public:
    CView();
    ~CView() override;

    // Creates the view's window as a child of `parent` (a top-level window when parent is null)
    // in `rect`, then runs OnCreate; false when either fails (the window is gone again then).
    bool Create(CWnd* parent, const CRect& rect, int id);
    // The same with a parent widget of the frame's own (a splitter pane).
    bool Create(QWidget* parent, const CRect& rect, int id);

    // Framework notifications. OnCreate answers 0 to go on, -1 to fail the creation.
    virtual int OnCreate();
    // The first update after the document is attached; the default calls OnUpdate(nullptr, 0).
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, long hint);
    // Draws the view on `dc` (the screen while painting, the printer while printing a page).
    virtual void OnDraw(print::CDC* dc);
    // True: the background counts as erased and is not painted; the default paints it white.
    virtual bool OnEraseBkgnd();

    // A command the frame routes to the view: true when the view handled it. The default handles
    // ID_FILE_PRINT_CMD, ID_FILE_PRINT_DIRECT and ID_FILE_PRINT_PREVIEW with the print job and the
    // print preview below.
    virtual bool OnCommand(UINT id);
    // The enable state of a command: true when the view decides it (in `enabled`). A frame
    // disables a command that no target decides, so a view decides the commands it handles; the
    // default enables the three printing commands.
    virtual bool OnUpdateCommand(UINT id, bool* enabled);

    // Printing. OnFilePrint runs the print dialog (the print-dialog service), then the job:
    // OnBeginPrinting, OnPrint for every page asked for, OnEndPrinting. OnFilePrintDirect prints
    // on the run's printer without the dialog. OnFilePrintPreview opens the print-preview frame,
    // which draws the pages as the job on the run's printer draws them (OnBeginPrinting and
    // OnPrint) and ends with OnEndPrinting when it closes.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // The preview frame while one is open, else nullptr. It opens over the view's main window,
    // at that window's place and size, titled with GetPreviewTitle.
    print::CPreviewFrame* GetPreviewFrame() const;
    // The title of the print preview: what it shows. The default names the program.
    virtual std::string GetPreviewTitle() const;

    // Prepares the job (page range, orientation); the default calls DoPreparePrinting. False
    // cancels the job.
    virtual bool OnPreparePrinting(print::CPrintInfo* info);
    // Shows the print dialog for the job (not for a preview or a direct print); false when the
    // user cancelled it.
    bool DoPreparePrinting(print::CPrintInfo* info);
    virtual void OnBeginPrinting(print::CDC* dc, print::CPrintInfo* info);
    // Draws one page; the default calls OnDraw.
    virtual void OnPrint(print::CDC* dc, print::CPrintInfo* info);
    virtual void OnEndPrinting(print::CDC* dc, print::CPrintInfo* info);

    struct Impl;

private:
    void RunPrintJob(bool direct);
    // The pages on `printer`: OnBeginPrinting, OnPrint for the pages of the printer's range. For
    // a print `job` (not a preview), OnEndPrinting however the pages went, and the job's output
    // checked at each page and at its end (print::PrintOutput); a failure throws naming the file
    // or the printer.
    void PrintPages(QPrinter& printer, print::CPrintInfo& info, bool job);
    Impl* m_impl;
};

}  // namespace ui

/*
 * Puts a view on a child widget and prints its pages. The widget passes paint and resize events to
 * the view's virtual handlers until the view tells it to forget the view. Printing commands lead
 * either to a job on a local printer or to a preview frame, and both end up in PrintPages, which
 * runs the begin and page handlers on a device context around the painter. Impl holds what these
 * paths share: the widget, the open preview and, only while a job runs, its printer.
 * OnPreparePrinting comes before any page is drawn and can stop either path.
 */
#include "platform/ui/View.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtGui/QResizeEvent>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>

#include "platform/print/PreviewFrame.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/QtDC.h"
#include "platform/ui/App.h"
#include "platform/ui/Detail.h"
#include "platform/ui/Failures.h"
#include "platform/ui/Services.h"

namespace ui {

namespace {

// The view's window: paints the background and the view, and reports its size.
class ViewWidget final : public QWidget {
public:
    // The opaque attribute keeps Qt from clearing the background, so paintEvent has to cover the
    // whole exposed area itself.
    ViewWidget(CView* view, QWidget* parent) : QWidget(parent), m_view(view) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::ClickFocus);
    }
    // Called before the view goes or abandons this widget; later paint and resize events then
    // return without touching the view.
    void Forget() { m_view = nullptr; }

protected:
    // Exceptions are caught here because Qt does not support them leaving an event handler. If
    // OnEraseBkgnd throws, erased stays false, so the area is filled white and OnDraw still gets
    // its turn.
    void paintEvent(QPaintEvent* event) override {
        if (!m_view) return;
        CView* view = m_view;
        QPainter painter(this);
        bool erased = false;
        try {
            erased = view->OnEraseBkgnd();
        } catch (...) {
            detail::ReportRecurringFailure(detail::Recurring::WindowDrawing);
        }
        if (!erased) painter.fillRect(event->rect(), Qt::white);
        print::CQtDC dc(painter);
        try {
            view->OnDraw(&dc);
        } catch (...) {
            detail::ReportRecurringFailure(detail::Recurring::WindowDrawing);
        }
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (!m_view) return;
        CView* view = m_view;
        const QSize size = event->size();
        detail::Guarded([&] { view->OnSize(SIZE_RESTORED, size.width(), size.height()); });
    }

private:
    CView* m_view;
};

}  // namespace

// The two QPointers turn null by themselves when Qt deletes the widget or the frame, so a null
// test is enough to learn whether either still exists.
struct CView::Impl {
    QPointer<ViewWidget> widget;
    QPointer<print::CPreviewFrame> preview;
    // The printer of the running job (DoPreparePrinting shows the dialog for it), and whether the
    // job prints without the dialog.
    QPrinter* printer = nullptr;
    bool direct = false;
    bool orientationApplied = false;
};

CView::CView() : m_impl(new Impl) {}

// The preview ends first because its callbacks use this view and its Impl. The widget forgets the
// view before it is deleted, so no late event reaches a half-destroyed object.
CView::~CView() {
    if (m_impl->preview) m_impl->preview->EndPreview();
    if (m_impl->widget) {
        m_impl->widget->Forget();
        delete m_impl->widget.data();
    }
    delete m_impl;
}

bool CView::Create(CWnd* parent, const CRect& rect, int id) {
    QWidget* parentWidget = parent ? parent->GetSafeHwnd() : nullptr;
    if (parent && !parentWidget) return false;
    if (!Create(parentWidget, rect, id)) return false;
    // The overload called above attached the widget without a CWnd parent, so the parent is
    // recorded here. OnCreate has already run by then and cannot rely on it.
    Attach(GetSafeHwnd(), id, parent);
    return true;
}

bool CView::Create(QWidget* parent, const CRect& rect, int id) {
    if (m_impl->widget) return false;
    auto* widget = new ViewWidget(this, parent);
    widget->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    m_impl->widget = widget;
    Attach(widget, id, nullptr);
    // Only a completed OnCreate replaces the -1. Any other value, not just 0, lets the creation go
    // on.
    int result = -1;
    detail::Guarded([&] { result = OnCreate(); });
    if (result == -1) {
        // The links to the view are cut before the widget is deleted. The QPointer then becomes
        // null, so Create can be tried again on the same object.
        widget->Forget();
        Detach();
        delete widget;
        return false;
    }
    // Without a parent the widget is a top-level window and stays hidden until the caller shows
    // it.
    if (parent) widget->show();
    return true;
}

int CView::OnCreate() { return 0; }
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0); }
void CView::OnUpdate(CView*, long) { Invalidate(true); }
void CView::OnDraw(print::CDC*) {}
bool CView::OnEraseBkgnd() { return false; }

// The result tells whether the command was routed here, not how it went: a print the user cancels
// still answers true.
bool CView::OnCommand(UINT id) {
    switch (id) {
    case ID_FILE_PRINT_CMD: OnFilePrint(); return true;
    case ID_FILE_PRINT_DIRECT: OnFilePrintDirect(); return true;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); return true;
    default: return false;
    }
}

bool CView::OnUpdateCommand(UINT id, bool* enabled) {
    // The commands the view handles itself are enabled.
    if (id != ID_FILE_PRINT_CMD && id != ID_FILE_PRINT_DIRECT && id != ID_FILE_PRINT_PREVIEW) return false;
    *enabled = true;
    return true;
}

print::CPreviewFrame* CView::GetPreviewFrame() const { return m_impl->preview.data(); }

std::string CView::GetPreviewTitle() const { return AfxGetAppName() + " Print Preview"; }

bool CView::OnPreparePrinting(print::CPrintInfo* info) { return DoPreparePrinting(info); }

// A null info or a preview is accepted at once. Otherwise a running job is required, since the
// printer pointer is set only inside RunPrintJob. Landscape is set before the dialog opens, so the
// dialog starts from it.
bool CView::DoPreparePrinting(print::CPrintInfo* info) {
    if (!info || info->m_bPreview) return true;
    QPrinter* printer = m_impl->printer;
    if (!printer) return false;
    if (info->m_bLandscape) printer->setPageOrientation(QPageLayout::Landscape);
    // Tells RunPrintJob that the orientation is settled, so it does not set it again over what the
    // dialog left. An override of OnPreparePrinting that skips this method leaves the flag false,
    // and RunPrintJob applies landscape itself.
    m_impl->orientationApplied = true;
    if (m_impl->direct) return true;
    print::PrintDialogOptions options;
    options.selection = false;
    options.minPage = int(info->m_nMinPage);
    // Keeps the upper limit between the first page and 65535: pages 1 to 100000 give 65535, and a
    // minimum of 5 with a maximum of 2 gives 5.
    options.maxPage = int(std::max(info->m_nMinPage, std::min(info->m_nMaxPage, 0xffffu)));
    // A job that sets its own orientation leaves the run's as it was.
    return RunPrintDialog(*printer, options, GetSafeHwnd() ? GetSafeHwnd()->window() : nullptr, !info->m_bLandscape);
}

void CView::OnBeginPrinting(print::CDC*, print::CPrintInfo*) {}
void CView::OnPrint(print::CDC* dc, print::CPrintInfo*) { OnDraw(dc); }
void CView::OnEndPrinting(print::CDC*, print::CPrintInfo*) {}

void CView::OnFilePrint() { RunPrintJob(false); }
void CView::OnFilePrintDirect() { RunPrintJob(true); }

void CView::RunPrintJob(bool direct) {
    detail::Guarded([&] {
        // The run's printer, as Print Setup or the last print dialog left it.
        QPrinter printer(QPrinter::HighResolution);
        SetUpPrinter(printer);
        print::CPrintInfo info;
        m_impl->printer = &printer;
        m_impl->direct = direct;
        m_impl->orientationApplied = false;
        // The printer is a local, so its pointer must be cleared on every way out, including the
        // early return and exceptions. Being declared after the printer, the guard is destroyed
        // before it.
        struct Reset {
            Impl* impl;
            ~Reset() { impl->printer = nullptr; }
        } reset{m_impl};
        if (!OnPreparePrinting(&info)) return;
        if (!m_impl->orientationApplied && info.m_bLandscape) printer.setPageOrientation(QPageLayout::Landscape);
        try {
            PrintPages(printer, info, true);
        } catch (const std::bad_alloc&) {
            // Told as the job's other failures are, naming the file or the printer.
            throw std::runtime_error(print::PrintFailureText(printer, std::strerror(ENOMEM)));
        }
    });
}

void CView::PrintPages(QPrinter& printer, print::CPrintInfo& info, bool job) {
    // A job's output is checked at each step; the preview only paints.
    std::optional<print::PrintOutput> output;
    QPainter previewPainter;
    if (job)
        output.emplace(printer);
    else if (!previewPainter.begin(&printer))
        throw std::runtime_error("The printer cannot be opened.");
    QPainter& painter = output ? output->Begin() : previewPainter;
    print::CQtDC dc(painter);
    info.m_rectDraw = print::PrintableRect(dc);
    try {
        OnBeginPrinting(&dc, &info);
        // The range is read after OnBeginPrinting, so that handler can still set the page count.
        // With pages 1 to 10 and a chosen range of 3 to 5, first becomes 3 and last 5; a range
        // from 4 with no end prints page 4 alone.
        unsigned first = info.m_nMinPage, last = info.GetMaxPage();
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            first = std::max(first, unsigned(printer.fromPage()));
            last = std::min(last, unsigned(std::max(printer.toPage(), printer.fromPage())));
        }
        bool firstPage = true;
        // A last page still at 0xffff means no real end was given, and then no page is drawn.
        for (unsigned page = first; page <= last && last != 0xffff; ++page) {
            if (!firstPage) {
                if (output)
                    output->NewPage();
                else
                    printer.newPage();
            }
            firstPage = false;
            info.m_nCurPage = page;
            // Set again for each page, so a handler's change to the rectangle does not carry over
            // to the next one.
            info.m_rectDraw = print::PrintableRect(dc);
            OnPrint(&dc, &info);
        }
    } catch (...) {
        // The job ends for the view however it ends.
        if (job) OnEndPrinting(&dc, &info);
        throw;
    }
    if (job) {
        OnEndPrinting(&dc, &info);
        output->End();
    } else {
        painter.end();
    }
}

void CView::OnFilePrintPreview() {
    detail::Guarded([&] {
        if (m_impl->preview) {
            m_impl->preview->raise();
            return;
        }
        // Shared by both callbacks of the frame, since the preview draws and ends after this
        // method has returned.
        auto info = std::make_shared<print::CPrintInfo>();
        info->m_bPreview = true;
        if (!OnPreparePrinting(info.get())) return;
        QWidget* owner = GetSafeHwnd() ? GetSafeHwnd()->window() : nullptr;
        // The pages as a print job on the run's printer draws them; the job ends with the preview.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        SetUpPrinter(*printer);
        if (info->m_bLandscape) printer->setPageOrientation(QPageLayout::Landscape);
        auto* frame = new print::CPreviewFrame(
            [this, info](QPrinter& printer) { detail::Guarded([&] { PrintPages(printer, *info, false); }); },
            {}, std::move(printer), owner);
        frame->onEnd = [this, info] { detail::Guarded([&] { OnEndPrinting(nullptr, info.get()); }); };
        frame->setWindowTitle(QString::fromStdString(GetPreviewTitle()));
        m_impl->preview = frame;
        // Over the main window, in its place and at its size.
        if (owner) {
            frame->setGeometry(owner->geometry());
            if (owner->isMaximized()) {
                frame->showMaximized();
                return;
            }
        }
        frame->show();
    });
}

}  // namespace ui

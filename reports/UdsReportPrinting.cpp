// The report on paper and on screen: the preview frame, the direct print and the threaded print.
#include <QCoreApplication>
#include <QPainter>
#include <QPoint>
#include <QWidget>
#include <QPointer>
#include <QPrinter>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/print/PreviewFrame.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/QtDC.h"
#include "platform/ui/App.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Services.h"
#include "platform/ui/Wnd.h"
#include "reports/Page.h"
#include "reports/UdsReport.h"
#include "res/Resource.h"
#include "signal/NSignal.h"

struct UdsReport::PreviewSession {
    QPointer<print::CPreviewFrame> frame;
    ui::CWnd frameWnd;  // the frame as the program's main window
    ui::CWnd* hidden = nullptr;
    // Where the hidden window stood, when it was neither maximised nor full screen.
    std::optional<QPoint> place;
};

UdsReport::UdsReport() = default;

UdsReport::UdsReport(const UdsReport& other) : m_channel(other.m_channel), m_mode(other.m_mode) {}

UdsReport::~UdsReport() {
    // The preview draws this report: it ends with it.
    if (m_preview && m_preview->frame) m_preview->frame->EndPreview();
    EndPreview();
}

namespace {

void SetMainWindow(ui::CWnd* wnd) {
    ui::SetMainWnd(wnd);
    if (ui::CWinApp* app = ui::AfxGetApp()) app->m_pMainWnd = wnd;
}

// The preview frame's menu.
std::vector<print::PreviewMenu> PreviewMenus() {
    return {
        {"&File", {{"&Print...\tCtrl+P", ID_FILE_PRINT, false}, {}, {"E&xit", ID_APP_EXIT, true}}},
        {"&Edit",
         {{"Cu&t\tCtrl+X", ID_EDIT_CUT, false}, {"&Copy\tCtrl+C", ID_EDIT_COPY, false},
          {"&Paste\tCtrl+V", ID_EDIT_PASTE, false}}},
        {"&Help", {{"&About " + ui::AfxGetAppName() + "...", ID_APP_ABOUT, false}}},
    };
}

// A job's printer: the run's, as Print Setup or the last print dialog left it.
std::unique_ptr<QPrinter> NewPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    ui::SetUpPrinter(*printer);
    return printer;
}

// The device context of a print job's pages: the report's 8 x 10.5-inch page at the top left of
// the printable area. Where the printable area is narrower or lower than the layout (A4 is 7.77
// inches wide inside the margins, any paper on its side is too low) the pages are drawn at a
// resolution lowered by the same ratio across and down, the smaller of the two that the area
// allows: the page engine then finds the inches the layout needs, and every position, text and
// line comes out scaled down evenly instead of boxes and lines being refused for reaching past the
// page. The page engine centres and limits the report on the layout's page, not on the rest of a
// wider or higher sheet.
std::unique_ptr<print::CQtDC> ReportDC(QPainter& painter) {
    const QPaintDevice& device = *painter.device();
    const int dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
    if (dpiX <= 0 || dpiY <= 0) return std::make_unique<print::CQtDC>(painter);
    const double scale = std::min({1.0, device.width() / (UdsReport::kLayoutWidth * dpiX),
                                   device.height() / (UdsReport::kLayoutHeight * dpiY)});
    // Rounded down, so that the area at the lowered resolution is never smaller than the layout.
    const int lowX = std::max(1, static_cast<int>(dpiX * scale));
    const int lowY = std::max(1, static_cast<int>(dpiY * scale));
    return std::make_unique<print::CQtDC>(painter, lowX, lowY,
                                          static_cast<int>(std::lround(UdsReport::kLayoutWidth * lowX)),
                                          static_cast<int>(std::lround(UdsReport::kLayoutHeight * lowY)));
}

// Draws every page of the report with `painter` on one page object; `newPage` starts each page
// after the first.
void DrawReport(UdsReport& report, QPainter& painter, const std::function<void()>& newPage) {
    const std::unique_ptr<print::CQtDC> dc = ReportDC(painter);
    print::CPrintInfo info{print::PrintableRect(*dc), 1};
    CPage page(&info, dc.get(), print::MM_ANISOTROPIC);
    report.DrawPage(&page, 1);
    if (report.GetMode() == UdsReport::Full) {
        const int pages = report.GetPageCount();
        for (int n = 2; n <= pages; ++n) {
            newPage();
            info.m_nCurPage = static_cast<unsigned>(n);
            report.DrawPage(&page, n);
        }
    }
}

// One print job: every page of the report. "" when it printed whole; else why it failed, naming
// the file or the printer. A failed job is aborted, and a file it was to replace stays as it was.
std::string PrintJob(UdsReport& report, QPrinter& printer, const std::string& documentName) {
    try {
        printer.setDocName(QString::fromStdString(documentName));
        print::PrintOutput output(printer);
        DrawReport(report, output.Begin(), [&output] { output.NewPage(); });
        output.End();
        return {};
    } catch (const std::bad_alloc&) {
        // Told as the job's other failures are, naming the file or the printer.
        return print::PrintFailureText(printer, std::strerror(ENOMEM));
    } catch (const std::exception& e) {
        return e.what();
    }
}

// The preview's pages, on the preview's printer.
void PreviewJob(UdsReport& report, QPrinter& printer) {
    printer.setDocName(QString::fromStdString(ui::AfxGetAppName()));
    QPainter painter;
    if (!painter.begin(&printer)) return;
    DrawReport(report, painter, [&printer] { printer.newPage(); });
}

// A print job's failure, told as print failures are.
void ShowPrintFailure(const std::string& failure) {
    if (!failure.empty()) ui::AfxMessageBox(failure, ui::MB_ICONERROR | ui::MB_OK);
}

// The running print threads. Only the user-interface thread starts and joins them.
class PrintThreads {
public:
    ~PrintThreads() { JoinAll(); }

    void Start(std::function<void()> job) {
        Reap();
        auto done = std::make_shared<std::atomic<bool>>(false);
        // The room for the thread first: a running thread whose handle could not be kept would end
        // the process when the handle is dropped.
        m_threads.reserve(m_threads.size() + 1);
        // Held outside the thread's function, so that it is still there when no thread can be had.
        auto shared = std::make_shared<std::function<void()>>(std::move(job));
        std::thread thread;
        try {
            thread = std::thread([shared, done] {
                // Nothing may leave a thread's function: an exception there ends the process.
                try {
                    (*shared)();
                } catch (...) {
                }
                done->store(true);
            });
        } catch (const std::system_error&) {
            // No thread to be had: the job runs here, on the calling thread, as the curve
            // reduction takes its parts, rather than failing the print.
            (*shared)();
            return;
        }
        m_threads.push_back({std::move(thread), done});
        if (!m_hooked) {
            if (QCoreApplication* app = QCoreApplication::instance()) {
                QObject::connect(app, &QCoreApplication::aboutToQuit, app, [this] { JoinAll(); });
                m_hooked = true;
            }
        }
    }

    void JoinAll() {
        for (auto& t : m_threads)
            if (t.thread.joinable()) t.thread.join();
        m_threads.clear();
    }

private:
    struct Running {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    // Joins the threads that have ended.
    void Reap() {
        std::erase_if(m_threads, [](Running& t) {
            if (!t.done->load()) return false;
            t.thread.join();
            return true;
        });
    }

    std::vector<Running> m_threads;
    bool m_hooked = false;
};

PrintThreads& Threads() {
    static PrintThreads threads;
    return threads;
}

}  // namespace

void UdsReport::ShowPreview() {
    if (previewOpen && m_preview && m_preview->frame) {
        print::CPreviewFrame* frame = m_preview->frame;
        frame->raise();
        frame->activateWindow();
        m_preview->frameWnd.SetFocus();
        return;
    }
    auto session = std::make_unique<PreviewSession>();
    // A modal dialog blocks every window but its own: the preview opened from one belongs to it.
    ui::CDialog* modal = ui::CDialog::ActiveModal();
    // The preview runs the print job on a printer set up as the job's: it shows the pages printed.
    // The frame is made and set up whole before the main window is hidden for it: a preview that
    // cannot be made leaves every window as it was.
    std::unique_ptr<print::CPreviewFrame> made(
        new print::CPreviewFrame([this](QPrinter& printer) { PreviewJob(*this, printer); }, PreviewMenus(),
                                 NewPrinter(), modal ? modal->GetSafeHwnd() : nullptr));
    print::CPreviewFrame* frame = made.get();
    try {
        session->frame = frame;
        session->frameWnd.Attach(frame, 0, nullptr);
        frame->onCommand = [frame](int id) {
            if (id == ID_APP_EXIT) frame->EndPreview();
        };
        frame->onEnd = [this] { EndPreview(); };
    } catch (...) {
        frame->onEnd = {};
        session->frameWnd.Detach();
        throw;
    }
    frame->setWindowTitle(QStringLiteral("UDSDialog Print Preview"));
    session->hidden = ui::AfxGetMainWnd();
    if (QWidget* w = session->hidden ? session->hidden->GetSafeHwnd() : nullptr)
        if (!w->isMaximized() && !w->isFullScreen()) session->place = w->pos();
    if (session->hidden) session->hidden->ShowWindow(ui::SW_HIDE);
    SetMainWindow(&session->frameWnd);
    previewOpen = 1;
    m_preview = std::move(session);
    made.release()->showMaximized();
}

void UdsReport::EndPreview() {
    if (!m_preview) return;
    const std::unique_ptr<PreviewSession> session = std::move(m_preview);
    previewOpen = 0;
    if (ui::AfxGetMainWnd() == &session->frameWnd) SetMainWindow(session->hidden);
    // Put back where it stood, as the program's own place: a window shown again without one is
    // placed anew by the window manager, as a new window is (far from where the user had it).
    if (QWidget* w = session->hidden ? session->hidden->GetSafeHwnd() : nullptr)
        if (session->place) w->move(*session->place);
    if (session->hidden) session->hidden->ShowWindow(ui::SW_SHOW);
    session->frameWnd.Detach();
}

void UdsReport::Print() {
    auto printer = NewPrinter();
    print::PrintDialogOptions options;
    options.pageRange = false;
    options.selection = false;
    if (!ui::RunPrintDialog(*printer, options, nullptr)) return;
    ShowPrintFailure(PrintJob(*this, *printer, ui::AfxGetAppName()));
}

void UdsReport::PrintInThread() {
    // Qt's print dialog runs only on the user-interface thread: it is shown here, and the worker
    // gets the printer chosen in it.
    auto printer = NewPrinter();
    print::PrintDialogOptions options;
    options.maxPage = std::max(1, GetPageCount());
    ui::CWnd* main = ui::AfxGetMainWnd();
    if (!ui::RunPrintDialog(*printer, options, main ? main->GetSafeHwnd() : nullptr)) return;

    // The worker reads only its own copies, so that the channel may change or go while it prints:
    // a copy of the channel with sample arrays of its own (a channel's copy shares them, and the
    // channel edits arrays it holds alone in place, which nothing would order after the worker's
    // last reads). Its Z values, which the report does not print, are left out.
    auto job = std::make_shared<UdsReport>(*this);
    if (m_channel) {
        auto channel = std::make_shared<tq::CNSignal>();
        channel->Assign(*m_channel);
        if (m_channel->GetSampleCount() != 0) channel->SetSamples(m_channel->GetXValues(), m_channel->GetYValues());
        job->SetSignal(std::move(channel));
    }
    std::shared_ptr<QPrinter> jobPrinter(std::move(printer));
    // A failure is told from the user-interface thread.
    QObject* app = QCoreApplication::instance();
    Threads().Start([job, jobPrinter, name = ui::AfxGetAppName(), app] {
        std::string failure;
        try {
            failure = PrintJob(*job, *jobPrinter, name);
        } catch (const std::bad_alloc&) {
            // The job's own report of its failure ran out of memory: the fixed words remain.
            failure = "Not enough memory to print the report.";
        }
        if (!failure.empty() && app)
            QMetaObject::invokeMethod(app, [failure] { ShowPrintFailure(failure); }, Qt::QueuedConnection);
    });
}

void UdsReport::WaitForPrintThreads() { Threads().JoinAll(); }

// One run of the allocation sweep: the whole program on the offscreen platform, with its memory
// reserve as it starts, one user command, and the k-th allocation of that command refused in one of
// the seam's models (tests/support/AllocationFaults.h): "program" (the program's own code, the
// new-handler bypassed), "any" (any code's, Qt's included, refused as operator new refuses: the
// new-handler, then a second try) or "short" (every allocation from the k-th on refused until the
// new-handler gave memory back). Only operator new's callers are in the models: Qt's and the C
// library's malloc calls are never refused. The dialogs the command opens run their real modal
// loops, the file dialogs are Qt's own; a scripted user answers them from timers, as a person would.
//
//   torvel-alloc-sweep COMMAND K [MODEL]   K = 0 refuses nothing and prints "ALLOCATIONS n", the
//                                          count; MODEL program (the default), any or short
//   torvel-alloc-sweep --list              the commands, one a line
//
// After the command, with the memory back, it checks what the user would see and prints one
// "FAULT <kind>: <what>" line per fault (kinds: deaf-dialog, cut-file, temporary, wrong-picture,
// untold, wrong-words, other); the exit status is 0 when none was found. The words are held against
// the outcome: a command that did not complete must be told by a message of its failure; a message
// of failure after a command that completed, one that names a cause other than memory (the only one
// a run has), or one that says memory ran out when no allocation failed is a fault, and so is a
// shortage (the reserve given back) not told, or told twice. A crash or a hang is for the caller
// to see (allocsweep_uitest.cpp, scripts/alloc-sweep).
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/PlotView.h"
#include "platform/chart/Chart.h"
#include "platform/print/PrintDialog.h"
#include "platform/ui/Detail.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Failures.h"
#include "platform/ui/FolderBrowser.h"
#include "platform/ui/MemoryReserve.h"
#include "reports/UDSDialog.h"
#include "reports/UdsReport.h"
#include "res/SpecificationResource.h"
#include "tests/support/AllocationFaults.h"
#include "tests/support/GridInput.h"
#include "tests/support/WholeProgram.h"

namespace {

namespace fs = std::filesystem;
namespace alloc = testsupport::alloc;
using testsupport::whole::Sample;
using Script = std::function<void(ui::CDialog&)>;

int g_faults = 0;

void Fault(const std::string& kind, const std::string& what) {
    alloc::Paused paused;
    std::printf("FAULT %s: %s\n", kind.c_str(), what.c_str());
    std::fflush(stdout);
    ++g_faults;
}

void WriteRefusedBy(int fd);

// A dialog that ignores its user: the run cannot go on.
[[noreturn]] void Deaf(const std::string& what) {
    Fault("deaf-dialog", what);
    std::printf("REFUSED allocation's stack:\n");
    std::fflush(stdout);
    alloc::WriteRefusedStack(1);
    WriteRefusedBy(1);
    std::_Exit(1);
}

// The scripted user's action. What a failure throws out of it goes on as it would from the
// window system's input: through Qt's event loops to the command that runs, or to the run loop.
void Act(const std::function<void()>& action) { action(); }

// The program's run loop (CWinApp::Run): a failure of Qt's own code outside any event comes out of
// the event processing, is told, and the program goes on.
template <class F>
void AsTheRunLoop(F&& f) {
    try {
        f();
    } catch (...) {
        {
            alloc::Paused paused;
            std::printf("NOTE a failure left the event processing; the run loop reports it\n");
        }
        ui::detail::ReportCurrentException();
    }
}

// The user's Cancel: the dialog's Cancel button, else Escape.
void Cancel(ui::CDialog& d) {
    for (const int id : {static_cast<int>(ui::IDCANCEL), static_cast<int>(IDC_UDS_CANCEL)}) {
        if (ui::CWnd* button = d.GetDlgItem(id); button && button->GetSafeHwnd()) {
            ui::testing::Click(d, id);
            return;
        }
    }
    ui::testing::PressEscape(d);
}

void Later(QObject* context, int ms, std::function<void()> f) {
    alloc::Paused paused;
    QTimer::singleShot(ms, context, std::move(f));
}

// The desktop of the runs: message boxes recorded (their owner looked up as the program's desktop
// looks it up), dialogs in their real modal loop while `realLoops`, answered by the scripts given,
// and Qt's file dialog answered with the paths given.
class SweepDesktop : public ui::testing::FakeDesktop {
public:
    bool realLoops = false;
    std::deque<std::pair<unsigned, Script>> loops;
    std::deque<std::string> files;
    std::vector<unsigned> opened;

    void Expect(unsigned templateId, Script script) {
        alloc::Paused paused;
        loops.emplace_back(templateId, std::move(script));
    }

    int MessageBox(ui::CWnd* owner, const std::string& text, const std::string& caption, ui::UINT type) override {
        // The program's desktop parents the box on the owner's top-level window.
        ui::detail::TopLevelOf(owner);
        alloc::Paused paused;
        return FakeDesktop::MessageBox(owner, text, caption, type);
    }

    bool RunModal(ui::CDialog& dialog) override {
        if (!realLoops) return FakeDesktop::RunModal(dialog);
        alloc::Paused paused;
        const unsigned id = dialog.GetTemplateId();
        opened.push_back(id);
        Script script;
        if (!loops.empty() && loops.front().first == id) {
            script = std::move(loops.front().second);
            loops.pop_front();
        } else {
            unexpectedDialogs.push_back(id);
        }
        QPointer<QWidget> window = dialog.GetSafeHwnd();
        ui::CDialog* d = &dialog;
        Later(window, 0, [this, d, window, script, id] {
            if (script) Act([&] { script(*d); });
            ExpectGone(d, window, id, 0);
        });
        return false;
    }

    std::string ChooseFile(ui::CWnd* owner, const ui::FileDialogRequest& request) override {
        if (!realLoops) return FakeDesktop::ChooseFile(owner, request);
        std::string answer;
        std::unique_ptr<QTimer> timer;
        int tries = 0;
        {
            alloc::Paused paused;
            timer = std::make_unique<QTimer>();
            fileDialogs.push_back(request);
            if (!files.empty()) answer = files.front(), files.pop_front();
            timer->setInterval(20);
            QObject::connect(timer.get(), &QTimer::timeout, [answer, &tries] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialog || !dialog->isVisible()) return;
                ++tries;
                if (tries == 1) {
                    Act([&] {
                        if (answer.empty()) {
                            dialog->reject();
                        } else {
                            // Typed as a full path: the name the dialog proposed may be
                            // selected again once its folder is read.
                            dialog->selectFile(QString::fromStdString(answer));
                            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                                name->setText(QString::fromStdString(answer));
                            static_cast<QDialog*>(dialog)->accept();
                        }
                    });
                } else if (tries == 25) {
                    Act([&] { dialog->reject(); });
                } else if (tries == 50) {
                    Deaf("the file dialog stays open after OK and Cancel");
                }
            });
            timer->start();
        }
        return Desktop::ChooseFile(owner, request);
    }

private:
    // The dialog the script has left: its run has ended, or it still answers Cancel.
    void ExpectGone(ui::CDialog* d, QPointer<QWidget> window, unsigned id, int round) {
        Later(window, 200, [this, d, window, id, round] {
            if (!window) return;
            if (round == 0 && d->IsRunning()) {
                Act([&] { Cancel(*d); });
            } else if (round >= 2) {
                Deaf("dialog " + std::to_string(id) + (d->HasEnded() ? " ended but stays" : " ignores Cancel"));
            }
            ExpectGone(d, window, id, round + 1);
        });
    }
};

// The print dialog: OK, to the given file.
class FilePrintDialog : public print::PrintDialogService {
public:
    FilePrintDialog() : m_previous(print::SetPrintDialog(this)) {}
    ~FilePrintDialog() override { print::SetPrintDialog(m_previous); }
    std::string outputFile;
    bool Run(QPrinter& printer, const print::PrintDialogOptions&, QWidget*) override {
        alloc::Paused paused;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(outputFile));
        return true;
    }

private:
    print::PrintDialogService* m_previous;
};

// The program in-process as the executable runs it, its start-up apart from the events that run
// the File Open it posts.
class Program {
public:
    bool Init() { return m_app.InitInstance() && m_app.GetMainFrame(); }
    void Process(bool butterworth) {
        ui::CDialogBar& bar = Frame().GetDialogBar();
        if ((bar.IsDlgButtonChecked(IDC_BAR_ENABLE_BWFILTER) == 1) != butterworth)
            ui::testing::Click(bar, IDC_BAR_ENABLE_BWFILTER);
        ui::testing::Click(bar, IDC_BAR_PROCESS);
    }
    CMainFrame& Frame() { return *m_app.GetMainFrame(); }
    CTorvelDoc& Document() { return *m_app.GetDocument(); }
    CTorvelView& Grid() { return *Frame().GetGridView(); }

private:
    CTorvelApp m_app;
};

using Files = std::map<std::string, std::string>;

Files Contents(const fs::path& folder) {
    Files files;
    for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = testsupport::ReadBytes(e.path());
    return files;
}

// A whole PDF: its header, as many pages as the one of reference, and its end of file.
bool WholePdf(const std::string& bytes, const std::string& reference) {
    const auto pages = [](const std::string& s) {
        int n = 0;
        for (std::size_t at = s.find("/Type /Page\n"); at != std::string::npos; at = s.find("/Type /Page\n", at + 1)) ++n;
        for (std::size_t at = s.find("/Type /Page/"); at != std::string::npos; at = s.find("/Type /Page/", at + 1)) ++n;
        return n;
    };
    const auto ends = [](const std::string& s) {
        const std::size_t at = s.rfind("%%EOF");
        return at != std::string::npos && s.find_first_not_of("\r\n", at + 5) == std::string::npos;
    };
    return bytes.starts_with("%PDF-") && ends(bytes) && pages(bytes) == pages(reference);
}

class Sweep {
public:
    Sweep(std::string command, long long k, alloc::Model model) : m_command(std::move(command)), m_k(k), m_model(model) {
        m_previous = ui::SetDesktop(&m_desktop);
        std::filesystem::create_directories(m_work.path() / "work");
        m_env.system.workingDirectory = m_work.dir() + "work/";
    }
    ~Sweep() { ui::SetDesktop(m_previous); }

    static const std::vector<std::string>& Commands() {
        static const std::vector<std::string> commands = {
            "open-process", "plot",        "plot-resize", "plot-maximise", "plot-copy",    "save-uds",
            "save-xy",      "save-ev5",    "mhd-write",   "spec-save-ev5", "uds-save-xy",  "uds-save-y",
            "print-grid",   "report-direct", "report-threaded"};
        return commands;
    }

    void Run() {
        const auto& all = Commands();
        if (std::find(all.begin(), all.end(), m_command) == all.end()) {
            Fault("other", "no command " + m_command);
            return;
        }
        sample::Options options;
        options.channels = 4;
        options.samples = 120;
        m_sample = std::make_unique<Sample>(options);
        if (m_sample->written.angularCurves.empty()) {
            Fault("other", "the sample has no angular rate");
            return;
        }
        m_app.WriteProfileString("FileDataSettings", "FileData1", m_sample->Folder());
        if (m_command == "open-process") return OpenAndProcess();
        OpenScripted();
        if (m_command.starts_with("plot")) return PlotCommand();
        if (m_command.starts_with("save-")) return SaveCommand();
        if (m_command == "mhd-write") return MhdWrite();
        if (m_command == "spec-save-ev5") return SpecificationSave();
        if (m_command.starts_with("uds-save-")) return UdsExport();
        if (m_command == "print-grid") return PrintGrid();
        if (m_command.starts_with("report-")) return PrintReport();
    }

private:
    // ---- arming ---------------------------------------------------------------------------------

    void Arm(alloc::Threads threads = alloc::Threads::Arming) {
        m_desktop.messages.clear();
        m_desktop.unexpectedDialogs.clear();
        m_desktop.realLoops = true;
        alloc::RefuseNth(m_k, threads, m_model);
    }
    // The event loop waits a few times: the moments at which a shortage is told and the reserve is
    // taken again.
    static void Idle() {
        for (int i = 0; i < 3; ++i) {
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    void Disarm() {
        const long long counted = alloc::Counted();
        alloc::Disarm();
        m_desktop.realLoops = false;
        Idle();
        if (ui::MemoryRanShort()) Fault("other", "the reserve is not taken again once memory is back");
        if (m_k == 0) std::printf("ALLOCATIONS %lld\n", counted);
        else std::printf("REFUSED %s\n", alloc::Refused() ? "yes" : "no (the command made fewer allocations)");
        for (const auto& m : m_desktop.messages) std::printf("MESSAGE %s\n", m.text.c_str());
        for (const unsigned id : m_desktop.opened) std::printf("DIALOG %u\n", id);
        for (const unsigned id : m_desktop.unexpectedDialogs) std::printf("UNSCRIPTED DIALOG %u\n", id);
        m_desktop.opened.clear();
        std::fflush(stdout);
        // The user is told in the program's words, not with the bare text of the library's
        // exception. Every failure of a run comes from its refused allocation: a message of failure
        // names memory, and only when an allocation failed. A shortage the reserve met is told once.
        // A later step may then tell what the failure left (m_consequence).
        int notices = 0;
        m_failureMessages.clear();
        for (const auto& m : m_desktop.messages) {
            if (m.text == ui::MemoryReserve::kShortText) {
                ++notices;
                continue;
            }
            const bool after = !m_failureMessages.empty();
            m_failureMessages.push_back(m.text);
            if (m.text.find("std::bad_alloc") != std::string::npos)
                Fault("untold", "a message gives the library's text: \"" + m.text + "\"");
            else if (after && !m_consequence.empty() && m.text == m_consequence)
                continue;
            else if (m.text.find("memory") == std::string::npos)
                Fault("wrong-words", "a message names a cause the run did not have: \"" + m.text + "\"");
            else if (alloc::Failed() == 0)
                Fault("wrong-words", "a message says memory ran out, yet every allocation was had: \"" + m.text + "\"");
        }
        const bool shortage = alloc::HandlerReturns() > 0;
        if (shortage && notices == 0) Fault("untold", "memory ran short (the reserve was given back), and no message says so");
        if (notices > (shortage ? 1 : 0))
            Fault("wrong-words", "the shortage is told " + std::to_string(notices) + " times, " +
                                     std::to_string(alloc::HandlerReturns()) + " given back");
        ExpectNoDialogLeft();
    }

    // Nothing but the main window is on the screen, and no modal run is left over.
    void ExpectNoDialogLeft() {
        QWidget* frame = m_program.Frame().GetSafeHwnd();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == frame || !w->isVisible() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) continue;
            Fault("deaf-dialog", std::string("a window stays on the screen: ") + w->metaObject()->className() + " \"" +
                                     w->windowTitle().toStdString() + "\"");
        }
        if (ui::CDialog::ActiveModal()) Fault("deaf-dialog", "the modal stack still holds a dialog that has ended");
    }

    // The command did not complete: the user must have been told of a failure (the shortage's
    // notice alone does not say that the command failed).
    void ExpectTold(bool completed, const std::string& what) {
        if (!completed && m_failureMessages.empty()) Fault("untold", what + ", and no message says so");
    }
    // The command completed: no message says that it failed. A message that names a step of its
    // own that failed beside the command (a drawing, the toolbar's update) says what happened.
    void ExpectNoFailureTold(bool completed) {
        if (!completed) return;
        for (const std::string& text : m_failureMessages) {
            if (text.starts_with("Drawing the ") || text.starts_with("Updating the toolbar failed")) continue;
            Fault("wrong-words", m_command + " completed, yet a message says it failed: \"" + text + "\"");
            return;
        }
    }
    // The messages of failure of the last armed run (Disarm).
    std::vector<std::string> m_failureMessages;
    // What a later step of the command rightly says once an earlier one failed, if anything.
    std::string m_consequence;

    // ---- the program ----------------------------------------------------------------------------

    CTorvelDoc& Doc() { return m_program.Document(); }
    int ComputedRows() {
        int n = 0;
        for (const auto& row : Doc().Rows) n += row->GetStatus() == kRowComputedByProcess;
        return n;
    }
    bool Opened() { return static_cast<int>(Doc().Rows.size()) >= m_sample->Channels(); }
    bool Processed() { return ComputedRows() == static_cast<int>(m_sample->written.angularCurves.size()); }

    void AnswerEntry(ui::CDialog& d) {
        ui::testing::Click(d, IDC_SOURCE_FILES);
        ui::testing::Click(d, ui::IDOK);
    }

    // Start-up and File Open through the scripted dialogs, then Process.
    void OpenScripted() {
        m_desktop.ExpectDialog([this](ui::CDialog& d) { AnswerEntry(d); }, IDD_SOURCE_SELECTION);
        m_desktop.ExpectDialog(
            [this](ui::CDialog& d) {
                m_desktop.AnswerNextFileDialogs({m_sample->written.mhdFile});
                ui::testing::Click(d, IDC_MHD_READ);
                ui::testing::Click(d, ui::IDOK);
            },
            IDD_PARAMETER_DIALOG);
        if (!m_program.Init()) return Fault("other", "the program does not start");
        ui::testing::ProcessEvents();
        m_program.Process(true);
        if (!Opened() || !Processed() || !m_desktop.messages.empty()) Fault("other", "the setup's File Open and Process fail");
        m_desktop.messages.clear();
    }

    // File Open (posted at start) through the real dialogs, and Process: refused in turn.
    void OpenAndProcess() {
        const auto script = [this] {
            m_desktop.Expect(IDD_SOURCE_SELECTION, [this](ui::CDialog& d) { AnswerEntry(d); });
            m_desktop.Expect(IDD_PARAMETER_DIALOG, [this](ui::CDialog& d) {
                {
                    alloc::Paused paused;
                    m_desktop.files.push_back(m_sample->written.mhdFile);
                }
                ui::testing::Click(d, IDC_MHD_READ);
                ui::testing::Click(d, ui::IDOK);
            });
        };
        script();
        if (!m_program.Init()) return Fault("other", "the program does not start");
        Arm();
        AsTheRunLoop([] { ui::testing::ProcessEvents(); });
        const bool opened = Opened();
        if (opened) AsTheRunLoop([this] { m_program.Process(true); });
        const bool processed = opened && Processed();
        Disarm();
        // A failure of a drawing is told once the event loop is back: it belongs to this run.
        AsTheRunLoop([] { ui::testing::ProcessEvents(); });
        ExpectTold(opened, "File Open ends without the test");
        ExpectTold(!opened || processed, "Process ends without the computed rows");
        ExpectNoFailureTold(processed);
        // With the memory back, the user opens and processes again.
        m_desktop.messages.clear();
        if (!opened) {
            m_desktop.loops.clear();
            m_desktop.realLoops = true;
            script();
            if (!m_program.Frame().SendCommand(ui::cmd::FileOpen)) Fault("other", "File Open is not offered again");
            m_desktop.realLoops = false;
        }
        m_program.Process(true);
        if (!Opened() || !Processed() || !m_desktop.messages.empty())
            Fault("other", "File Open and Process fail again with the memory back");
    }

    // ---- Plot -----------------------------------------------------------------------------------

    CPlotView& PlotView() { return *m_program.Frame().GetPlotView(); }
    QImage Picture() {
        ui::testing::ProcessEvents();
        return PlotView().GetSafeHwnd()->grab().toImage();
    }
    void SizeFrame(int width, int height) {
        m_program.Frame().ShowWindow(ui::SW_RESTORE);
        m_program.Frame().MoveWindow(0, 0, width, height);
        ui::testing::ProcessEvents();
    }
    void ClickPlot() { ui::testing::Click(m_program.Frame().GetDialogBar(), IDC_BAR_PLOT); }
    // A fresh Plot of the ticked curves at the pane's size, as drawn.
    QImage FreshPlot() {
        ClickPlot();
        return Picture();
    }

    void PlotCommand() {
        CTorvelView& grid = m_program.Grid();
        for (long line = 0; line < grid.Grid().GetNumberRows(); ++line)
            if (!testsupport::ClickCell(grid.Grid(), CMHDGrid::kPlot, line)) return Fault("other", "a P box cannot be ticked");
        SizeFrame(900, 640);
        if (m_command != "plot") {
            ClickPlot();
            Picture();
            if (!PlotView().Chart()) return Fault("other", "the setup's Plot draws no chart");
        }
        m_desktop.clipboardImages = 0;
        Arm();
        AsTheRunLoop([this] {
            if (m_command == "plot") ClickPlot();
            else if (m_command == "plot-resize") m_program.Frame().MoveWindow(0, 0, 1180, 760);
            else if (m_command == "plot-maximise") m_program.Frame().ShowWindow(ui::SW_SHOWMAXIMIZED);
            else if (m_command == "plot-copy") m_program.Frame().SendCommand(ui::ID_EDIT_COPY_CMD);
        });
        AsTheRunLoop([this] {
            ui::testing::ProcessEvents();
            if (PlotView().Chart()) PlotView().GetSafeHwnd()->grab();
        });
        Disarm();
        // The shortage's notice does not say that the chart could not follow.
        const bool told = !m_failureMessages.empty();
        if (m_command == "plot") ExpectTold(PlotView().Chart() != nullptr, "Plot draws no chart");
        if (m_command == "plot-copy") {
            ExpectTold(m_desktop.clipboardImages == 1, "Edit Copy puts no picture on the clipboard");
            ExpectNoFailureTold(m_desktop.clipboardImages == 1);
        }
        if (!PlotView().Chart()) {
            m_desktop.messages.clear();
            FreshPlot();
            if (!PlotView().Chart() || !m_desktop.messages.empty()) Fault("other", "Plot fails again with the memory back");
            return;
        }
        // What the user sees now: the chart as a fresh Plot draws it, unless a message said the
        // chart could not follow.
        const QImage now = Picture();
        // Once the memory is back, the next resize draws the chart afresh.
        const QSize pane = PlotView().GetSafeHwnd()->size();
        SizeFrame(pane.width() == 1000 ? 1040 : 1000, 700);
        const QImage afterResize = Picture();
        const QImage freshAfter = FreshPlot();
        // For a person to look at: TORVEL_SWEEP_PICTURES names a folder for the two pictures.
        if (const char* folder = std::getenv("TORVEL_SWEEP_PICTURES")) {
            afterResize.save(QString::fromUtf8(folder) + QStringLiteral("/after-resize.png"));
            freshAfter.save(QString::fromUtf8(folder) + QStringLiteral("/fresh.png"));
        }
        if (afterResize != freshAfter) Fault("wrong-picture", "the chart after a resize with the memory back differs from a fresh Plot");
        // Plot completed when it drew the chart a fresh Plot draws: then no message says it failed.
        if (!told || m_command == "plot") {
            if (m_command == "plot-resize") SizeFrame(1180, 760);
            else if (m_command == "plot-maximise") m_program.Frame().ShowWindow(ui::SW_SHOWMAXIMIZED);
            else SizeFrame(900, 640);
            ui::testing::ProcessEvents();
            const QImage fresh = FreshPlot();
            if (fresh.size() != now.size()) Fault("other", "the fresh Plot is not of the size the command left");
            else if (!told && fresh != now) Fault("wrong-picture", "the chart the command left, untold, differs from a fresh Plot");
            else if (told) ExpectNoFailureTold(fresh == now);
        }
    }

    // ---- files ----------------------------------------------------------------------------------

    // The files of `folder` after a command that writes `reference`'s files into it, over the
    // `old` ones: each is the old one or the whole new one, nothing else stands there. True when
    // every file is the new one.
    bool ExpectWholeFiles(const fs::path& folder, const Files& old, const Files& reference,
                          const std::function<bool(const std::string&, const std::string&)>& same = {}) {
        bool complete = true;
        for (const auto& [name, bytes] : Contents(folder)) {
            const auto o = old.find(name);
            const auto r = reference.find(name);
            if (r == reference.end() && o == old.end()) {
                Fault("temporary", "left in the folder: " + name);
                continue;
            }
            const bool isNew = r != reference.end() && (same ? same(bytes, r->second) : bytes == r->second);
            const bool isOld = o != old.end() && bytes == o->second;
            if (!isNew && !isOld) Fault("cut-file", name + " is neither the old file nor the whole new one (" +
                                                        std::to_string(bytes.size()) + " bytes)");
            if (r != reference.end()) complete = complete && isNew;
        }
        for (const auto& [name, bytes] : old)
            if (!fs::exists(folder / name)) Fault("cut-file", "the old " + name + " is gone");
        for (const auto& [name, bytes] : reference)
            if (!fs::exists(folder / name)) complete = false;
        return complete;
    }

    // The old files: one of each name the command writes, and one it does not touch.
    Files WriteOld(testsupport::TempDir& dir, const Files& reference) {
        for (const auto& [name, bytes] : reference) dir.write(name, "earlier " + name + "\r\n");
        dir.write("keep.txt", "a file of the user's\r\n");
        return Contents(dir.path());
    }

    void ChooseFolder(bool realLoop, const std::string& folder) {
        const Script script = [folder](ui::CDialog& d) {
            dynamic_cast<ui::CFolderBrowserDlg&>(d).SetSelection(folder);
            ui::testing::Click(d, ui::IDOK);
        };
        if (realLoop) m_desktop.Expect(ui::IDD_FOLDER_BROWSER, script);
        else m_desktop.ExpectDialog(script, ui::IDD_FOLDER_BROWSER);
    }

    void SaveCommand() {
        const unsigned id = m_command == "save-uds" ? ID_SAVE_NEW_UDS_FILES
                            : m_command == "save-xy" ? ID_SAVE_NEW_ASCII_XY_FILES
                                                     : ID_SAVE_NEW_EV5_FILE;
        testsupport::TempDir ref, out;
        ChooseFolder(false, ref.path().string());
        m_program.Frame().SendCommand(id);
        const Files reference = Contents(ref.path());
        if (reference.empty() || !m_desktop.messages.empty()) return Fault("other", "the reference Save fails");
        const Files old = WriteOld(out, reference);
        const auto save = [&](bool armed) {
            ChooseFolder(true, out.path().string());
            if (armed) Arm();
            else m_desktop.realLoops = true;
            AsTheRunLoop([&] { m_program.Frame().SendCommand(id); });
            if (armed) Disarm();
            m_desktop.realLoops = false;
        };
        save(true);
        const bool complete = ExpectWholeFiles(out.path(), old, reference);
        ExpectTold(complete, m_command + " leaves files unwritten");
        ExpectNoFailureTold(complete);
        m_desktop.messages.clear();
        m_desktop.loops.clear();
        save(false);
        if (!ExpectWholeFiles(out.path(), old, reference) || !m_desktop.messages.empty())
            Fault("other", m_command + " fails again with the memory back");
    }

    // A command that writes one file through a dialog of its own: its reference first, then the
    // refused run over an old file, then once more with the memory back.
    void OneFile(const std::string& name, const std::function<void(bool realLoop, const std::string& path)>& command,
                 const std::function<bool(const std::string&, const std::string&)>& same = {},
                 alloc::Threads threads = alloc::Threads::Arming) {
        testsupport::TempDir ref, out;
        ref.write(name, "");
        command(false, ref.dir() + name);
        const Files reference = Contents(ref.path());
        if (reference.at(name).empty() || !m_desktop.messages.empty()) {
            for (const auto& m : m_desktop.messages) std::printf("MESSAGE %s\n", m.text.c_str());
            for (const unsigned id : m_desktop.unexpectedDialogs) std::printf("UNSCRIPTED DIALOG %u\n", id);
            return Fault("other", "the reference run fails");
        }
        const Files old = WriteOld(out, reference);
        command(true, out.dir() + name);
        Arm(threads);
        AsTheRunLoop([this] { m_run(); });
        Disarm();
        const bool complete = ExpectWholeFiles(out.path(), old, reference, same);
        ExpectTold(complete, m_command + " does not write its file");
        ExpectNoFailureTold(complete);
        // Answers the refused run left unused are not the rerun's.
        m_desktop.messages.clear();
        m_desktop.files.clear();
        m_desktop.loops.clear();
        command(true, out.dir() + name);
        m_desktop.realLoops = true;
        m_run();
        m_desktop.realLoops = false;
        if (!ExpectWholeFiles(out.path(), old, reference, same) || !m_desktop.messages.empty())
            Fault("other", m_command + " fails again with the memory back");
    }
    // The commands below prepare their run in `m_run`: with `realLoop` for the real modal loops
    // (run by OneFile), without it for the scripted desktop, which runs it at once.
    std::function<void()> m_run;

    void MhdWrite() {
        // Write, after a Read that failed, has nothing to write.
        m_consequence = "No Data to write to file.\n";
        OneFile("mhd.xml", [this](bool realLoop, const std::string& path) {
            // The parameters read from the sample's file, then written to the chosen one.
            const Script script = [](ui::CDialog& d) {
                ui::testing::Click(d, IDC_MHD_READ);
                ui::testing::Click(d, IDC_MHD_WRITE);
                ui::testing::Click(d, ui::IDCANCEL);
            };
            if (realLoop) {
                m_desktop.Expect(IDD_PARAMETER_DIALOG, script);
                alloc::Paused paused;
                m_desktop.files.push_back(m_sample->written.mhdFile);
                m_desktop.files.push_back(path);
            } else {
                m_desktop.ExpectDialog(script, IDD_PARAMETER_DIALOG);
                m_desktop.AnswerNextFileDialogs({m_sample->written.mhdFile, path});
            }
            m_run = [this] { m_program.Frame().SendCommand(ID_EDIT_LOAD_PARAMETERS); };
            if (!realLoop) m_run();
        });
    }

    void SpecificationSave() {
        OneFile("test.ev5", [this](bool realLoop, const std::string& path) {
            const Script script = [](ui::CDialog& d) {
                ui::testing::Click(d, IDC_SPEC_SAVE_EV5);
                ui::testing::Click(d, ui::IDOK);
            };
            if (realLoop) {
                m_desktop.Expect(IDD_SPECIFICATION, script);
                alloc::Paused paused;
                m_desktop.files.push_back(path);
            } else {
                m_desktop.ExpectDialog(script, IDD_SPECIFICATION);
                m_desktop.AnswerNextFileDialogs({path});
            }
            m_run = [this] { m_program.Frame().SendCommand(ID_VIEW_TEST_SPECIFICATION); };
            if (!realLoop) m_run();
        });
    }

    // The UDS dialog of the first computed row, its Print Preview page.
    void TickFirstComputed() {
        CTorvelView& grid = m_program.Grid();
        grid.FillSignalGrid();
        for (long line = 0; line < grid.Grid().GetNumberRows(); ++line) {
            if (grid.Grid().QuickGetText(CMHDGrid::kCurno, line) ==
                std::to_string(Doc().VehicleTest->GetTotcrv() + 1)) {
                testsupport::ClickCell(grid.Grid(), CMHDGrid::kPlot, line);
                return;
            }
        }
        Fault("other", "no computed row to tick");
    }
    void OnUdsPage(bool realLoop, const std::function<void(tqres::CUDSDialog&, tqres::CPrintPreviewer&)>& act) {
        const Script script = [act](ui::CDialog& d) {
            auto& uds = dynamic_cast<tqres::CUDSDialog&>(d);
            uds.GetNestedSheet().SetActivePage(4);
            act(uds, uds.PrintPreviewPage());
            ui::testing::Click(d, IDC_UDS_CANCEL);
        };
        if (realLoop) m_desktop.Expect(IDD_UDS_DIALOG, script);
        else m_desktop.ExpectDialog(script, IDD_UDS_DIALOG);
        m_run = [this] {
            m_program.Frame().SendCommand(ID_VIEW_UDS_SPECIFICATION);
            UdsReport::WaitForPrintThreads();
            ui::testing::ProcessEvents();
        };
        if (!realLoop) m_run();
    }

    void UdsExport() {
        TickFirstComputed();
        const int form = m_command == "uds-save-xy" ? IDC_PP_XYDATA : IDC_PP_YDATA;
        OneFile("curve.txt", [this, form](bool realLoop, const std::string& path) {
            if (realLoop) {
                alloc::Paused paused;
                m_desktop.files.push_back(path);
            } else {
                m_desktop.AnswerNextFileDialogs({path});
            }
            OnUdsPage(realLoop, [form](tqres::CUDSDialog&, tqres::CPrintPreviewer& pp) {
                ui::testing::Click(pp, form);
                ui::testing::Click(pp, IDC_PP_SAVE);
            });
        });
    }

    void PrintGrid() {
        FilePrintDialog printDialog;
        m_program.Frame().SetActiveView(m_program.Frame().GetGridView());
        OneFile(
            "grid.pdf",
            [this, &printDialog](bool realLoop, const std::string& path) {
                printDialog.outputFile = path;
                m_run = [this] { m_program.Frame().SendCommand(ID_FILE_PRINT); };
                if (!realLoop) m_run();
            },
            WholePdf);
    }

    void PrintReport() {
        TickFirstComputed();
        FilePrintDialog printDialog;
        const bool threaded = m_command == "report-threaded";
        OneFile(
            "report.pdf",
            [this, &printDialog, threaded](bool realLoop, const std::string& path) {
                printDialog.outputFile = path;
                OnUdsPage(realLoop, [threaded](tqres::CUDSDialog& d, tqres::CPrintPreviewer& pp) {
                    ui::testing::Click(pp, IDC_PP_FULL);
                    if (threaded) {
                        d.DispatchCommand(ID_FILE_PRINT, ui::BN_CLICKED);
                        alloc::Paused paused;
                        UdsReport::WaitForPrintThreads();
                    } else {
                        ui::testing::Click(pp, IDC_PP_PRINT);
                    }
                });
            },
            WholePdf, threaded ? alloc::Threads::All : alloc::Threads::Arming);
    }

    std::string m_command;
    long long m_k;
    alloc::Model m_model;
    ui::testing::TestEnvironment m_env;
    SweepDesktop m_desktop;
    ui::Desktop* m_previous = nullptr;
    ui::CWinApp m_app{"Torvel"};
    testsupport::TempDir m_work;
    std::unique_ptr<Sample> m_sample;
    Program m_program;
};

// Who asked for the refused allocation: "qt" when the first caller of operator new outside the C++
// library lies in a Qt library, "program" when it lies in this executable (the program's code and
// the test's), else "library".
const char* RefusedBy() {
    void* frames[48];
    const int n = alloc::RefusedStack(frames, 48);
    bool pastNew = false;
    for (int i = 0; i < n; ++i) {
        Dl_info info{};
        if (!dladdr(frames[i], &info) || !info.dli_fname) continue;
        const std::string_view file = info.dli_fname;
        const std::string_view name = info.dli_sname ? info.dli_sname : "";
        if (!pastNew) {
            pastNew = name.starts_with("_Znw") || name.starts_with("_Zna");
            continue;
        }
        if (file.find("libstdc++") != std::string_view::npos) continue;
        if (file.find("libQt6") != std::string_view::npos) return "qt";
        Dl_info self{};
        dladdr(reinterpret_cast<void*>(&RefusedBy), &self);
        return self.dli_fname && file == self.dli_fname ? "program" : "library";
    }
    return "unknown";
}

void WriteRefusedBy(int fd) {
    if (!alloc::Refused()) return;
    const std::string line = std::string("REFUSED BY ") + RefusedBy() + "\n";
    (void)!write(fd, line.data(), line.size());
}

std::string g_command;
long long g_k = 0;
alloc::Model g_model = alloc::Model::Program;

TEST(AllocationSweep, Command) {
    {
        Sweep sweep(g_command, g_k, g_model);
        try {
            sweep.Run();
        } catch (const std::exception& e) {
            alloc::Disarm();
            Fault("other", std::string("the run ends with \"") + e.what() + "\"");
        }
    }
    if (g_faults > 0) {
        std::printf("REFUSED allocation's stack:\n");
        std::fflush(stdout);
        alloc::WriteRefusedStack(1);
        WriteRefusedBy(1);
    }
    EXPECT_EQ(g_faults, 0);
}

// A crash leaves its stack in the run's log, then ends the run by its signal.
void OnCrash(int signal) {
    void* frames[64];
    const int n = backtrace(frames, 64);
    static const char head[] = "CRASH stack:\n";
    (void)!write(2, head, sizeof head - 1);
    backtrace_symbols_fd(frames, n, 2);
    static const char refused[] = "REFUSED allocation's stack:\n";
    (void)!write(2, refused, sizeof refused - 1);
    alloc::WriteRefusedStack(2);
    WriteRefusedBy(2);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

int main(int argc, char** argv) {
    // SIGTERM: the time limit of a run that hangs, with the stack where it waits.
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGTERM}) std::signal(signal, OnCrash);
    ::testing::InitGoogleTest(&argc, argv);
    // The program's own Qt application (its notify reports what a handler let through), on the
    // offscreen platform unless one was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    ui::CWinApp::InitQt(qtArgc, argv);
    // The program's reserve, as it starts.
    const ui::MemoryReserve reserve;
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& c : Sweep::Commands()) std::printf("%s\n", c.c_str());
        return 0;
    }
    const std::string model = argc == 4 ? argv[3] : "program";
    if ((argc != 3 && argc != 4) || (model != "program" && model != "any" && model != "short")) {
        std::fprintf(stderr, "usage: %s COMMAND K [program|any|short] | --list\n", argv[0]);
        return 2;
    }
    g_command = argv[1];
    g_k = std::atoll(argv[2]);
    g_model = model == "any" ? alloc::Model::Any : model == "short" ? alloc::Model::Short : alloc::Model::Program;
    return RUN_ALL_TESTS();
}

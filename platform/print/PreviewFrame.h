// A print-preview frame: a window of its own that shows the pages of a print job in Qt's print
// preview, with the standard preview commands on a toolbar (Print, Next Page, Prev Page, Two Page,
// Zoom In, Zoom Out, Close) and a menu that its owner hands in. The owner draws the pages: the
// frame hands it the printer of the preview, on which it runs its print job as it runs it on paper.
#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QPageLayout;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

namespace print {

// A menu item: text (with '&' for the mnemonic and "\t" before the shortcut text) and command id;
// an empty text is a separator. A disabled item is shown greyed.
struct PreviewMenuItem {
    std::string text;
    int id = 0;
    bool enabled = true;
};
struct PreviewMenu {
    std::string title;
    std::vector<PreviewMenuItem> items;
};

class CPreviewFrame : public QMainWindow {
    Q_OBJECT
public:
    enum Command { Print, Next, Prev, TwoPage, ZoomIn, ZoomOut, Close };
    // Draws every page of the job on `printer` (opening a painter on it and starting each page
    // after the first with newPage), exactly as the job draws them on paper.
    using PrintJobFn = std::function<void(QPrinter& printer)>;

    // `printer` is set up as the job's printer would be (printer, paper, orientation, margins and
    // so resolution): the preview's pages are those the job prints. With a parent the frame is
    // still a window of its own (and goes when the parent goes).
    CPreviewFrame(PrintJobFn job, const std::vector<PreviewMenu>& menus, std::unique_ptr<QPrinter> printer,
                  QWidget* parent = nullptr);
    ~CPreviewFrame() override;

    // Called once when the preview ends, however it ends (Close, the close box, EndPreview, the
    // frame destroyed by its parent); the frame then deletes itself.
    std::function<void()> onEnd;
    // A menu command chosen by the user.
    std::function<void(int id)> onCommand;

    // Ends the preview as its Close button does.
    void EndPreview();

    QAction* ToolbarAction(Command command) const;
    // The menu item of command `id`, or nullptr.
    QAction* MenuAction(int id) const;
    QToolBar* Toolbar() const { return m_toolbar; }
    QPrintPreviewWidget* PreviewWidget() const { return m_preview; }
    // The page the pages are laid out on.
    QPageLayout Page() const;
    // Pages count from 1; the highest page is the last page drawn (1 when the job drew none: the
    // preview always shows a first page).
    int CurrentPage() const;
    int HighestPage() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Activated();
    void DisplayPageNumber();
    void Step(int delta);

    PrintJobFn m_job;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
    QToolBar* m_toolbar = nullptr;
    std::vector<QAction*> m_commands;
    std::vector<std::pair<int, QAction*>> m_menuActions;
    bool m_ended = false;
};

}  // namespace print

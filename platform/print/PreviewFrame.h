// A print-preview frame: a window of its own that shows the pages of a print job in Qt's print
// preview, with the standard preview commands on a toolbar (Print, Next Page, Prev Page, Two Page,
// Zoom In, Zoom Out, Close) and a menu that its owner hands in. The owner draws the pages: the
// frame asks it for the page count and has it draw page n on a device context.
#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/DC.h"
#include "platform/print/PrintInfo.h"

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
    using PageCountFn = std::function<int()>;
    // Draws page info.m_nCurPage on dc, whose drawing rectangle info holds.
    using DrawPageFn = std::function<void(CDC& dc, CPrintInfo& info)>;

    // The pages are laid out on `page` (the paper, orientation and margins of the printer the job
    // would print on). With a parent the frame is still a window of its own (and goes when the
    // parent goes).
    CPreviewFrame(PageCountFn pageCount, DrawPageFn drawPage, const std::vector<PreviewMenu>& menus,
                  const QPageLayout& page, QWidget* parent = nullptr);
    ~CPreviewFrame() override;

    // Called once when the preview ends, however it ends (Close, the close box, EndPreview, the
    // frame destroyed by its parent); the frame then deletes itself.
    std::function<void()> onEnd;
    // A menu command chosen by the user.
    std::function<void(int id)> onCommand;
    // Called on the device context of each rendering of the pages, before the page count is asked
    // for (a job lays out its pages there).
    std::function<void(CDC& dc)> onBeginPaint;

    // Ends the preview as its Close button does.
    void EndPreview();

    QAction* ToolbarAction(Command command) const;
    // The menu item of command `id`, or nullptr.
    QAction* MenuAction(int id) const;
    QToolBar* Toolbar() const { return m_toolbar; }
    QPrintPreviewWidget* PreviewWidget() const { return m_preview; }
    // The page the pages are laid out on.
    QPageLayout Page() const;
    // Renders the pages again (after the owner changed its pages or the orientation).
    void UpdatePreview();
    // Pages count from 1; the highest page is the last page drawn.
    int CurrentPage() const;
    int HighestPage() const { return m_highestPage; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Paint(QPrinter* printer);
    void Activated();
    void DisplayPageNumber();
    void Step(int delta);

    PageCountFn m_pageCount;
    DrawPageFn m_drawPage;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
    QToolBar* m_toolbar = nullptr;
    std::vector<QAction*> m_commands;
    std::vector<std::pair<int, QAction*>> m_menuActions;
    int m_highestPage = 1;
    bool m_ended = false;
};

}  // namespace print

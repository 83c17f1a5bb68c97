/*
 * Builds a preview window around a printer it owns and lets the user page and zoom through what
 * the print job draws. The constructor wires menu, toolbar and preview widget, then asks for a
 * first preview: the widget emits paintRequested, which runs the job, and previewChanged, which
 * sets the paging buttons. Close, the close box and outside callers meet in EndPreview, while the
 * destructor covers a frame that skipped it. Both share m_ended, so the owner's onEnd runs at most
 * once.
 */
#include "platform/print/PreviewFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

#include <algorithm>

namespace print {

namespace {

// The standard preview commands, in toolbar order.
const char* const kCommandTexts[] = {"&Print...", "&Next Page", "Pre&v Page", "&Two Page",
                                     "Zoom &In", "Zoom &Out", "&Close"};

}  // namespace

CPreviewFrame::CPreviewFrame(PrintJobFn job, const std::vector<PreviewMenu>& menus,
                             std::unique_ptr<QPrinter> printer, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_job(std::move(job)), m_printer(std::move(printer)) {
    for (const PreviewMenu& menu : menus) {
        QMenu* m = menuBar()->addMenu(QString::fromStdString(menu.title));
        for (const PreviewMenuItem& item : menu.items) {
            if (item.text.empty()) {
                m->addSeparator();
                continue;
            }
            QAction* action = m->addAction(QString::fromStdString(item.text));
            action->setEnabled(item.enabled);
            // Copied by value because the lambda outlives the loop's item; onCommand is looked up
            // at each click, so the owner may set it after construction.
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] {
                if (onCommand) onCommand(id);
            });
            m_menuActions.emplace_back(id, action);
        }
    }

    m_toolbar = addToolBar(QStringLiteral("Preview"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The texts must stay in the order of the Command enum, whose values index m_commands.
    for (const char* text : kCommandTexts) m_commands.push_back(m_toolbar->addAction(QString::fromUtf8(text)));
    // Printing is not offered from the preview.
    m_commands[Print]->setVisible(false);
    connect(m_commands[Next], &QAction::triggered, this, [this] { Step(1); });
    connect(m_commands[Prev], &QAction::triggered, this, [this] { Step(-1); });
    connect(m_commands[TwoPage], &QAction::triggered, this, [this] {
        // The label names the mode the next click brings: from single page this switches to facing
        // pages and the button then reads "One Page".
        const bool two = m_preview->viewMode() != QPrintPreviewWidget::FacingPagesView;
        m_preview->setViewMode(two ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
        m_commands[TwoPage]->setText(two ? QStringLiteral("&One Page") : QStringLiteral("&Two Page"));
    });
    connect(m_commands[ZoomIn], &QAction::triggered, this, [this] { m_preview->zoomIn(); });
    connect(m_commands[ZoomOut], &QAction::triggered, this, [this] { m_preview->zoomOut(); });
    connect(m_commands[Close], &QAction::triggered, this, [this] { EndPreview(); });

    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_preview->setZoomMode(QPrintPreviewWidget::FitInView);
    setCentralWidget(m_preview);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        if (m_job) m_job(*printer);
    });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, [this] { DisplayPageNumber(); });
    // Must follow the connections above: the update emits paintRequested at once, and without a
    // listener no page would be drawn.
    m_preview->updatePreview();
    DisplayPageNumber();
}

CPreviewFrame::~CPreviewFrame() {
    // Destroyed by its parent without having been closed: the owner still hears that it ended.
    if (!m_ended) {
        m_ended = true;
        if (auto end = std::move(onEnd)) end();
    }
}

void CPreviewFrame::EndPreview() {
    if (m_ended) return;
    // Set before the callback, so an onEnd that calls EndPreview again returns at once.
    m_ended = true;
    if (auto end = std::move(onEnd)) end();
    hide();
    // Deferred because this may run inside the Close action's signal or closeEvent, which still
    // use the frame.
    deleteLater();
}

QAction* CPreviewFrame::ToolbarAction(Command command) const { return m_commands.at(static_cast<std::size_t>(command)); }

QAction* CPreviewFrame::MenuAction(int id) const {
    for (const auto& [itemId, action] : m_menuActions)
        if (itemId == id) return action;
    return nullptr;
}

QPageLayout CPreviewFrame::Page() const { return m_printer->pageLayout(); }

int CPreviewFrame::CurrentPage() const { return m_preview->currentPage(); }

// At least 1 even with no pages, which also keeps the bounds of the clamp in Step in order.
int CPreviewFrame::HighestPage() const { return std::max(1, m_preview->pageCount()); }

void CPreviewFrame::Step(int delta) {
    // On page 3 of 3, a step of 1 gives 4, clamped back to 3.
    const int page = std::clamp(CurrentPage() + delta, 1, HighestPage());
    m_preview->setCurrentPage(page);
    DisplayPageNumber();
}

void CPreviewFrame::Activated() {
    m_commands[Print]->setVisible(false);
    m_commands[Prev]->setEnabled(true);
    QWidget* focus = QApplication::focusWidget();
    // Focus already on a toolbar button stays there; from elsewhere it moves to Next Page.
    if (!focus || !m_toolbar->isAncestorOf(focus))
        if (QWidget* next = m_toolbar->widgetForAction(m_commands[Next])) next->setFocus();
    // Runs last, so on page 1 Prev Page ends up disabled despite being enabled above.
    DisplayPageNumber();
}

void CPreviewFrame::DisplayPageNumber() {
    const int page = CurrentPage();
    m_commands[Prev]->setEnabled(page > 1);
    m_commands[Next]->setEnabled(page < HighestPage());
}

void CPreviewFrame::closeEvent(QCloseEvent* event) {
    event->accept();
    EndPreview();
}

void CPreviewFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The event also comes when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activated();
}

void CPreviewFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    Activated();
}

}  // namespace print

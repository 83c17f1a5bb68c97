/*
 * Owns the life of the chart widget and turns outside requests into builds, layouts and pictures.
 * Applying properties only marks the chart as pending. The build runs later, from a paint, a
 * resize, a render or a request for the widget, and ends with a layout. Both view callbacks and
 * the methods here work on one Impl, whose address stays the same across Destroy and Create.
 */
#include "platform/chart/Chart.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>

#include "platform/chart/ChartImpl.h"
#include "platform/ui/Services.h"

namespace chart {

CChart::CChart() : m_impl(std::make_unique<Impl>()) {}

CChart::~CChart() { Destroy(); }

// Destroy runs first and resets the property store, so properties must be set after Create, even
// on a first call. A parent without a widget fails and leaves no chart; a null parent gives a
// top-level view that stays hidden.
bool CChart::Create(int, int, const ui::CRect& rect, ui::CWnd* parent, int) {
    Destroy();
    QWidget* parentWidget = parent ? parent->GetSafeHwnd() : nullptr;
    if (parent && !parentWidget) return false;
    auto* view = new ChartView(parentWidget);
    view->setGeometry(rect.left, rect.top, std::max(1, rect.Width()), std::max(1, rect.Height()));
    view->setRenderHint(QPainter::Antialiasing, true);
    view->setFrameStyle(QFrame::NoFrame);
    m_impl->chart = new QChart;
    m_impl->chart->setBackgroundRoundness(0);
    // The chart takes whatever size its pane has: its layout's minimum would keep it larger, and
    // the view takes the chart's minimum as its own when it is given the chart.
    m_impl->chart->setMinimumSize(1, 1);
    view->setChart(m_impl->chart);
    m_impl->chart->resize(view->size());
    m_impl->legend = new LegendItem;
    m_impl->legend->setParentItem(m_impl->chart);
    m_impl->legend->setZValue(10);
    m_impl->legend->setVisible(false);
    m_impl->textsItem = new TextsItem;
    m_impl->textsItem->setParentItem(m_impl->chart);
    m_impl->textsItem->setZValue(10);
    m_impl->view = view;
    // A build ends in Relayout, so a pending chart needs only Build here.
    view->resized = [impl = m_impl.get()] {
        if (impl->pending)
            impl->Build();
        else
            impl->Relayout();
    };
    view->painting = [impl = m_impl.get()] { impl->Build(); };
    if (parentWidget) view->show();
    return true;
}

void CChart::Destroy() {
    // The view owns its chart, and the chart its child items, so this one delete frees them all
    // before the raw pointers are reset. The QPointer is already null if Qt deleted the view with
    // its parent.
    if (m_impl->view) delete m_impl->view.data();
    *m_impl = Impl();
}

bool CChart::IsWindow() const { return m_impl->view != nullptr; }

void CChart::Apply() { m_impl->pending = m_impl->chart != nullptr; }

void CChart::ResetImage(int, int) {
    if (m_impl->view) m_impl->view->viewport()->update();
}

void CChart::SendMessage(int message, long, long) {
    if (message != PEWM_FITTOPARENT || !m_impl->view) return;
    QWidget* parent = m_impl->view->parentWidget();
    if (!parent) return;
    m_impl->view->setGeometry(parent->rect());
    // A hidden view gets its resize event only when it is shown: the chart fits it now.
    if (m_impl->chart && m_impl->chart->size() != QSizeF(m_impl->view->size())) {
        m_impl->chart->resize(m_impl->view->size());
        if (!m_impl->pending) m_impl->Relayout();
    }
}

QImage CChart::Render(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;  // no memory for the image
    image.fill(Qt::white);
    Impl& d = *m_impl;
    if (!d.chart) return image;
    d.Build();
    const QSizeF size = d.chart->size();
    d.chart->resize(width, height);
    d.Relayout();
    // Read before the size is restored, since the second Relayout overwrites curvesFit.
    const bool fits = d.curvesFit;
    if (fits) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        d.chart->scene()->render(&painter, QRectF(0, 0, width, height),
                                 QRectF(d.chart->pos(), QSizeF(width, height)));
    }
    d.chart->resize(size);
    d.Relayout();
    return fits ? image : QImage();
}

bool CChart::CopyToClipboard(int width, int height) {
    if (!m_impl->chart) return true;
    // Integer division: a width of 4 gives 0, raised to 1 pixel.
    const QImage image = Render(std::max(1, width / 5), std::max(1, height / 5));
    if (image.isNull()) return false;
    ui::CurrentDesktop().SetClipboardImage(image);
    return true;
}

QWidget* CChart::GetSafeHwnd() const {
    m_impl->Build();
    return m_impl->view.data();
}

}  // namespace chart

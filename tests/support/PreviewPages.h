// What a print preview shows: the pages its widget holds, drawn as the widget draws them (paper,
// page, the margins washed out) onto a PDF file or an image, for the poppler tools and for a person
// to read.
#pragma once

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintPreviewWidget>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace testsupport {

class PreviewPages {
public:
    // The pages of `preview`, whose pages are laid out on `page`.
    PreviewPages(QPrintPreviewWidget* preview, const QPageLayout& page) : m_page(page) {
        if (auto* view = preview->findChild<QGraphicsView*>(); view && view->scene())
            for (QGraphicsItem* item : view->scene()->items())
                if (!item->parentItem()) m_items.push_back(item);
        // The pages stand one below the other (one beside the other in a row), first page first.
        std::ranges::sort(m_items, [](const QGraphicsItem* a, const QGraphicsItem* b) {
            return a->pos().y() != b->pos().y() ? a->pos().y() < b->pos().y() : a->pos().x() < b->pos().x();
        });
    }

    int Count() const { return static_cast<int>(m_items.size()); }

    // Writes every page to `pdf`, one PDF page per page.
    bool WritePdf(const std::string& pdf) const {
        if (m_items.empty()) return false;
        QPdfWriter writer(QString::fromStdString(pdf));
        QPageLayout sheet = m_page;
        sheet.setMinimumMargins(QMarginsF());
        sheet.setMargins(QMarginsF());
        writer.setPageLayout(sheet);
        // A page's picture plays at the resolution it was recorded for; the page is scaled to the
        // sheet instead (the PDF keeps every position exact).
        writer.setResolution(PictureDpi());
        QPainter painter(&writer);
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (i > 0) writer.newPage();
            Paint(painter, *m_items[i], SheetPixels(PictureDpi()));
        }
        return painter.end();
    }

    // Page `n` (from 1) at `dpi`, the paper's size.
    QImage Image(int n, int dpi) const {
        const QSizeF points = m_page.fullRect(QPageLayout::Point).size();
        QImage image(static_cast<int>(points.width() / 72 * dpi),
                     static_cast<int>(points.height() / 72 * dpi), QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(std::lround(PictureDpi() / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        Paint(painter, *m_items.at(static_cast<std::size_t>(n - 1)), SheetPixels(dpi));
        return image;
    }

    // The pixels that page `n`, drawn at `dpi`, inks around its paper and the paper's shadow. The
    // page is drawn with a sheet's room on every side, where nothing clips it (a preview's view
    // shows whatever it paints there, on the grey around the page).
    int InkAroundPaper(int n, int dpi) const {
        QGraphicsItem& item = *m_items.at(static_cast<std::size_t>(n - 1));
        const QRectF r = item.boundingRect();
        const double scale = SheetPixels(dpi) / (r.width() + 2 * r.left());
        const QRectF around = r.adjusted(-r.width(), -r.height(), r.width(), r.height());
        QImage image((around.size() * scale).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(scale, scale);
            painter.translate(-around.topLeft());
            QStyleOptionGraphicsItem option;
            option.exposedRect = around;
            item.paint(&painter, &option, nullptr);
        }
        const QRect paper = QRectF((r.topLeft() - around.topLeft()) * scale, r.size() * scale)
                                .toAlignedRect()
                                .adjusted(-1, -1, 1, 1);
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += !paper.contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255);
        return ink;
    }

private:
    static int PictureDpi() { return QPicture().logicalDpiX(); }
    // The sheet's width in pixels at `dpi`.
    double SheetPixels(int dpi) const { return m_page.fullRect(QPageLayout::Point).width() / 72 * dpi; }
    // The item draws the paper from (0, 0) in the preview printer's pixels, with a border of shadow
    // around it; it is drawn scaled to a sheet `width` pixels wide.
    static void Paint(QPainter& painter, QGraphicsItem& item, double width) {
        const QRectF r = item.boundingRect();
        const double paper = r.width() + 2 * r.left();
        QStyleOptionGraphicsItem option;
        option.exposedRect = r;
        painter.save();
        painter.scale(width / paper, width / paper);
        item.paint(&painter, &option, nullptr);
        painter.restore();
    }

    QPageLayout m_page;
    std::vector<QGraphicsItem*> m_items;
};

}  // namespace testsupport

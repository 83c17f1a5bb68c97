#include "platform/print/QtDC.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QPrinter>
#include <QStringDecoder>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace print {

struct CQtDC::Impl {
    QPainter& painter;
    // On a printer, the sheet of paper in device pixels: nothing is drawn beside it.
    std::optional<QRect> paper;
    QStringDecoder decoder{"windows-1252"};
    // The font last asked for, kept with its metrics.
    LogFont lastRequest;
    int lastPixelSize = -1;
    QFont font;
    std::unique_ptr<QFontMetricsF> metrics;

    explicit Impl(QPainter& p) : painter(p) {
        if (auto* printer = dynamic_cast<QPrinter*>(p.device()))
            paper = printer->paperRect(QPrinter::DevicePixel)
                        .translated(-printer->pageRect(QPrinter::DevicePixel).topLeft())
                        .toAlignedRect();
    }

    // Starts a drawing step: the painter's state saved, its drawing limited to the paper. Qt's print
    // preview limits only its first page to the paper and would show beside the others what no
    // paper holds; the limit is set for each step, so that it holds on every page.
    QPainter& Begin() {
        painter.save();
        if (paper) painter.setClipRect(*paper);
        return painter;
    }

    QString Decode(std::string_view text) {
        if (!decoder.isValid()) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
        return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    }

    static QFont MakeFont(const LogFont& request, int pixelSize) {
        QFont f(QString::fromStdString(request.faceName));
        f.setPixelSize(pixelSize > 0 ? pixelSize : 1);
        f.setWeight(request.weight >= 700 ? QFont::Bold : QFont::Normal);
        f.setItalic(request.italic);
        f.setUnderline(request.underline);
        f.setStrikeOut(request.strikeOut);
        f.setKerning(false);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setStyleStrategy(QFont::PreferOutline);
        return f;
    }

    const QFontMetricsF& Use(const DeviceFont& df) {
        if (!metrics || lastPixelSize != df.pixelSize || !(lastRequest == df.request)) {
            font = MakeFont(df.request, df.pixelSize);
            metrics = std::make_unique<QFontMetricsF>(font, painter.device());
            lastRequest = df.request;
            lastPixelSize = df.pixelSize;
        }
        return *metrics;
    }
};

namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QPen ToQPen(const CDC::DevicePen& pen) {
    QPen p(ToQColor(pen.color));
    p.setWidth(pen.width);
    switch (pen.style) {
    case PS_DASH: p.setStyle(Qt::DashLine); break;
    case PS_DOT: p.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: p.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: p.setStyle(Qt::DashDotDotLine); break;
    default: p.setStyle(Qt::SolidLine); break;
    }
    p.setCapStyle(Qt::SquareCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

QPolygonF ToPolygon(const std::vector<Point>& points, int penWidth) {
    // A pen of odd width is centred on the pixel; even widths on the pixel edge.
    const double shift = (penWidth % 2) ? 0.5 : 0.0;
    QPolygonF poly;
    for (const auto& p : points) poly << QPointF(p.x + shift, p.y + shift);
    return poly;
}

}  // namespace

CQtDC::CQtDC(QPainter& painter)
    : CDC(painter.device()->logicalDpiX(), painter.device()->logicalDpiY(), painter.device()->width(),
          painter.device()->height()),
      m_impl(std::make_unique<Impl>(painter)) {}

CQtDC::CQtDC(QPainter& painter, int dpiX, int dpiY, int width, int height)
    : CDC(dpiX, dpiY, width, height), m_impl(std::make_unique<Impl>(painter)) {}

CQtDC::~CQtDC() = default;

std::string CQtDC::FaceUsed(const LogFont& font) const {
    return QFontInfo(Impl::MakeFont(font, 100)).family().toStdString();
}

CDC::DeviceMetrics CQtDC::FontMetrics(const DeviceFont& font) {
    const QFontMetricsF& fm = m_impl->Use(font);
    DeviceMetrics m;
    m.ascent = static_cast<int>(std::lround(fm.ascent()));
    m.descent = static_cast<int>(std::lround(fm.descent()));
    m.aveCharWidth = static_cast<int>(std::lround(fm.averageCharWidth()));
    m.maxCharWidth = static_cast<int>(std::lround(fm.maxWidth()));
    return m;
}

int CQtDC::TextAdvance(const DeviceFont& font, std::string_view text) {
    if (text.empty()) return 0;
    const QFontMetricsF& fm = m_impl->Use(font);
    return static_cast<int>(std::lround(fm.horizontalAdvance(m_impl->Decode(text))));
}

void CQtDC::PaintText(const DeviceFont& font, COLORREF color, const TextRun& run, const Rect* clip) {
    const QFontMetricsF& fm = m_impl->Use(font);
    QPainter& p = m_impl->Begin();
    if (clip)
        p.setClipRect(QRect(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top),
                      m_impl->paper ? Qt::IntersectClip : Qt::ReplaceClip);
    p.setFont(m_impl->font);
    p.setPen(ToQColor(color));
    p.drawText(QPointF(run.x, run.top + std::lround(fm.ascent())), m_impl->Decode(run.text));
    p.restore();
}

void CQtDC::PaintPolyline(const std::vector<Point>& points, const DevicePen& pen) {
    QPainter& p = m_impl->Begin();
    p.setPen(ToQPen(pen));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(ToPolygon(points, pen.width));
    p.restore();
}

void CQtDC::PaintPolygon(const std::vector<Point>& points, const DevicePen& pen, int brush) {
    QPainter& p = m_impl->Begin();
    p.setPen(ToQPen(pen));
    if (brush == NULL_BRUSH)
        p.setBrush(Qt::NoBrush);
    else
        p.setBrush(ToQColor(StockBrushColor(brush)));
    p.drawPolygon(ToPolygon(points, pen.width));
    p.restore();
}

void CQtDC::PaintBitmap(const Rect& dest, const BitmapInfo& info, const std::uint8_t* bits) {
    const int w = info.header.biWidth;
    const int h = std::abs(info.header.biHeight);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const COLORREF c = DibPixel(info, bits, x, y);
            line[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        }
    }
    // Stretched here to the device pixels, pixels repeated as the device stretches them, so that
    // the output device gets the image at its own resolution (a PDF would otherwise compress the
    // small source image lossily and blend its colours).
    const QRect target(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top);
    constexpr qint64 kMaxStretchedPixels = 16'000'000;
    if ((target.width() > w || target.height() > h) &&
        static_cast<qint64>(target.width()) * target.height() <= kMaxStretchedPixels)
        image = image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter& p = m_impl->Begin();
    p.drawImage(target, image);
    p.restore();
}

}  // namespace print

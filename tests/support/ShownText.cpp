/*
 * Renders a widget through a paint engine that drops shapes and pictures and keeps each text with
 * the part of it inside the clip, then judges those texts against expected values. ShownTexts owns
 * the device for one rendering and copies out what its engine collected; CheckShownTexts works on
 * that list. InkOf goes another way and renders real pixels into an image.
 */
#include "tests/support/ShownText.h"

#include <algorithm>

#include <QtGui/QFontMetricsF>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace testsupport {

namespace {

class TextEngine final : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating transforms, so points reach
    // drawTextItem in logical coordinates.
    TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::vector<ShownText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Nothing is tracked here: drawTextItem asks the painter for its clip and transform at each
    // text.
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QString text = item.text();
        const QFontMetricsF metrics(item.font());
        // Both the clip and the point are in the painter's logical coordinates.
        const bool clipped = painter() && painter()->hasClipping();
        const QRectF clip = clipped ? painter()->clipBoundingRect() : QRectF();
        QString shown;
        // Measuring growing prefixes instead of single characters takes kerning into account. A
        // character from 10 to 16 has its middle at 13, so a clip ending at 12 drops it and one
        // ending at 13 keeps it.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qreal left = at.x() + metrics.horizontalAdvance(text.left(i));
            const qreal right = at.x() + metrics.horizontalAdvance(text.left(i + 1));
            const qreal middle = (left + right) / 2;
            if (!clipped || (middle >= clip.left() && middle <= clip.right())) shown += text[i];
        }
        // `at` lies on the baseline, so the box begins one ascent above it; the combined transform
        // then carries it to device pixels.
        const QRectF logical(at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
        const QRectF box = painter() ? painter()->combinedTransform().mapRect(logical) : logical;
        texts.push_back({text.toStdString(), shown.toStdString(), box.left(), box.top(), box.right(), box.bottom()});
    }
};

class TextDevice final : public QPaintDevice {
public:
    explicit TextDevice(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    // Mutable because paintEngine() is const but must hand out an engine that can be written to.
    mutable TextEngine engine;

protected:
    // Sizes and resolution have to agree: at 96 dots per inch 960 pixels are 254 mm, so a width of
    // 480 gives 127.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // Qt reads this ratio as a fixed-point number, so the bare scale factor means 1.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize m_size;
};

}  // namespace

std::vector<ShownText> ShownTexts(QWidget* widget) {
    if (!widget) return {};
    TextDevice device(widget->size());
    widget->render(&device);
    return device.engine.texts;
}

bool ShowsWhole(const ShownText& text) {
    return text.shown == text.drawn && text.drawn.find("...") == std::string::npos &&
           text.drawn.find("\xe2\x80\xa6") == std::string::npos;
}

ShownCheck CheckShownTexts(QWidget* widget, const std::vector<std::string>& values) {
    static const std::string ellipsis = "\xe2\x80\xa6";
    auto isValue = [&](const std::string& text) { return std::find(values.begin(), values.end(), text) != values.end(); };
    // Strictly longer values only, so a whole value is not taken for its own end.
    auto endsSome = [&](const std::string& text) {
        return std::any_of(values.begin(), values.end(), [&](const std::string& v) {
            return v.size() > text.size() && v.compare(v.size() - text.size(), text.size(), text) == 0;
        });
    };
    // An empty text begins any value, so a lone ellipsis passes when there are values at all.
    auto beginsSome = [&](const std::string& text) {
        return std::any_of(values.begin(), values.end(), [&](const std::string& v) { return v.rfind(text, 0) == 0; });
    };
    ShownCheck check;
    for (const ShownText& t : ShownTexts(widget)) {
        // One text can bring several faults: with the value "12.50" cut to "50", it is reported
        // here as cut and below as the end of a value, unless "50" is a value too.
        if (t.shown != t.drawn) check.faults.push_back("\"" + t.drawn + "\" shows as \"" + t.shown + "\"");
        if (!t.shown.empty() && !isValue(t.shown) && endsSome(t.shown))
            check.faults.push_back("\"" + t.shown + "\" is the end of a value");
        if (isValue(t.drawn)) continue;
        const bool elided = t.drawn.size() >= ellipsis.size() &&
                            t.drawn.compare(t.drawn.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
        if (elided && beginsSome(t.drawn.substr(0, t.drawn.size() - ellipsis.size())))
            ++check.elided;
        else
            check.faults.push_back("\"" + t.drawn + "\" is no value");
    }
    return check;
}

QImage InkOf(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before alpha 0 can mean
    // untouched.
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

}  // namespace testsupport

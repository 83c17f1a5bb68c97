#include "platform/chart/Pens.h"

#include <QtGui/QColor>

#include <iterator>

namespace chart {

namespace {

// The curves' colours: Petroff's ten-colour sequence for accessible charts, chosen to stay apart
// for viewers with any of the common colour-vision deficiencies. Curves past the tenth take the
// colours again, each round of ten with a dash pattern of its own.
constexpr QRgb kCurveColours[] = {0x3f90da, 0xffa90e, 0xbd1f01, 0x94a4a2, 0x832db6,
                                  0xa96b59, 0xe76300, 0xb9ac70, 0x717581, 0x92dadd};
constexpr std::size_t kColourCount = std::size(kCurveColours);

// The dash patterns of the rounds after the first (dash and gap lengths in pixels): dashes, dots,
// dash-dot, dash-dot-dot.
const QList<qreal> kCurvePatterns[] = {{7, 4}, {2, 3}, {9, 3, 2, 3}, {9, 3, 2, 3, 2, 3}};
constexpr std::size_t kRounds = 1 + std::size(kCurvePatterns);

}  // namespace

// The first round is drawn solid in the theme's width; the later rounds one pixel wide, a width
// whose patterns the raster engine draws as fast as solid lines (a wider patterned line is
// stroked dash by dash, many times slower).
QPen CurvePen(QPen pen, std::size_t curve) {
    pen.setColor(QColor(kCurveColours[curve % kColourCount]));
    const std::size_t round = (curve / kColourCount) % kRounds;
    if (round == 0) {
        pen.setStyle(Qt::SolidLine);
        return pen;
    }
    pen.setWidthF(1.0);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern(kCurvePatterns[round - 1]);
    return pen;
}

}  // namespace chart

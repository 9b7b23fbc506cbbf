#include "gui/picture_grid.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gui/mark_label.h"
#include "gui/picture_units.h"
#include "gui/picture_zoom.h"

namespace rodida {

namespace {

const QColor kLineColor(0, 0, 80, 32);
const QColor kZeroColor(0, 0, 80, 72);
const QColor kLabelColor(40, 40, 90);
// More lines than any drawing holds at kLeastGridPixels: a spacing lost to rounding draws none.
constexpr double kMostLines = 1000;

// The decimals that `spacing`, 1, 2 or 5 times a power of ten, needs.
int DecimalsOf(double spacing) {
  return std::max(0, -static_cast<int>(std::floor(std::log10(spacing) + 1e-9)));
}

struct Span {
  double low, high;
};

// The whole multiples of `spacing` within `span`, one call each, at most kMostLines of them.
template <typename Line>
void EachMultiple(Span span, double spacing, Line line) {
  const double first = std::ceil(span.low / spacing), last = std::floor(span.high / spacing);
  if (!(last - first < kMostLines)) return;
  // Counted, not stepped: far from zero a multiple plus one may be the same double.
  const int count = static_cast<int>(last - first) + 1;
  for (int i = 0; i < count; ++i) line((first + i) * spacing, first + i == 0);
}

}  // namespace

double GridSpacing(double pixelsPerUnit) {
  const double pixels = std::abs(pixelsPerUnit);
  if (!std::isfinite(pixels) || pixels == 0) return 0;
  const double least = kLeastGridPixels / pixels;
  const double power = std::pow(10.0, std::floor(std::log10(least)));
  // Within a hair of a step the step is taken: 40 pixels apart are far enough.
  for (const double step : {1.0, 2.0, 5.0, 10.0}) {
    if (step * power >= least * (1 - 1e-9)) return step * power;
  }
  return 10 * power;
}

QString GridLabel(double spacing, const QString& unit) {
  return QCoreApplication::translate("PictureGrid", "grid %1 %2")
      .arg(QString::number(spacing, 'f', DecimalsOf(spacing)), unit);
}

void PaintGrid(QPainter& painter, const PictureZoom& zoom, const PictureUnits& units, QSize size) {
  if (!units.Usable()) return;
  const double spacing = GridSpacing(units.PixelsPerUnit() * zoom.scale);
  if (!(spacing > 0) || !std::isfinite(spacing)) return;
  const auto program = [&](QPointF screen) { return units.ToProgram(zoom.ToPicture(screen)); };
  const auto screen = [&](double x, double y) { return zoom.ToScreen(units.ToPicture({x, y})); };
  const QPointF a = program(QPointF(0, 0)), b = program(QPointF(size.width(), size.height()));
  painter.save();
  const auto pen = [&](bool zero) {
    QPen line(zero ? kZeroColor : kLineColor, 1);
    line.setCosmetic(true);
    painter.setPen(line);
  };
  EachMultiple({std::min(a.x(), b.x()), std::max(a.x(), b.x())}, spacing, [&](double x, bool zero) {
    pen(zero);
    const double at = screen(x, 0).x();
    painter.drawLine(QPointF(at, 0), QPointF(at, size.height()));
  });
  EachMultiple({std::min(a.y(), b.y()), std::max(a.y(), b.y())}, spacing, [&](double y, bool zero) {
    pen(zero);
    const double at = screen(0, y).y();
    painter.drawLine(QPointF(0, at), QPointF(size.width(), at));
  });
  painter.restore();
  PaintMarkLabel(painter, QPointF(4, 4), GridLabel(spacing, units.Unit()), kLabelColor,
                 QRect(QPoint(), size));
}

}  // namespace rodida

#include "gui/picture_ruler.h"

#include <QCoreApplication>
#include <QPainter>
#include <cmath>

#include "gui/mark_label.h"
#include "gui/picture_units.h"
#include "gui/picture_zoom.h"

namespace rodida {

namespace {

const QColor kRulerColor(20, 20, 20);
// The label sits this far beside the pointer's end, off the line.
constexpr QPointF kLabelOffset(12, -24);
// The ends' ticks, across the line, in screen pixels.
constexpr double kTick = 5.0;

// Two decimals, never "-0.00".
QString Figure(double value) {
  const QString text = QString::number(value, 'f', 2);
  return text == "-0.00" ? QString("0.00") : text;
}

// A short stroke across the line at `at`.
void PaintTick(QPainter& painter, QPointF at, QPointF across) {
  painter.drawLine(at - across * kTick, at + across * kTick);
}

}  // namespace

QString RulerText(double dx, double dy, const QString& unit) {
  return QCoreApplication::translate("PictureRuler", "%1 %2  ΔX %3  ΔY %4")
      .arg(Figure(std::hypot(dx, dy)), unit, Figure(dx), Figure(dy));
}

void PictureRuler::Measure(QPointF from, QPointF to) {
  from_ = from;
  to_ = to;
  shown_ = from != to;
}

QString PictureRuler::Text(const PictureUnits& units) const {
  if (!shown_ || !units.Usable()) return {};
  const QPointF delta = units.ToProgram(to_) - units.ToProgram(from_);
  return RulerText(delta.x(), delta.y(), units.Unit());
}

void PictureRuler::Paint(QPainter& painter, const PictureZoom& zoom, const PictureUnits& units,
                         QSize size) const {
  const QString text = Text(units);
  if (text.isEmpty()) return;
  const QPointF from = zoom.ToScreen(from_), to = zoom.ToScreen(to_);
  const QPointF along = to - from;
  const double length = std::hypot(along.x(), along.y());
  const QPointF across = length > 0 ? QPointF(-along.y(), along.x()) / length : QPointF(0, 1);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // A pale halo under the line keeps it readable over the black contour and the red band.
  for (const QPen& pen : {QPen(QColor(255, 255, 255, 200), 4), QPen(kRulerColor, 1.5)}) {
    painter.setPen(pen);
    painter.drawLine(from, to);
    PaintTick(painter, from, across);
    PaintTick(painter, to, across);
  }
  painter.restore();
  PaintMarkLabel(painter, to + kLabelOffset, text, kRulerColor, QRect(QPoint(), size));
}

}  // namespace rodida

// The ruler: a Shift drag on the picture measures from where it began to the pointer. Its ends
// are held in picture pixels, so that it stays on the same points of the picture when the view
// is zoomed or panned, and it is read through the view mapping (picture_units.h) in the
// program's unit: the length and the distances along X and Y.
#pragma once

#include <QPointF>
#include <QSize>
#include <QString>

class QPainter;

namespace rodida {

class PictureUnits;
struct PictureZoom;

// "12.50 mm  ΔX 10.00  ΔY -7.50": the length of (dx, dy) in `unit`, then dx and dy.
QString RulerText(double dx, double dy, const QString& unit);

class PictureRuler {
 public:
  // Measures from `from` to `to`, picture pixels; the same point twice shows no ruler.
  void Measure(QPointF from, QPointF to);
  void Clear() { shown_ = false; }
  bool Shown() const { return shown_; }
  // The reading, empty while none is shown or the mapping cannot be read back.
  QString Text(const PictureUnits& units) const;
  // The line and its reading over a drawing of `size`, in screen pixels.
  void Paint(QPainter& painter, const PictureZoom& zoom, const PictureUnits& units,
             QSize size) const;

 private:
  bool shown_ = false;
  QPointF from_;
  QPointF to_;
};

}  // namespace rodida

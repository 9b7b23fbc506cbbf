// The view mapping between the drawing's pixels and the program's units, in fractions of a
// pixel: for what is painted over the picture (grid, extents box) and for what is measured on
// it (the ruler). An internal point (X, Y) is drawn in the pixel of column
// round((X - OffsetX) * Scale) and of row height - round((Y - OffsetY) * Scale) of the drawing
// (motion/step_pen.h); a program point is X * UnitFactor internal units.
#pragma once

#include <QPointF>
#include <QString>
#include <cstdint>

#include "core/machine.h"

namespace rodida {

class PictureUnits {
 public:
  // The mapping the machine's picture was drawn with, on a drawing `height` pixels high.
  PictureUnits(const Machine& m, int height);

  // Picture pixels per program unit (negative where a scale below 0 mirrors the picture).
  double PixelsPerUnit() const { return scale_ * unitFactor_; }
  // Finite and not 0: the mapping can be inverted.
  bool Usable() const;
  // The centre of the pixel that a step at program point (x, y) is drawn in, unrounded.
  QPointF ToPicture(QPointF program) const;
  // Its inverse: the program point at a point of the drawing, in picture pixels.
  QPointF ToProgram(QPointF picture) const;
  int32_t UnitFactor() const { return unitFactor_; }
  // "mm", "inch" or "steps".
  QString Unit() const;

 private:
  double scale_;
  double offsetX_, offsetY_;
  int32_t unitFactor_;
  double height_;
};

}  // namespace rodida

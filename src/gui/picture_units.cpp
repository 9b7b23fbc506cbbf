#include "gui/picture_units.h"

#include <cmath>

#include "gui/run_status.h"

namespace rodida {

PictureUnits::PictureUnits(const Machine& m, int height)
    : scale_(m.Scale),
      offsetX_(m.OffsetX),
      offsetY_(m.OffsetY),
      unitFactor_(m.UnitFactor),
      height_(height) {}

bool PictureUnits::Usable() const {
  const double pixels = PixelsPerUnit();
  return std::isfinite(pixels) && pixels != 0;
}

// Column c of the drawing spans [c, c + 1): its centre is half a pixel on, and so is that of row
// height - rise.
QPointF PictureUnits::ToPicture(QPointF program) const {
  return QPointF((program.x() * unitFactor_ - offsetX_) * scale_ + 0.5,
                 height_ - (program.y() * unitFactor_ - offsetY_) * scale_ + 0.5);
}

QPointF PictureUnits::ToProgram(QPointF picture) const {
  return QPointF(((picture.x() - 0.5) / scale_ + offsetX_) / unitFactor_,
                 ((height_ + 0.5 - picture.y()) / scale_ + offsetY_) / unitFactor_);
}

QString PictureUnits::Unit() const {
  return UnitName(unitFactor_);
}

}  // namespace rodida

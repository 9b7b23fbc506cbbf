#include "gui/picture_zoom.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace rodida {

PictureZoom PictureZoom::ZoomedAround(QPointF screen, double factor, QSize size) const {
  PictureZoom zoomed;
  zoomed.scale = std::clamp(scale * factor, 1.0, kMostScale);
  // Whole steps near 1:1 would leave a scale of 0.99999...; snap to the whole picture.
  if (std::abs(zoomed.scale - 1.0) < 1e-9) return PictureZoom();
  const QPointF under = ToPicture(screen);
  zoomed.shift = screen - under * zoomed.scale;
  return zoomed.Covering(size);
}

PictureZoom PictureZoom::Panned(QPointF delta, QSize size) const {
  PictureZoom panned = *this;
  panned.shift += delta;
  return panned.Covering(size);
}

PictureZoom PictureZoom::Covering(QSize size) const {
  PictureZoom held = *this;
  // The picture spans [shift, shift + size * scale]; it must contain [0, size].
  held.shift.setX(std::clamp(shift.x(), size.width() * (1.0 - scale), 0.0));
  held.shift.setY(std::clamp(shift.y(), size.height() * (1.0 - scale), 0.0));
  return held;
}

QString ZoomFactorText(double scale) {
  if (scale == 1.0) return QCoreApplication::translate("PictureZoom", "1:1");
  return QCoreApplication::translate("PictureZoom", "%1×").arg(scale, 0, 'f', 1);
}

}  // namespace rodida

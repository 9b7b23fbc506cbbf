// The view of the picture: how many screen pixels a picture pixel takes and where the picture's
// corner lies. The picture itself never changes; the view only enlarges and shifts it, whole
// picture pixels as squares (no smoothing), and the pointer is mapped back through the same
// transform, so that at 1:1 a screen pixel is the picture pixel of the same place.
//
// The view never shows anything beside the picture: the shift is held so that the enlarged
// picture covers the whole drawing, and at 1:1 that leaves no shift at all.
#pragma once

#include <QPointF>
#include <QSize>
#include <QString>
#include <QTransform>

namespace rodida {

struct PictureZoom {
  static constexpr double kMostScale = 64.0;

  double scale = 1.0;  // screen pixels per picture pixel, at least 1
  QPointF shift;       // screen position of the picture's top-left corner

  bool IsWhole() const { return scale == 1.0 && shift.isNull(); }
  QTransform Transform() const { return QTransform(scale, 0, 0, scale, shift.x(), shift.y()); }
  QPointF ToPicture(QPointF screen) const { return (screen - shift) / scale; }
  QPointF ToScreen(QPointF picture) const { return picture * scale + shift; }

  // Enlarged by `factor` (below 1 makes it smaller) keeping the picture point under `screen`
  // where it is, within [1, kMostScale] and kept covering a drawing of `size`.
  PictureZoom ZoomedAround(QPointF screen, double factor, QSize size) const;
  // Shifted by `delta` screen pixels, kept covering a drawing of `size`.
  PictureZoom Panned(QPointF delta, QSize size) const;
  // The same view held inside the picture of `size`.
  PictureZoom Covering(QSize size) const;
};

// How much a view of `scale` enlarges, for the status bar: "1:1", "4.0×".
QString ZoomFactorText(double scale);

}  // namespace rodida

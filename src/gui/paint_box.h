// The drawing: shows the picture of the raster canvas, anchored at its bottom-left corner (where
// the view mapping has its origin), and reports mouse moves. The picture may be shown enlarged
// (picture_zoom.h); mouse positions are then reported in picture pixels, and a display-only
// overlay can be painted over it.
#pragma once

#include <QWidget>
#include <functional>

#include "gui/picture_zoom.h"
#include "raster/raster_canvas.h"

namespace rodida {

class PaintBox : public QWidget {
  Q_OBJECT

 public:
  PaintBox(RasterCanvas& canvas, QWidget* parent);
  std::function<void(int x, int y)> onMouseMove;
  // Painted over the picture with the view's transform, so in picture pixels.
  std::function<void(QPainter&)> paintOverlay;
  // Painted last, in screen pixels (no transform): marks that keep their size at any zoom.
  std::function<void(QPainter&)> paintMarks;
  // Paints another view of the run in place of the picture, with the same transform; returns
  // false to leave the picture shown (view_switch.h).
  std::function<bool(QPainter&)> paintView;

  const PictureZoom& Zoom() const { return zoom_; }
  void SetZoom(const PictureZoom& zoom);
  // The picture pixel shown at a point of the drawing.
  QPoint PicturePixelAt(QPointF screen) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  RasterCanvas& canvas_;
  PictureZoom zoom_;
};

}  // namespace rodida

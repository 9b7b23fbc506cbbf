// The drawing: shows the picture of the raster canvas, anchored at its bottom-left corner (where
// the view mapping has its origin), and reports mouse moves.
#pragma once

#include <QWidget>
#include <functional>

#include "raster/raster_canvas.h"

namespace rodida {

class PaintBox : public QWidget {
  Q_OBJECT

 public:
  PaintBox(RasterCanvas& canvas, QWidget* parent);
  std::function<void(int x, int y)> onMouseMove;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  RasterCanvas& canvas_;
};

}  // namespace rodida

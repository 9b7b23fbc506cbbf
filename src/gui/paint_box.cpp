/*
 * Paints the canvas, or the view that paintView draws instead, then the overlay under the same
 * transform, then the marks in screen pixels. Resizing the widget resizes the canvas with it, and
 * the zoom is refitted through Covering whenever it is set or the size changes.
 */
#include "gui/paint_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "gui/canvas_image.h"

namespace rodida {

PaintBox::PaintBox(RasterCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
  setMouseTracking(true);
  // Qt then erases nothing beforehand, so paintEvent has to fill the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::SetZoom(const PictureZoom& zoom) {
  zoom_ = zoom.Covering(size());
  update();
}

QPoint PaintBox::PicturePixelAt(QPointF screen) const {
  if (zoom_.IsWhole()) return screen.toPoint();
  const QPointF at = zoom_.ToPicture(screen);
  // Floor, not a cast alone: -0.2 belongs to pixel -1, while truncation would give 0.
  return QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
}

void PaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QImage image = CanvasImage(canvas_);
  painter.fillRect(rect(), Qt::white);
  // Without smoothing an enlarged picture pixel is a square of one colour.
  if (!zoom_.IsWhole()) painter.setTransform(zoom_.Transform());
  if (!paintView || !paintView(painter)) painter.drawImage(0, height() - image.height(), image);
  if (paintOverlay) paintOverlay(painter);
  if (paintMarks) {
    painter.resetTransform();
    paintMarks(painter);
  }
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = PicturePixelAt(event->position());
  if (onMouseMove) onMouseMove(at.x(), at.y());
}

void PaintBox::resizeEvent(QResizeEvent*) {
  canvas_.Resize(width(), height());
  zoom_ = zoom_.Covering(size());
}

}  // namespace rodida

#include "gui/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace rodida {

PaintBox::PaintBox(RasterCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QImage& image = canvas_.Image();
  painter.fillRect(rect(), Qt::white);
  painter.drawImage(0, height() - image.height(), image);
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (onMouseMove) onMouseMove(at.x(), at.y());
}

void PaintBox::resizeEvent(QResizeEvent*) {
  canvas_.Resize(width(), height());
}

}  // namespace rodida

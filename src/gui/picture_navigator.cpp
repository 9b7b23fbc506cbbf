/*
 * Turns mouse events on the drawing into zooming, panning, clicks and measurements. The
 * constructor installs the object as an event filter, so events pass through eventFilter before
 * the drawing handles them, and a returned true keeps them from it. A left press fixes the start
 * point and whether the gesture measures; moves then pan or measure, and the release ends the
 * gesture. The view itself lives in the drawing: each change reads its current zoom, derives a new
 * one and sets it back.
 */
#include "gui/picture_navigator.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "gui/paint_box.h"

namespace rodida {

namespace {

// Further than this from the press, a held button drags instead of clicking.
constexpr double kDragDistance = 4.0;

}  // namespace

PictureNavigator::PictureNavigator(PaintBox& drawing) : QObject(&drawing), drawing_(drawing) {
  drawing_.installEventFilter(this);
}

void PictureNavigator::ZoomAround(QPointF screen, double factor) {
  drawing_.SetZoom(drawing_.Zoom().ZoomedAround(screen, factor, drawing_.size()));
  // Reads the scale back instead of computing it, as ZoomedAround limits it to 1 to 64.
  emit zoomChanged(drawing_.Zoom().scale);
}

void PictureNavigator::ZoomIn() {
  ZoomAround(QPointF(drawing_.width() / 2.0, drawing_.height() / 2.0), kStep);
}

void PictureNavigator::ZoomOut() {
  ZoomAround(QPointF(drawing_.width() / 2.0, drawing_.height() / 2.0), 1.0 / kStep);
}

void PictureNavigator::Fit() {
  drawing_.SetZoom(PictureZoom());
  emit zoomChanged(1.0);
}

void PictureNavigator::Measure(QPointF screen) {
  emit measured(measureFrom_, drawing_.Zoom().ToPicture(screen));
}

bool PictureNavigator::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &drawing_) return false;
  switch (event->type()) {
    case QEvent::Wheel: {
      const auto* wheel = static_cast<QWheelEvent*>(event);
      // Qt reports 120 per wheel notch: 240 gives 1.25² = 1.5625, -120 gives 0.8, and finer wheels
      // give fractional powers.
      const double notches = wheel->angleDelta().y() / 120.0;
      if (notches != 0) ZoomAround(wheel->position(), std::pow(kStep, notches));
      return true;
    }
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      measuring_ = mouse->modifiers().testFlag(Qt::ShiftModifier);
      pressed_ = true;
      dragging_ = false;
      pressAt_ = lastAt_ = mouse->position();
      // Held in the picture, so that zooming during the drag keeps the start where it was.
      measureFrom_ = drawing_.Zoom().ToPicture(pressAt_);
      if (measuring_) Measure(pressAt_);
      return true;
    }
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (!pressed_ || !(mouse->buttons() & Qt::LeftButton)) return false;
      const QPointF at = mouse->position();
      if (measuring_) {
        Measure(at);
        return false;
      }
      const QPointF moved = at - pressAt_;
      // Stays set until the release, so returning to the press point does not make a click again.
      // A move of (3, 2) is 3.6 pixels and still a click; (3, 3) is 4.2 and drags.
      if (!dragging_ && std::hypot(moved.x(), moved.y()) >= kDragDistance) dragging_ = true;
      if (dragging_) {
        // Until the drag starts lastAt_ is still the press point, so the first pan makes up the
        // whole distance moved.
        drawing_.SetZoom(drawing_.Zoom().Panned(at - lastAt_, drawing_.size()));
        lastAt_ = at;
      }
      return false;  // the readout still follows the pointer
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !pressed_) return false;
      pressed_ = false;
      if (measuring_) {
        Measure(mouse->position());
      } else if (!dragging_) {
        emit clicked(drawing_.PicturePixelAt(mouse->position()));
      }
      measuring_ = false;
      dragging_ = false;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace rodida

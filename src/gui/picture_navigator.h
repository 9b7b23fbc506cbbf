// Looking closer at the picture: the mouse wheel zooms around the pointer, dragging with the
// left button pans, a click (a press and release that did not drag) reports the picture pixel
// clicked. Fitting shows the whole picture at 1:1 again. With Shift held at the press, the drag
// measures instead: it reports where it began and where the pointer is, in picture pixels.
#pragma once

#include <QObject>
#include <QPoint>

namespace rodida {

class PaintBox;

class PictureNavigator : public QObject {
  Q_OBJECT

 public:
  // A wheel notch (or a zoom key) enlarges by this factor.
  static constexpr double kStep = 1.25;

  explicit PictureNavigator(PaintBox& drawing);
  void ZoomAround(QPointF screen, double factor);
  void ZoomIn();
  void ZoomOut();
  void Fit();

 signals:
  void clicked(QPoint picturePixel);
  void zoomChanged(double scale);
  // A Shift drag from `from` has reached `to` (both in picture pixels, unrounded).
  void measured(QPointF from, QPointF to);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Measure(QPointF screen);

  PaintBox& drawing_;
  bool pressed_ = false;
  bool dragging_ = false;
  bool measuring_ = false;
  QPointF pressAt_;
  QPointF lastAt_;
  QPointF measureFrom_;
};

}  // namespace rodida

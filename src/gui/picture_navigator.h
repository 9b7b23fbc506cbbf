// Looking closer at the picture: the mouse wheel zooms around the pointer, dragging with the
// left button pans, a click (a press and release that did not drag) reports the picture pixel
// clicked. Fitting shows the whole picture at 1:1 again.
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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PaintBox& drawing_;
  bool pressed_ = false;
  bool dragging_ = false;
  QPointF pressAt_;
  QPointF lastAt_;
};

}  // namespace rodida

// A canvas that paints into a QImage, the picture the window shows and the headless runner
// saves as PNG.
//
// A run hands it millions of unit steps, most of them to the pixel where the previous one
// ended, and a wide pen costs microseconds per line. So steps are merged: consecutive points
// with one pen form a polyline whose vertices are kept only where the path turns by more than
// a pixel (a cone of allowed directions from the last vertex narrows with every point, and a
// point outside it, or one going back, starts a new vertex). No point of the path ends up more
// than a pixel off the segments drawn, so a straight staircase of steps is one segment. The
// polyline is painted when the pen changes, when the position jumps, after a few thousand vertices
// and when the picture is read. Wide pens have round caps and joins; nothing is antialiased, so
// pictures are repeatable.
#pragma once

#include <QImage>
#include <QPoint>
#include <vector>

#include "core/canvas.h"

namespace rodida {

class RasterCanvas : public Canvas {
 public:
  RasterCanvas(int width, int height);

  void MoveTo(int64_t x, int64_t y) override;
  void LineTo(int64_t x, int64_t y) override;
  void FillRect(int left, int top, int right, int bottom) override;
  bool RepeatedLineToIsNoOp() const override { return true; }

  // Paints what is pending; the image is then complete.
  void Flush();
  const QImage& Image();
  // A new size, keeping the picture anchored at the bottom-left corner.
  void Resize(int width, int height);
  // Counts the drawing operations, so that a viewer repaints only when something was drawn.
  uint64_t Changes() const { return changes_; }

  static QColor ToQColor(Color color);

 protected:
  void PenChanging() override { Flush(); }

 private:
  struct Cone {
    bool set = false;
    double loX = 0, loY = 0, hiX = 0, hiY = 0;
    double reach = 0;
  };

  bool Accepts(double vx, double vy);
  void StartSegmentAt(QPoint from);
  void DrawFarLine(int64_t x, int64_t y);
  QPen Pen() const;

  QImage image_;
  int64_t curX_ = 0;
  int64_t curY_ = 0;
  std::vector<QPoint> vertices_;
  bool hasCandidate_ = false;
  QPoint candidate_;
  bool dot_ = false;
  Cone cone_;
  uint64_t changes_ = 0;
};

}  // namespace rodida

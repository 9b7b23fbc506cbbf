// The window's canvas: the raster picture, and beside it the record of which program line drew
// which pixels (path_record.h). The picture is exactly the raster canvas's; the record costs a
// comparison for a step that stays in its pixel and a few stores for one that leaves it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "gui/path_record.h"
#include "raster/raster_canvas.h"

namespace rodida {

class TracedCanvas : public RasterCanvas {
 public:
  using RasterCanvas::RasterCanvas;

  void MoveTo(int64_t x, int64_t y) override {
    RasterCanvas::MoveTo(x, y);
    x_ = x;
    y_ = y;
    record_.PenLifted();
  }
  void LineTo(int64_t x, int64_t y) override {
    RasterCanvas::LineTo(x, y);
    if (x == x_ && y == y_) return;
    record_.Line(Clamped(x_, y_), Clamped(x, y),
                 static_cast<int>(std::clamp<int64_t>(PenWidth(), 1, 1 << 16)));
    x_ = x;
    y_ = y;
  }

  PathRecord& Record() { return record_; }
  const PathRecord& Record() const { return record_; }

 private:
  // Far-off points only need to keep their direction for picking near the picture.
  static QPoint Clamped(int64_t x, int64_t y) {
    constexpr int64_t kFar = 1 << 24;
    return QPoint(static_cast<int>(std::clamp(x, -kFar, kFar)),
                  static_cast<int>(std::clamp(y, -kFar, kFar)));
  }

  PathRecord record_;
  int64_t x_ = 0;
  int64_t y_ = 0;
};

}  // namespace rodida

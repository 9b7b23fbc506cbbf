// The relief: a depth map of the stock as the cutter leaves it, one cell a picture pixel.
//
// Every cell starts at Z 0, the top of the stock. A line drawn with the cutting pen lowers the
// cells it covers (the pixels its band paints) to the Z it cuts to, keeping the deepest value.
// Depths are Z in whole program units, 0 or below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/large_pages.h"

namespace rodida {

// A depth plane as the raster canvas keeps it: `width` cells a row, row by row from the top,
// no gap between rows; depth in Z units, <= 0, 0 where nothing is cut. `depth` is nullptr when
// no relief is kept.
struct DepthView {
  int width = 0;
  int height = 0;
  const int32_t* depth = nullptr;

  const int32_t* Row(int y) const { return depth + static_cast<size_t>(y) * width; }
  int32_t At(int x, int y) const { return Row(y)[x]; }
};

// The deepest cell of the plane (0 where nothing is cut or nothing is kept).
int32_t DeepestOf(const DepthView& relief);

// The cells of a raster canvas's relief.
class ReliefPlane {
 public:
  // Cells at Z 0 for a picture of width x height, or none (Keep(false)).
  void Keep(bool keep, int width, int height);
  bool Kept() const { return !cells_.empty(); }
  DepthView View(int width, int height) const {
    return {width, height, cells_.empty() ? nullptr : cells_.data()};
  }

  // Lowers the cells [left, right] of `row` to z.
  void LowerSpan(int width, int64_t row, int64_t left, int64_t right, int32_t z) {
    int32_t* cell = cells_.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
    for (int64_t x = left; x <= right; ++x) cell[x] = cell[x] < z ? cell[x] : z;
  }
  // Cells [left, right) x [top, bottom) back to Z 0, as the picture is cleared.
  void Clear(int width, int left, int top, int right, int bottom);
  // A new size, anchored at the bottom-left corner as the picture is; new cells at Z 0.
  void Resize(int oldWidth, int oldHeight, int width, int height);

 private:
  using Cells = std::vector<int32_t, LargePageAllocator<int32_t>>;
  Cells cells_;
};

}  // namespace rodida

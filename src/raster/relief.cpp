/*
 * Holds the depths in a vector that does not know its dimensions, so callers must pass the size it
 * was last given; while it is empty, Clear and Resize do nothing.
 */
#include "raster/relief.h"

#include <algorithm>

namespace rodida {

int32_t DeepestOf(const DepthView& relief) {
  if (relief.depth == nullptr) return 0;
  const size_t cells = static_cast<size_t>(relief.width) * static_cast<size_t>(relief.height);
  const int32_t* deepest = std::min_element(relief.depth, relief.depth + cells);
  // With no cells min_element returns the end pointer, which must not be read.
  return cells == 0 ? 0 : std::min(*deepest, 0);
}

void ReliefPlane::Keep(bool keep, int width, int height) {
  if (!keep) {
    // Swapping with a temporary releases the memory, which clear() would keep as capacity.
    Cells().swap(cells_);
  } else if (cells_.empty()) {
    cells_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  }
}

void ReliefPlane::Clear(int width, int left, int top, int right, int bottom) {
  if (cells_.empty()) return;
  for (int row = top; row < bottom; ++row) {
    int32_t* line = cells_.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
    std::fill(line + left, line + std::max(left, right), 0);
  }
}

void ReliefPlane::Resize(int oldWidth, int oldHeight, int width, int height) {
  if (cells_.empty()) return;
  Cells resized(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // Growing from 100 to 120 rows gives 20: old row 0 lands in row 20. Shrinking to 80 gives -20,
  // and the top 20 old rows drop out.
  const int shift = height - oldHeight;
  const auto columns = static_cast<size_t>(std::min(width, oldWidth));
  for (int row = std::max(0, shift), end = std::min(height, oldHeight + shift); row < end; ++row) {
    const int32_t* from = cells_.data() + static_cast<size_t>(row - shift) * oldWidth;
    std::copy(from, from + columns, resized.data() + static_cast<size_t>(row) * width);
  }
  cells_ = std::move(resized);
}

}  // namespace rodida

// A picture's pixels as the raster canvas keeps them: 0xFFRRGGBB each (the layout of a 32-bit
// RGB image), row by row from the top, `width` pixels a row with no gap between rows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rodida {

struct PictureView {
  int width = 0;
  int height = 0;
  const uint32_t* pixels = nullptr;

  const uint32_t* Row(int y) const { return pixels + static_cast<size_t>(y) * width; }
  uint32_t At(int x, int y) const { return Row(y)[x]; }
};

}  // namespace rodida

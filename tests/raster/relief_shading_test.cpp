// The shaded relief: the colour ramp runs from light at the shallowest cut to dark at the
// deepest, the uncut stock is its own colour, a flat floor shows its ramp colour, and of a
// pocket's walls the one facing the light (top left) is lighter than the one facing away.
#include "raster/relief_shading.h"

#include <gtest/gtest.h>

#include <vector>

namespace rodida {
namespace {

int Brightness(uint32_t pixel) {
  return static_cast<int>((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF));
}

TEST(ReliefShading, TheRampDarkensWithDepth) {
  EXPECT_EQ(DepthColor(0, -10), kUncutColor);
  EXPECT_EQ(DepthColor(0, 0), kUncutColor);
  int last = Brightness(DepthColor(-1, -10)) + 1;
  for (int32_t depth = -1; depth >= -10; --depth) {
    const uint32_t color = DepthColor(depth, -10);
    EXPECT_EQ(color >> 24, 0xFFu);
    EXPECT_NE(color, kUncutColor);
    EXPECT_LT(Brightness(color), last) << "depth " << depth;
    last = Brightness(color);
  }
  // Depths beyond the deepest stay at the dark end.
  EXPECT_EQ(DepthColor(-12, -10), DepthColor(-10, -10));
}

TEST(ReliefShading, FloorsShowTheirColourAndWallsTheLight) {
  // A 12 x 12 pocket 5 deep in a 20 x 20 stock, its floor from (4, 4) to (15, 15).
  constexpr int kSize = 20;
  std::vector<int32_t> depth(kSize * kSize, 0);
  for (int y = 4; y < 16; ++y) {
    for (int x = 4; x < 16; ++x) depth[y * kSize + x] = -5;
  }
  const DepthView relief{kSize, kSize, depth.data()};
  const std::vector<uint32_t> image = ShadeRelief(relief);
  ASSERT_EQ(image.size(), depth.size());
  const auto at = [&](int x, int y) { return image[y * kSize + x]; };
  EXPECT_EQ(at(10, 10), DepthColor(-5, -5));
  EXPECT_EQ(at(0, 0), kUncutColor);
  // The pocket's wall at its bottom right faces the light from the top left; the one at its
  // top left faces away: the cells on the rim show it.
  EXPECT_GT(Brightness(at(16, 10)), Brightness(at(0, 10)));
  EXPECT_LT(Brightness(at(3, 10)), Brightness(at(0, 10)));
  EXPECT_TRUE(ShadeRelief(DepthView{kSize, kSize, nullptr}).empty());
}

}  // namespace
}  // namespace rodida

#include "raster/relief_shading.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rodida {

namespace {

struct Rgb {
  float r, g, b;
};

// The ramp from the shallowest cut (first) to the deepest (last), at equal spacing.
constexpr std::array<Rgb, 5> kRamp = {
    {{255, 236, 140}, {250, 170, 60}, {225, 80, 50}, {150, 40, 110}, {50, 30, 110}}};

Rgb RampAt(float t) {
  const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(kRamp.size() - 1);
  const auto i = std::min(static_cast<size_t>(at), kRamp.size() - 2);
  const float f = at - static_cast<float>(i);
  const Rgb& a = kRamp[i];
  const Rgb& b = kRamp[i + 1];
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

Rgb RgbOf(uint32_t pixel) {
  return {static_cast<float>(pixel >> 16 & 0xFF), static_cast<float>(pixel >> 8 & 0xFF),
          static_cast<float>(pixel & 0xFF)};
}

uint32_t PixelOf(const Rgb& c) {
  const auto channel = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
  };
  return 0xFF000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// How much one Z unit of height difference between neighbouring cells tilts the surface.
constexpr float kRelief = 1.0f;
// The light, towards its source: from the top left (rows grow downwards), 45 degrees high.
constexpr float kLightX = -0.5f, kLightY = -0.5f, kLightZ = 0.70710678f;
// The shade of a flat cell is 1; walls range from kShadow to kLit.
constexpr float kShadow = 0.45f, kLit = 1.35f;

// The light on the cell at (x, y), relative to a flat cell's.
float ShadeAt(const DepthView& relief, int x, int y) {
  const auto height = [&](int cx, int cy) {
    return static_cast<float>(
        relief.At(std::clamp(cx, 0, relief.width - 1), std::clamp(cy, 0, relief.height - 1)));
  };
  const float dx = (height(x + 1, y) - height(x - 1, y)) * 0.5f * kRelief;
  const float dy = (height(x, y + 1) - height(x, y - 1)) * 0.5f * kRelief;
  // The surface normal (-dx, -dy, 1), not normalised yet.
  const float lit = (-dx * kLightX - dy * kLightY + kLightZ) / std::sqrt(dx * dx + dy * dy + 1.0f);
  return std::clamp(lit / kLightZ, kShadow, kLit);
}

// Above 1 the colour goes towards white, below it towards black.
Rgb Shaded(const Rgb& c, float shade) {
  if (shade <= 1.0f) return {c.r * shade, c.g * shade, c.b * shade};
  const float w = shade - 1.0f;
  return {c.r + (255 - c.r) * w, c.g + (255 - c.g) * w, c.b + (255 - c.b) * w};
}

}  // namespace

uint32_t DepthColor(int32_t depth, int32_t deepest) {
  if (depth >= 0) return kUncutColor;
  // The deepest cut at 1; a relief cut to a single depth shows it at the dark end.
  const float t = deepest < 0 ? static_cast<float>(depth) / static_cast<float>(deepest) : 1.0f;
  return PixelOf(RampAt(t));
}

std::vector<uint32_t> ShadeRelief(const DepthView& relief) {
  std::vector<uint32_t> image;
  if (relief.depth == nullptr) return image;
  image.resize(static_cast<size_t>(relief.width) * static_cast<size_t>(relief.height));
  const int32_t deepest = DeepestOf(relief);
  for (int y = 0; y < relief.height; ++y) {
    uint32_t* out = image.data() + static_cast<size_t>(y) * static_cast<size_t>(relief.width);
    for (int x = 0; x < relief.width; ++x) {
      const Rgb base = RgbOf(DepthColor(relief.At(x, y), deepest));
      out[x] = PixelOf(Shaded(base, ShadeAt(relief, x, y)));
    }
  }
  return image;
}

}  // namespace rodida

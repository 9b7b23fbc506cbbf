/*
 * Reduces a single to a small remainder by subtracting the nearest multiple of pi/2 or pi, then
 * evaluates a short approximation on it. FastSin, FastCos and RoundTan first look in a small table
 * of their own per thread, and a miss goes on to the computation. FastTan, FastSinCos,
 * RoundArcTan2 and ArcCos remember nothing. Each Single call fixes where precision drops, so
 * merging steps can change results.
 */
#include "core/trig.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace rodida {

namespace {

constexpr Ext kTanLimit = 6433;
constexpr Ext kTwoOverPi = 0.6366197724L;
// The two parts add up to pi/2. The first has so few significant bits that its product with n is
// exact; the second supplies the rest.
constexpr Ext kTanSplit1 = 1.5703125L;
constexpr Ext kTanSplit2 = 4.83826794897e-4L;
constexpr Ext kTanSmall = 0.00024414062L;
constexpr Ext kTanP1 = -0.0958017723L;
constexpr Ext kTanQ1 = -0.429135777L;
constexpr Ext kTanQ2 = 0.00971685835L;

constexpr Ext kPiOverTwo = 1.5707963267948966193L;
constexpr Ext kSinLimit = 12867;
constexpr Ext kOneOverPi = 0.3183098862L;
constexpr Ext kSinSplit1 = 3.140625L;
constexpr Ext kSinSplit2 = 9.676535897e-4L;
constexpr Ext kSinSmall = 5.96046e-8L;
constexpr Ext kSinR1 = -0.1666665668L;
constexpr Ext kSinR2 = 0.008333025139L;
constexpr Ext kSinR3 = -0.0001980741872L;
constexpr Ext kSinR4 = 2.601903036e-6L;

constexpr Ext kZeroThreshold = 1e-7L;
constexpr Ext kDecimalScale = 1000000;

float RoundToSixDecimals(Ext v) {
  return Single(static_cast<Ext>(Round(v * kDecimalScale)) / kDecimalScale);
}

// A program's corners repeat their directions (a pocket goes back and forth along a few), and
// every result here costs dozens of extended operations. These are pure functions of a single,
// so the last results, found by the argument's bits, are returned again.
class Remembered {
 public:
  template <typename Compute>
  float Of(float x, Compute compute) {
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    Entry& entry = entries_[(bits ^ (bits >> 13)) % kEntries];
    // The used flag is needed because zero bits are also the pattern of 0.0f: without it
    // FastCos(0) would match a fresh entry and return 0 instead of 1. Another argument in the same
    // slot replaces the old one.
    if (!entry.used || entry.bits != bits) entry = {true, bits, compute(x)};
    return entry.value;
  }

 private:
  static constexpr size_t kEntries = 16;
  struct Entry {
    bool used = false;
    uint32_t bits = 0;
    float value = 0.0f;
  };
  std::array<Entry, kEntries> entries_{};
};

float ComputeSin(float x) {
  return x == 0.0f ? 0.0f : FastSinCos(x, false);
}

float ComputeCos(float x) {
  return x == 0.0f ? 1.0f : FastSinCos(x, true);
}

float ComputeRoundTan(float x) {
  return RoundToSixDecimals(FastTan(x));
}

}  // namespace

float FastTan(float x) {
  const Ext X = x;
  if (std::fabs(X) > kTanLimit) return 0.0f;
  const int64_t n = X > 0 ? Trunc(X * kTwoOverPi + 0.5L) : Trunc(X * kTwoOverPi - 0.5L);
  const float xn = static_cast<float>(n);
  const float x1 = static_cast<float>(Trunc(X));
  const float x2 = Single(X - x1);
  const float f = Single(((x1 - xn * kTanSplit1) + x2) - xn * kTanSplit2);
  float num = f;
  float den = 1.0f;
  if (std::fabs(static_cast<Ext>(f)) >= kTanSmall) {
    const float g = Single(static_cast<Ext>(f) * f);
    num = Single((kTanP1 * g) * f + f);
    den = Single((kTanQ2 * g + kTanQ1) * g + 1);
  }
  // An odd n leaves a quarter turn, and tan(f + pi/2) = -1/tan(f). For x = 2, n is 1, f about
  // 0.4292 and the result about -2.185.
  if (n % 2 == 0) return Single(static_cast<Ext>(num) / den);
  return Single(-static_cast<Ext>(den) / num);
}

float FastSinCos(float x, bool cosine) {
  const Ext X = x;
  float y;
  bool negative = false;
  if (cosine) {
    y = Single(std::fabs(X) + kPiOverTwo);
  } else if (X >= 0) {
    y = x;
  } else {
    y = -x;
    negative = true;
  }
  if (y > kSinLimit) return 0.0f;
  const int64_t n = Trunc(y * kOneOverPi + 0.5L);
  if (n % 2 != 0) negative = !negative;
  float xn = static_cast<float>(n);
  // The cosine is sin(|x| + pi/2), but the remainder is taken from |x| itself, so the rounded sum
  // y only checks the range and chooses n. For x = 3, n is 1 and f is 3 - pi/2; the odd n turns
  // its sine, about 0.98999, negative.
  if (cosine) xn = Single(static_cast<Ext>(xn) - 0.5L);
  const float a = Single(std::fabs(X));
  const float x1 = static_cast<float>(Trunc(a));
  const float x2 = Single(static_cast<Ext>(a) - x1);
  float f = Single(((x1 - xn * kSinSplit1) + x2) - xn * kSinSplit2);
  const float g = Single(static_cast<Ext>(f) * f);
  if (g > kSinSmall) {
    const float r = Single((((kSinR4 * g + kSinR3) * g + kSinR2) * g + kSinR1) * g);
    f = Single(f + static_cast<Ext>(f) * r);
  }
  if (negative) f = -f;
  // The single nearest to pi leaves about 8.7e-8 here, which becomes a plain 0.
  if (std::fabs(static_cast<Ext>(f)) < kZeroThreshold) return 0.0f;
  return f;
}

float FastSin(float x) {
  thread_local Remembered sines;
  return sines.Of(x, ComputeSin);
}

float FastCos(float x) {
  thread_local Remembered cosines;
  return cosines.Of(x, ComputeCos);
}

float RoundTan(float x) {
  thread_local Remembered tangents;
  return tangents.Of(x, ComputeRoundTan);
}

float RoundArcTan2(float y, float x) {
  return RoundToSixDecimals(std::atan2(static_cast<Ext>(y), static_cast<Ext>(x)));
}

Ext ArcCos(Ext x) {
  if (std::isnan(x)) return x;
  if (x > 1) x = 1;
  if (x < -1) x = -1;
  return std::atan2(std::sqrt(1 - x * x), x);
}

}  // namespace rodida

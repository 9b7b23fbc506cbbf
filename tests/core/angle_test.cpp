/*
 * Holds SingleAngle to the angle computed in extended precision and rounded once to single, bit
 * for bit. A fixed grid covers signed zeros, infinities and NaN, and a seeded random run covers
 * integer differences and single-precision offsets.
 */
#include "core/angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace rodida {
namespace {

float Reference(Ext y, Ext x) {
  return Single(std::atan2(y, x));
}

void ExpectSameBits(Ext y, Ext x) {
  const float fast = SingleAngle(y, x);
  const float reference = Reference(y, x);
  // NaN is unequal even to itself, so it needs its own branch; signs are compared apart because -0
  // == +0 would hide a lost sign.
  if (std::isnan(reference)) {
    EXPECT_TRUE(std::isnan(fast)) << y << " " << x;
  } else {
    EXPECT_EQ(std::signbit(fast), std::signbit(reference)) << y << " " << x;
    EXPECT_EQ(fast, reference) << y << " " << x;
  }
}

TEST(SingleAngle, SpecialDirections) {
  constexpr Ext inf = std::numeric_limits<Ext>::infinity();
  constexpr Ext nan = std::numeric_limits<Ext>::quiet_NaN();
  const Ext values[] = {0, -0.0L, 1, -1, 3, -7, 4294967295.0L, -4294967295.0L, inf, -inf, nan};
  for (Ext y : values) {
    for (Ext x : values) ExpectSameBits(y, x);
  }
}

// Coordinate differences of every size, and single-precision centre offsets, as the blocks and
// arcs give them: the result must be the extended one's, bit for bit.
TEST(SingleAngle, MatchesTheExtendedAngleBitForBit) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 300000; ++i) {
    // Drawing the bit count first makes small magnitudes as frequent as large ones: 1 bit gives 0
    // or 1, 33 bits up to 8589934591.
    const int bits = 1 + static_cast<int>(random() % 33);
    const auto difference = [&] {
      const int64_t magnitude = static_cast<int64_t>(random() >> (64 - bits));
      return static_cast<Ext>(random() & 1 ? -magnitude : magnitude);
    };
    ExpectSameBits(difference(), difference());
    const auto single = [&] {
      // A 24-bit integer from -8388608 to 8388607 fits a single exactly; the scale runs from 2^-20
      // to 2^19.
      return static_cast<Ext>(std::ldexp(static_cast<float>(random() >> 40) - 8388608.0f,
                                         static_cast<int>(random() % 40) - 20));
    };
    ExpectSameBits(single(), single());
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace rodida

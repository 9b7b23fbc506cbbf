/*
 * Worked values pin how long double values become 64-bit integers and how 32-bit arithmetic wraps,
 * including ties, unrepresentable input and a zero divisor.
 */
#include "core/numeric.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace rodida {
namespace {

TEST(Round, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(Round(0.5L), 0);
  EXPECT_EQ(Round(1.5L), 2);
  EXPECT_EQ(Round(2.5L), 2);
  EXPECT_EQ(Round(-2.5L), -2);
  EXPECT_EQ(Round(-2.6L), -3);
  EXPECT_EQ(Trunc(-2.9L), -2);
  EXPECT_EQ(Trunc(2.9L), 2);
  EXPECT_EQ(Trunc(2.5L), 2);
  EXPECT_EQ(Trunc(-3.5L), -3);
  EXPECT_EQ(Trunc(7.0L), 7);
  EXPECT_EQ(Trunc(0.9999999L), 0);
  EXPECT_EQ(Trunc(-0.5L), 0);
  // 2^62 plus a half needs 64 significant bits, so a double could not hold this half.
  EXPECT_EQ(Trunc(4611686018427387904.5L), 4611686018427387904);
}

TEST(Round, ValuesWithoutAnIntegerNeverTrap) {
  EXPECT_EQ(Round(std::numeric_limits<Ext>::quiet_NaN()), 0);
  EXPECT_EQ(Round(std::numeric_limits<Ext>::infinity()), 0);
  EXPECT_EQ(Round(1e30L), std::numeric_limits<int64_t>::min());
  // The low 32 bits of the int64 minimum are all zero.
  EXPECT_EQ(Wrap32(Round(1e30L)), 0);
}

TEST(Wrap32, RegistersWrapLikeThirtyTwoBitHardware) {
  EXPECT_EQ(Add32(2147483647, 1), -2147483647 - 1);
  EXPECT_EQ(Sub32(-2147483647 - 1, 1), 2147483647);
  EXPECT_EQ(Mul32(65536, 65536), 0);
  // 2147483648 does not fit and wraps back to the minimum.
  EXPECT_EQ(Neg32(-2147483647 - 1), -2147483647 - 1);
  EXPECT_EQ(Wrap32(int64_t{1} << 32 | 5), 5);
  EXPECT_EQ(Div32(7, 0), 0);
  // -3.5 is cut toward zero, not floored to -4.
  EXPECT_EQ(Div32(-7, 2), -3);
}

}  // namespace
}  // namespace rodida

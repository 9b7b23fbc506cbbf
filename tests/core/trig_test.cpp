#include "core/trig.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "support/same_bits.h"

namespace rodida {
namespace {

TEST(Trig, WorkedValues) {
  EXPECT_EQ(RoundTan(0.5f), 0.546302f);
  EXPECT_EQ(RoundTan(0.0f), 0.0f);
  EXPECT_EQ(RoundTan(0.7853982f), 1.0f);
  EXPECT_EQ(RoundArcTan2(1.0f, 1.0f), 0.785398f);
  EXPECT_EQ(RoundArcTan2(-0.0f, -1.0f), -3.141593f);
  EXPECT_EQ(RoundArcTan2(0.0f, -1.0f), 3.141593f);
  EXPECT_EQ(FastSin(0.0f), 0.0f);
  EXPECT_EQ(FastCos(0.0f), 1.0f);
  EXPECT_EQ(FastCos(1.5707964f), 0.0f);
  EXPECT_EQ(FastSin(3.1415927f), 0.0f);
}

TEST(Trig, RangeLimits) {
  EXPECT_NE(FastTan(6433.0f), 0.0f);
  EXPECT_EQ(FastTan(std::nextafter(6433.0f, 7000.0f)), 0.0f);
  EXPECT_NE(FastSin(12867.0f), 0.0f);
  EXPECT_EQ(FastSin(12868.0f), 0.0f);
  EXPECT_EQ(FastCos(12866.0f), 0.0f);
  EXPECT_NE(FastCos(12865.0f), 0.0f);
}

TEST(Trig, TangentNearAQuarterTurnIsLargeWithTheSignOfTheSingle) {
  const float halfPi = 1.5707964f;  // lies just above pi/2
  EXPECT_LT(FastTan(halfPi), -2.2e7f);
  EXPECT_GT(FastTan(-halfPi), 2.2e7f);
}

TEST(Trig, FastFunctionsFollowTheTrueOnesClosely) {
  for (float x = -20.0f; x <= 20.0f; x += 0.0137f) {
    EXPECT_NEAR(FastSin(x), std::sin(static_cast<double>(x)), 2e-7) << x;
    EXPECT_NEAR(FastCos(x), std::cos(static_cast<double>(x)), 2e-7) << x;
    EXPECT_EQ(FastSin(-x), -FastSin(x)) << x;
    EXPECT_EQ(FastCos(-x), FastCos(x)) << x;
  }
  for (float x = -1.5f; x <= 1.5f; x += 0.0071f) {
    const double exact = std::tan(static_cast<double>(x));
    EXPECT_NEAR(FastTan(x), exact, 3e-7 * std::max(1.0, std::fabs(exact))) << x;
  }
}

// Results are remembered by the argument's bits: drawn from a small pool, arguments repeat and
// share memory slots, and every answer must still be the computed one.
TEST(Trig, RememberedResultsAreTheComputedOnes) {
  std::mt19937 random(7);
  std::vector<float> pool{0.0f, -0.0f, 1.5707964f, -1.5707964f};
  for (int i = 0; i < 60; ++i) pool.push_back(std::uniform_real_distribution<float>(-7, 7)(random));
  for (int i = 0; i < 20000; ++i) {
    const float x = pool[random() % pool.size()];
    const float sine = x == 0.0f ? 0.0f : FastSinCos(x, false);
    const float cosine = x == 0.0f ? 1.0f : FastSinCos(x, true);
    const float tangent = Single(static_cast<Ext>(Round(FastTan(x) * 1000000.0L)) / 1000000.0L);
    ASSERT_EQ(std::bit_cast<uint32_t>(FastSin(x)), std::bit_cast<uint32_t>(sine)) << x;
    ASSERT_EQ(std::bit_cast<uint32_t>(FastCos(x)), std::bit_cast<uint32_t>(cosine)) << x;
    ASSERT_EQ(std::bit_cast<uint32_t>(RoundTan(x)), std::bit_cast<uint32_t>(tangent)) << x;
  }
}

// The six-decimal rounding goes through an integer, and the zero threshold returns a plain 0:
// a result of 0 is +0 whatever the sign of what it came from. Only a zero Y of the arc tangent
// keeps its sign, through atan2 itself (-pi and +pi).
TEST(Trig, ZerosOfRoundingAndThresholdArePositive) {
  using testing::SameBits;
  EXPECT_TRUE(SameBits(0.0f, RoundTan(0.0f)));
  EXPECT_TRUE(SameBits(0.0f, RoundTan(-1e-7f)));
  EXPECT_TRUE(SameBits(0.0f, RoundArcTan2(-0.0f, 1.0f)));
  EXPECT_TRUE(SameBits(0.0f, RoundArcTan2(-1e-7f, 1.0f)));
  EXPECT_TRUE(SameBits(-3.141593f, RoundArcTan2(-0.0f, -1.0f)));
  EXPECT_TRUE(SameBits(3.141593f, RoundArcTan2(0.0f, -1.0f)));
  EXPECT_TRUE(SameBits(0.0f, FastSin(-3.1415927f)));
  EXPECT_TRUE(SameBits(0.0f, FastCos(-1.5707964f)));
}

}  // namespace
}  // namespace rodida

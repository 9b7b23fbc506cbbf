#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rodida {
namespace {

TEST(ParseSingle, WellFormedAndMalformedTexts) {
  struct Case {
    const char* text;
    float value;
  } cases[] = {
      {"", 0.0f},      {"-", 0.0f},         {"+", 0.0f},    {".", 0.0f},
      {"+-4", 0.0f},   {"12.345", 12.345f}, {"-.5", -0.5f}, {"5.", 5.0f},
      {"1.2.3", 1.2f}, {"5-3", 5.0f},       {"+7", 7.0f},   {"007", 7.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSingle(c.text), c.value) << c.text;
}

TEST(ParseSingle, NegativeZeroKeepsItsSign) {
  EXPECT_TRUE(std::signbit(ParseSingle("-0")));
  EXPECT_TRUE(std::signbit(ParseSingle("-0.000")));
  EXPECT_FALSE(std::signbit(ParseSingle("0")));
}

TEST(ParseSingle, RoundsOnceToTheNearestSingle) {
  // This text lies just above the midpoint of two singles only in its tail: a detour through
  // double would round it to the midpoint first and then to the even single below.
  EXPECT_EQ(ParseSingle("16777217.0000000001"), 16777218.0f);
  EXPECT_EQ(ParseSingle("16777217"), 16777216.0f);
  EXPECT_TRUE(std::isinf(ParseSingle(std::string(60, '9'))));
}

// The import's millimetres: the same texts read to the nearest extended, not through a single.
TEST(ParseExtended, ReadsTheSameTextsInExtendedPrecision) {
  struct Case {
    const char* text;
    long double value;
  } cases[] = {
      {"", 0.0L},
      {"-", 0.0L},
      {"+-4", 0.0L},
      {"12.345", 12.345L},
      {"-.5", -0.5L},
      {"5.", 5.0L},
      {"1.2.3", 1.2L},
      {"0.1", 0.1L},
      {"+7", 7.0L},
      {"007", 7.0L},
      {"16777217", 16777217.0L},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseExtended(c.text), c.value) << c.text;
  EXPECT_TRUE(std::signbit(ParseExtended("-0")));
  EXPECT_TRUE(std::isinf(ParseExtended("1" + std::string(5000, '0'))));
  EXPECT_EQ(ParseExtended("0." + std::string(5000, '0') + "1"), 0.0L);
}

// Up to 19 digits take a quick path; longer texts the general
// conversion: either way the nearest extended, as the compiler reads the same literal.
TEST(ParseExtended, RoundsOnceToTheNearestExtendedOnEitherSideOfTheQuickPath) {
  struct Case {
    const char* text;
    long double value;
  } cases[] = {
      {"9999999999999999999", 9999999999999999999.0L},
      {"18446744073709551617", 18446744073709551617.0L},
      {"0.123456789012345678", 0.123456789012345678L},
      {"1234567890.123456789", 1234567890.123456789L},
      {"12345678901.123456789", 12345678901.123456789L},
      {"-0.000000000000000000000000001", -0.000000000000000000000000001L},
      {"0.0000000000000000000000000001", 0.0000000000000000000000000001L},
      {"83886.075", 83886.075L},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseExtended(c.text), c.value) << c.text;
}

TEST(ParseWholeNumber, ReadsTheLeadingWholeNumber) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"50", 50},
      {"  50", 50},
      {"-5", -5},
      {"+7", 7},
      {"5x", 5},
      {"abc", 0},
      {"", 0},
      {"12.5", 12},
      {"2147483647", 2147483647},
      {"2147483648", 214748364},
      {"-2147483648", -2147483647 - 1},
      {"99999999999", 999999999},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWholeNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace rodida

#include <charconv>
#include <random>

namespace rodida {
namespace {

TEST(ParseSingle, ShortNumbersRoundAsTheGeneralConversion) {
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 9);
    std::string text;
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    const size_t point = random() % (text.size() + 1);
    text.insert(point, ".");
    float reference = 0.0f;
    const std::string normal = (point == 0 ? "0" : "") + text + "0";
    std::from_chars(normal.data(), normal.data() + normal.size(), reference);
    ASSERT_EQ(ParseSingle(text), reference) << text;
  }
}

}  // namespace
}  // namespace rodida

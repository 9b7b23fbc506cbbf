#include "reader/words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace rodida {
namespace {

TEST(WordText, FindsTheNumberAfterTheFirstLetter) {
  EXPECT_EQ(WordText("G1X10,5Y2", 'X'), "10.5");
  EXPECT_EQ(WordText("G1X1X2", 'X'), "1");
  EXPECT_EQ(WordText("g1x1", 'X'), "");
  EXPECT_EQ(WordText("G1X", 'X'), "");
  EXPECT_EQ(WordText("G1X-.5Y", 'X'), "-.5");
  EXPECT_EQ(WordText("G1X" + std::string(300, '1'), 'X').size(), 255u);
}

TEST(WordInt, RoundsTheSingleTimesTheFactor) {
  struct Case {
    const char* line;
    int32_t factor;
    int32_t value;
  } cases[] = {
      {"X12.345", 100, 1235},                    // the single of 12.345 lies slightly above it
      {"X0.5", 39, 20},       {"X1.5", 39, 58},  // 19.5 and 58.5: halves to even
      {"G1.5", 1, 2},         {"G2.5", 1, 2},   {"G0.5", 1, 0}, {"G01", 1, 1},
      {"X1.2.3", 100, 120},   {"X5-3", 1, 5},   {"X+-4", 1, 0}, {"X", 100, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(WordInt(c.line, c.line[0], c.factor), c.value) << c.line;
}

TEST(WordValue, RoundsTheProductToASingle) {
  EXPECT_EQ(WordValue("I12.345", 'I', 100), static_cast<float>(12.345f * 100.0L));
  EXPECT_EQ(WordValue("J-0", 'J', 100), 0.0f);
  EXPECT_TRUE(std::signbit(WordValue("J-0", 'J', 100)));
}

}  // namespace
}  // namespace rodida

#include "log/format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace rodida {
namespace {

TEST(AppendFixed, SinglesPrintAsTheCLibraryDoes) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> angle(-3.5f, 3.5f);
  std::uniform_real_distribution<float> wide(-5e8f, 5e8f);
  for (int i = 0; i < 100000; ++i) {
    for (float value : {angle(random), wide(random), angle(random) * 1e-6f}) {
      for (int decimals : {4, 6, 9}) {
        std::string ours;
        AppendFixed(ours, value, 12, decimals, '.');
        char theirs[64];
        std::snprintf(theirs, sizeof theirs, "%12.*f", decimals, static_cast<double>(value));
        ASSERT_EQ(ours, theirs) << value << " " << decimals;
      }
    }
  }
  // Exact ties go to the even digit; negative values that round to zero keep their sign.
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {{0.0078125, 6, "0.007812"},
               {0.0234375, 6, "0.023438"},
               {-0.00001, 4, "-0.0000"},
               {-0.0, 9, "-0.000000000"},
               {3.1415927410125732, 9, "3.141592741"},
               {1e10, 2, "10000000000.00"}};
  for (const Case& c : cases) {
    std::string text;
    AppendFixed(text, c.value, 0, c.decimals, '.');
    EXPECT_EQ(text, c.text);
  }
}

TEST(AppendInt, FieldsAndPadding) {
  std::string text;
  AppendInt(text, -50, 6);
  AppendInt(text, 7, 0, 3);
  AppendInt(text, -1234567, 6);
  AppendInt(text, INT64_MIN);
  EXPECT_EQ(text, "   -50007-1234567-9223372036854775808");
}

}  // namespace
}  // namespace rodida

/*
 * Checks the number formatters of the log: decimals, integers and scaled integers written into
 * fields of a minimum width. Floats and integers are compared with what snprintf prints for the
 * same field, while ties, signed zeros, appending and fixed-point text are held against literal
 * strings. The Append functions add to a string; the Write functions fill a caller's buffer and
 * return its end, where each test puts the terminating zero before comparing.
 */
#include "log/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

namespace rodida {
namespace {

TEST(AppendFixed, SinglesPrintAsTheCLibraryDoes) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> angle(-3.5f, 3.5f);
  std::uniform_real_distribution<float> wide(-5e8f, 5e8f);
  for (int i = 0; i < 100000; ++i) {
    // The third value is at most about 3.5e-6 in size, so with 4 decimals it rounds to zero and a
    // negative one must print as -0.0000.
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
    // 0.0078125 is exactly 2^-7, so 6 decimals is a true tie: the even 2 stays, while 0.0234375
    // goes from 7 up to 8.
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
  // One string takes all four results, so a call that replaced the text would fail. Width 6 pads
  // -50 with three blanks but never cuts -1234567, and three minimum digits turn 7 into 007.
  std::string text;
  AppendInt(text, -50, 6);
  AppendInt(text, 7, 0, 3);
  AppendInt(text, -1234567, 6);
  AppendInt(text, INT64_MIN);
  EXPECT_EQ(text, "   -50007-1234567-9223372036854775808");
}

// The field writers take different ways by magnitude, width and leading zeros; every way must
// print what the C library prints, and write nothing before the field.
TEST(WriteInt, EdgesPrintAsTheCLibraryDoes) {
  const int64_t values[] = {
      0,          1,          -1,          9,         -9,         10,           -10,
      99,         100,        -100,        999,       -999,       9999,         -9999,
      99999,      -99999,     100000,      -100000,   999999,     -999999,      1000000,
      -1000000,   99999999,   -9999999,    100000000, -100000000, INT32_MAX,    INT32_MIN,
      4294967295, 4294967296, -4294967296, INT64_MAX, INT64_MIN,  INT64_MIN + 1};
  for (int64_t value : values) {
    for (int width : {0, 1, 2, 3, 5, 6, 7, 8, 9, 12, 16, 17, 20, 21, 31, 32, 33, 64}) {
      for (int minDigits : {0, 1, 2, 3, 8, 10, 19, 20}) {
        // One byte more than a field, because writing starts at index 1 and the '#' at index 0
        // shows any write before it.
        char ours[kMaxField + 1];
        std::memset(ours, '#', sizeof ours);
        char* end = WriteInt(ours + 1, value, width, minDigits);
        *end = '\0';
        char theirs[kMaxField];
        // With precision 0 the C library prints no digit for the value 0, but WriteInt must print
        // one, hence the minimum of 1.
        std::snprintf(theirs, sizeof theirs, "%*.*" PRId64, width, std::max(minDigits, 1), value);
        ASSERT_STREQ(ours + 1, theirs) << value << " " << width << " " << minDigits;
        ASSERT_EQ(ours[0], '#');
      }
    }
  }
}

TEST(WriteInt, EveryLogFieldOfTheCommonWidths) {
  // A step of 7 shares no factor with 10, so the final digits keep changing; the ends of the range
  // overflow both widths.
  for (int64_t value = -1100000; value <= 1100000; value += 7) {
    for (int width : {3, 6}) {
      char ours[kMaxField];
      *WriteInt(ours, value, width) = '\0';
      char theirs[32];
      std::snprintf(theirs, sizeof theirs, "%*" PRId64, width, value);
      ASSERT_STREQ(ours, theirs) << value << " " << width;
    }
  }
}

TEST(WriteFixedPoint, WholePartDecimalsSignAndPadding) {
  struct Case {
    bool negative;
    // The value times 10^decimals, without sign: 123456 with 2 decimals is 1234,56. The separate
    // flag lets a zero carry a minus.
    uint64_t magnitude;
    int decimals;
    int width;
    const char* text;
  } cases[] = {
      {false, 0, 2, 0, "0,00"},
      {true, 0, 4, 0, "-0,0000"},
      {false, 5, 9, 12, " 0,000000005"},
      {true, 1570796371, 9, 12, "-1,570796371"},
      {false, 999999999, 9, 0, "0,999999999"},
      {false, 1000000000, 9, 0, "1,000000000"},
      {true, 123456, 2, 10, "  -1234,56"},
      {false, 2147483647, 2, 0, "21474836,47"},
      {true, 2147483648, 2, 0, "-21474836,48"},
      {false, 429496729600, 2, 0, "4294967296,00"},
      {false, UINT64_MAX, 1, 0, "1844674407370955161,5"},
      {false, 7, 1, 6, "   0,7"},
  };
  for (const Case& c : cases) {
    char ours[kMaxField];
    *WriteFixedPoint(ours, c.negative, c.magnitude, c.decimals, ',', c.width) = '\0';
    EXPECT_STREQ(ours, c.text) << c.magnitude << " " << c.decimals;
  }
}

}  // namespace
}  // namespace rodida

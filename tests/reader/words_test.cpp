#include "reader/words.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "core/number_text.h"
#include "reader/line_source.h"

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

// The word's single by the rules as written, from a line without blanks: the first occurrence
// of the letter, at most 255 characters after it, "," as ".", the leading run of the number
// characters, one conversion to a single.
float SingleByTheRules(const std::string& line, char letter) {
  const size_t at = line.find(letter);
  if (at == std::string::npos) return 0.0f;
  std::string after = line.substr(at + 1, 255);
  for (char& c : after) c = c == ',' ? '.' : c;
  const size_t run = after.find_first_not_of("+-.0123456789");
  return ParseSingle(std::string_view(after).substr(0, run));
}

uint32_t Bits(float f) {
  return std::bit_cast<uint32_t>(f);
}

// The decoder reads a program line as it stands, its blanks passed over, and the common
// numbers by a quick path: every word must come out as the rules give it for the line's copy
// without blanks, bit for bit (the sign of a zero included).
void ExpectWordsByTheRules(const std::string& line) {
  std::string copy;
  CopyWithoutBlanks(line, copy);
  const LineWords words = ReadLineWords(line);
  const float number = copy.empty() ? 0.0f : SingleByTheRules(copy, copy[0]);
  EXPECT_EQ(Bits(words.number), Bits(number)) << '"' << line << '"';
  EXPECT_EQ(Bits(words.x), Bits(SingleByTheRules(copy, 'X'))) << '"' << line << '"';
  EXPECT_EQ(Bits(words.y), Bits(SingleByTheRules(copy, 'Y'))) << '"' << line << '"';
  EXPECT_EQ(Bits(words.z), Bits(SingleByTheRules(copy, 'Z'))) << '"' << line << '"';
  for (char letter : {'X', 'I', 'J', 'R', 'G'}) {
    EXPECT_EQ(Bits(WordSingle(copy, letter)), Bits(SingleByTheRules(copy, letter)))
        << '"' << copy << "\" " << letter;
  }
}

TEST(ReadLineWords, ReadsTheLineAsItStandsLikeItsCopyWithoutBlanks) {
  const char* lines[] = {
      "G1 X10 Y20 Z-5",
      "  G1 X 1 2.5  Y-3 Z - 2",
      "G1\tX5 Y7",
      "G1 X1 X2 Y3,5",
      "   ",
      "",
      "G1 X1.2.3 Y5-3",
      "G1 X+-4 Y. Z-",
      "G1 X-0 Y+0 Z-.0",
      "G01 X.5 Y5. Z-0.25",
      "X5 Y6",
      "Z-1 X2",
      "G1 X99999999",
      "G1 X16777215 Y16777216",
      "G1 X1677721.7",
      "G1 X0.00000001",
      "G1 X123456789",
      "G1 X00000000012.5",
      "G1 X1e5 Y2E3",
      "G1 X, Y,5 Z5,",
      "G1X",
      "G1 X- 3 Y+ .5",
      "g1 x5 X6",
      "G1 XY5 Z",
      "G1 X1 2 3 4 5 6 7 8 9",
      "G1 X12345678.9",
      "G1 X1234567.89",
      "G1 X-12345678",
      "G1 X1 .5 Y1.5 ,5 Z1.5 -2",
      "G1 X1.   5 Y12   Z7 ",
      "G1 X12345678 9 Y1234567 .8",
  };
  for (const char* line : lines) ExpectWordsByTheRules(line);
  ExpectWordsByTheRules("G1 X" + std::string(300, '1') + " Y2");
  ExpectWordsByTheRules("G1 X" + std::string(254, ' ') + "7 Y1");
  ExpectWordsByTheRules("G1 X0." + std::string(260, '0') + "1");
}

TEST(ReadLineWords, ReadsGeneratedLinesLikeTheRules) {
  std::mt19937 random(13);
  const std::string alphabet = "GXYZIJE0123456789.,+-  \t?;";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 24);
  for (int i = 0; i < 20000; ++i) {
    std::string line;
    for (int n = length(random); n > 0; --n) line += alphabet[pick(random)];
    ExpectWordsByTheRules(line);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace rodida

// The pieces the import reads and writes a long program with: its lines walked one at a time,
// each word's number read in the pass that finds its end, whole numbers rounded, and the
// translation kept as the file it makes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "import/common_line.h"
#include "import/editor_line_walk.h"
#include "import/imported_program.h"
#include "import/number_text.h"
#include "reader/editor_lines.h"

namespace rodida {
namespace {

TEST(EditorLineWalk, GivesTheLinesEditorLineTextsLists) {
  const char* const texts[] = {"",          "\n",          "\r",        "\r\n",     "a",
                               "a\n",       "a\r\nb",      "a\rb\n\nc", "\r\r\n\n", "a\n\rb",
                               "a\r\n\r\n", "x\ry\r\nz\n", "\n\n\nlast"};
  for (const std::string_view text : texts) {
    std::vector<std::string_view> walked;
    EditorLineWalk walk(text);
    for (std::string_view line; walk.Next(line);) walked.push_back(line);
    EXPECT_EQ(walked, EditorLineTexts(text)) << testing::PrintToString(std::string(text));
  }
}

// The value of a word is what ParseExtended reads from its number text, to the bit: short
// numbers, signs, a point at either end, negative zero, and more digits than the quick path
// holds.
TEST(ParseCommonLine, WordValuesAreTheirTextsReadByParseExtended) {
  const char* const numbers[] = {"1",
                                 "-0",
                                 "+0.0",
                                 ".5",
                                 "1.",
                                 "-.25",
                                 "0.1",
                                 "-12.345",
                                 "3.14159265358979323846",
                                 "9999999999999999999",
                                 "18446744073709551615",
                                 "12345678901234567890.5",
                                 "0.00000000000000000001",
                                 "1234567890.123456789"};
  for (const std::string_view number : numbers) {
    const std::string text = "X" + std::string(number);
    const CommonLine line = ParseCommonLine(text);
    ASSERT_EQ(line.words.size(), 1u) << text;
    const Ext expected = ParseExtended(number);
    EXPECT_EQ(line.words[0].value, expected) << text;
    EXPECT_EQ(std::signbit(line.words[0].value), std::signbit(expected)) << text;
    EXPECT_EQ(line.words[0].text, text);
  }
}

TEST(NearestAwayFromZero, IsWhatLlroundGives) {
  const Ext below = std::nextafter(0.5L, 0.0L);
  const Ext values[] = {0,     -0.0L,   0.5L,     -0.5L,   1.5L,        -1.5L,       2.5L,
                        -2.5L, below,   -below,   2.4999L, -7.5000001L, 1e9L + 0.5L, -1e9L - 0.5L,
                        1e18L, 4.7e18L, -4.7e18L, 12.5L,   8388607.5L,  -8388607.5L, 0.49L};
  for (const Ext value : values) {
    EXPECT_EQ(NearestAwayFromZero(value), std::llround(value)) << static_cast<double>(value);
  }
}

TEST(TranslatedLines, KeepTheLinesAsTheFileTheyMake) {
  TranslatedLines lines;
  lines.Reserve(1, 4);  // less room than the lines need: they grow beyond it
  const std::vector<TranslatedLine> added = {{"G71", 0}, {"", 3}, {";a comment", 4}, {"E", 9}};
  for (const TranslatedLine& line : added) lines.push_back(line.text, line.originalLine);
  EXPECT_EQ(lines.Text(), "G71\r\n\r\n;a comment\r\nE\r\n");
  ASSERT_EQ(lines.size(), added.size());
  size_t i = 0;
  for (const TranslatedLine line : lines) {
    EXPECT_EQ(line.text, added[i].text);
    EXPECT_EQ(line.originalLine, added[i].originalLine);
    EXPECT_EQ(lines[i].text, added[i].text);
    ++i;
  }
  EXPECT_EQ(lines.back().text, "E");
  EXPECT_TRUE(TranslatedLines().empty());
  EXPECT_EQ(TranslatedLines().Text(), "");
}

}  // namespace
}  // namespace rodida

#include "reader/editor_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reader/program_loader.h"

namespace rodida {
namespace {

// Whatever the lines' pattern, kept as runs or one by one, every line reads back as added.
TEST(EditorLines, ReadsBackEveryLineAsAdded) {
  struct Case {
    const char* what;
    std::vector<int32_t> lines;
  } cases[] = {
      {"none", {}},
      {"one", {7}},
      {"one run", {1, 2, 3, 4, 5}},
      {"runs broken by dropped lines", {3, 4, 7, 8, 9, 20}},
      {"a run across the largest line number", {INT32_MAX - 1, INT32_MAX, 1, 2}},
  };
  for (const Case& c : cases) {
    EditorLines kept;
    for (const int32_t line : c.lines) kept.push_back(line);
    EXPECT_EQ(kept.size(), c.lines.size()) << c.what;
    EXPECT_EQ(kept.ToVector(), c.lines) << c.what;
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(kept[i], c.lines[i]) << c.what << i;
  }
}

// Many broken runs (every line holds line feeds) turn the runs into lines kept one by one,
// while lines are still being added; the lines read back the same before and after.
TEST(EditorLines, ManyBrokenRunsAreKeptLineByLine) {
  for (const int step : {2, 3}) {
    EditorLines kept;
    std::vector<int32_t> lines;
    for (int32_t i = 0; i < 1000; ++i) {
      const int32_t line = 1 + (i % 10 == 0 ? 1 : step) * i;
      lines.push_back(line);
      kept.push_back(line);
      ASSERT_EQ(kept[static_cast<size_t>(i)], line) << step << " " << i;
    }
    EXPECT_EQ(kept.ToVector(), lines) << step;
  }
}

// A text's editor lines end at CR LF, LF or CR; the loader counts as many as the split gives
// (up to a byte 26, which none of these has).
TEST(EditorLineTexts, EndAtCrLfLfOrCr) {
  using Texts = std::vector<std::string_view>;
  struct Case {
    std::string text;
    Texts lines;
    int32_t lineEnds;
  } cases[] = {
      {"", {}, 0},
      {"G1", {"G1"}, 0},
      {"G1\r\n", {"G1"}, 1},
      {"G1\r\nG2\nG3\rG4", {"G1", "G2", "G3", "G4"}, 3},
      {"\r\n", {""}, 1},
      {"\n\n", {"", ""}, 2},
      {"G1\r\r\nG2", {"G1", "", "G2"}, 2},    // CR, then CR LF
      {"G1\n\rG2\r\n", {"G1", "", "G2"}, 3},  // LF CR is two line ends
      {"; c\r\n\r\nG1 X1 ; cut\r\n", {"; c", "", "G1 X1 ; cut"}, 3},
      {std::string("G1\0X1\r\n", 7), {std::string_view("G1\0X1", 5)}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EditorLineTexts(c.text), c.lines) << c.text;
    EXPECT_EQ(EditorLineBreaks(c.text), c.lineEnds) << c.text;
    EXPECT_EQ(SplitProgram(c.text).editorLineCount, static_cast<int32_t>(c.lines.size())) << c.text;
  }
}

}  // namespace
}  // namespace rodida

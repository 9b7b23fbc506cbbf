#include "reader/editor_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

}  // namespace
}  // namespace rodida

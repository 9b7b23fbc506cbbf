#include "reader/line_word_fill.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "reader/line_source.h"
#include "reader/program_loader.h"
#include "reader/words.h"

namespace rodida {
namespace {

constexpr size_t kChunk = LineWordCache::kChunkLines;

// A program over several chunks: moves whose coordinates repeat and moves whose coordinates
// never do, lines of blanks only, placeholder lines and a few unusual numbers.
ProgramText LongProgram(size_t lines) {
  std::string text;
  for (size_t i = 0; i < lines; ++i) {
    if (i % 97 == 5) {
      text += "   ";
    } else if (i % 89 == 7) {
      text += "G4? X1";
    } else if (i % 83 == 3) {
      text += "G2 X-0,5 Y1e3 Z-.25 I 1";
    } else {
      text += "G1 X" + std::to_string(i % 40) + ".5 Y" + std::to_string(i * 7) + " Z-" +
              std::to_string(i % 3);
    }
    text += "\r\n";
  }
  return SplitProgramText(text);
}

// What the first pass keeps reading the lines one by one.
LineWordCache KeptOneByOne(const ProgramText& lines) {
  LineWordCache cache;
  cache.Reset(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find_first_not_of(' ') == std::string_view::npos || HoldsPlaceholder(lines[i])) {
      continue;
    }
    cache.Store(static_cast<int32_t>(i), ReadLineWords(lines[i]));
  }
  return cache;
}

void ExpectSameWords(const LineWords& a, const LineWords& b, size_t line) {
  for (const auto& [x, y] : {std::pair{a.number, b.number}, std::pair{a.x, b.x},
                             std::pair{a.y, b.y}, std::pair{a.z, b.z}}) {
    ASSERT_EQ(std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(y)) << "line " << line;
  }
}

// Whatever the number of helpers, the pass that reads the lines in order meanwhile finds every
// line kept as reading them one by one keeps it, and so does every later pass.
TEST(LineWordFill, KeepsWhatReadingOneByOneKeepsWithAnyNumberOfHelpers) {
  const ProgramText lines = LongProgram(5 * kChunk + 123);
  const LineWordCache expected = KeptOneByOne(lines);
  for (const unsigned helpers : {1u, 3u, 8u}) {
    LineWordCache cache;
    cache.Reset(lines.size());
    for (const bool filling : {true, false}) {
      const LineWordFill fill(cache, lines, filling ? helpers : 0);
      for (size_t i = 0; i < lines.size(); ++i) {
        const auto line = static_cast<int32_t>(i);
        LineWords found;
        const bool known = cache.Find(line, found);
        ASSERT_EQ(known, expected.Knows(line)) << "line " << i << ", " << helpers << " helpers";
        if (known) ExpectSameWords(found, expected.Kept(line), i);
      }
    }
  }
}

// A pass that ends early (at an END block) stops the helpers; the lines nobody filled are kept
// one by one afterwards, the others read as the one by one reading keeps them.
TEST(LineWordFill, APassThatEndsEarlyLeavesTheRestToBeKeptOneByOne) {
  const ProgramText lines = LongProgram(8 * kChunk);
  const LineWordCache expected = KeptOneByOne(lines);
  LineWordCache cache;
  cache.Reset(lines.size());
  {
    const LineWordFill fill(cache, lines, 2);
    for (int32_t line = 0; line < 100; ++line) EXPECT_EQ(cache.Knows(line), expected.Knows(line));
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto line = static_cast<int32_t>(i);
    if (!expected.Knows(line)) {
      EXPECT_FALSE(cache.Knows(line)) << "line " << i;
      continue;
    }
    if (!cache.Knows(line)) ASSERT_TRUE(cache.Store(line, expected.Kept(line)));
    ExpectSameWords(cache.Kept(line), expected.Kept(line), i);
  }
}

// A cache without room for the program is not filled: its lines stay unknown.
TEST(LineWordFill, FillsOnlyACacheWithRoomForTheProgram) {
  const ProgramText lines = LongProgram(2 * kChunk);
  LineWordCache cache;
  cache.Reset(10);
  { const LineWordFill fill(cache, lines, 2); }
  for (int32_t line = 0; line < 10; ++line) EXPECT_FALSE(cache.Knows(line));
}

}  // namespace
}  // namespace rodida

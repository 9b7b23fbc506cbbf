#include "reader/line_word_fill.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <utility>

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

// Whether the first pass keeps the words of line `i`.
bool KeptByThePass(const ProgramText& lines, size_t i) {
  return lines[i].find_first_not_of(' ') != std::string_view::npos && !HoldsPlaceholder(lines[i]);
}

// The first pass's reading of line `i`, as the decoder does it: the kept words where the cache
// knows them, else the line's own, kept where the pass keeps them.
void PassReads(LineWordCache& cache, const ProgramText& lines, size_t i) {
  const auto line = static_cast<int32_t>(i);
  if (cache.Knows(line) || !KeptByThePass(lines, i)) return;
  ASSERT_TRUE(cache.Store(line, ReadLineWords(lines[i])));
}

// Every line the pass keeps is known with its words, bit for bit, and no other line is.
void ExpectKeptAsThePassKeeps(const LineWordCache& cache, const ProgramText& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto line = static_cast<int32_t>(i);
    ASSERT_EQ(cache.Knows(line), KeptByThePass(lines, i)) << "line " << i;
    if (!cache.Knows(line)) continue;
    const LineWords kept = cache.Kept(line);
    const LineWords read = ReadLineWords(lines[i]);
    for (const auto& [a, b] : {std::pair{kept.number, read.number}, std::pair{kept.x, read.x},
                               std::pair{kept.y, read.y}, std::pair{kept.z, read.z}}) {
      ASSERT_EQ(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b)) << "line " << i;
    }
  }
}

// Whatever the number of helpers, the cache holds after the first pass what the pass alone
// would have kept, and the pass meanwhile finds a line either kept so or not yet.
TEST(LineWordFill, KeepsWhatThePassKeepsWithAnyNumberOfHelpers) {
  const ProgramText lines = LongProgram(5 * kChunk + 123);
  for (const unsigned helpers : {0u, 1u, 3u, 8u}) {
    LineWordCache cache;
    cache.Reset(lines.size());
    {
      const LineWordFill fill(cache, lines, helpers);
      for (size_t i = 0; i < lines.size(); ++i) PassReads(cache, lines, i);
    }
    ExpectKeptAsThePassKeeps(cache, lines);
  }
}

// A pass that ends early (at an END block) stops the helpers; the lines nobody filled are kept
// by the later passes as they read them.
TEST(LineWordFill, APassThatEndsEarlyLeavesTheRestToTheLaterPasses) {
  const ProgramText lines = LongProgram(8 * kChunk);
  LineWordCache cache;
  cache.Reset(lines.size());
  {
    const LineWordFill fill(cache, lines, 2);
    for (size_t i = 0; i < 100; ++i) PassReads(cache, lines, i);
  }
  for (size_t i = 0; i < lines.size(); ++i) PassReads(cache, lines, i);
  ExpectKeptAsThePassKeeps(cache, lines);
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

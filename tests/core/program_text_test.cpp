#include "core/program_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rodida {
namespace {

// Lines of these lengths, one after another: short ones keep their ends in 16 bits a block,
// a block of 64 lines longer than 64 KiB makes every end 32 bits.
TEST(ProgramText, KeepsEveryLineWhateverItsLength) {
  const std::vector<std::vector<size_t>> cases = {
      {},
      {0},
      {3, 0, 7},
      std::vector<size_t>(200, 21),    // blocks of short lines
      std::vector<size_t>(130, 1100),  // blocks over 64 KiB
      {5, 70000, 4, 0},                // one line over 64 KiB
      {65535, 1, 65535, 0},            // ends at the edge of 16 bits
  };
  for (const std::vector<size_t>& lengths : cases) {
    std::vector<std::string> lines;
    ProgramText text;
    for (size_t k = 0; k < lengths.size(); ++k) {
      lines.emplace_back(lengths[k], static_cast<char>('a' + k % 26));
      text.push_back(lines.back());
    }
    ASSERT_EQ(text.size(), lines.size());
    for (size_t k = 0; k < lines.size(); ++k) ASSERT_EQ(text[k], lines[k]) << "line " << k;
    EXPECT_EQ(text, ProgramText(lines));
    EXPECT_EQ(text.Lines(), lines);
  }
}

TEST(ProgramText, CutInPlaceReadsAsPushedLines) {
  const std::string line(1500, 'x');
  std::string all;
  for (int k = 0; k < 100; ++k) all += line + ";c";
  ProgramText cut = ProgramText::InPlace(std::string(all));
  ProgramText pushed;
  for (int k = 0; k < 100; ++k) {
    cut.KeepInPlace(static_cast<size_t>(k) * (line.size() + 2), line.size());
    pushed.push_back(line);
  }
  cut.FinishInPlace();
  EXPECT_EQ(cut, pushed);
  cut.clear();
  EXPECT_TRUE(cut.empty());
  EXPECT_EQ(cut, ProgramText());
}

}  // namespace
}  // namespace rodida

#include "reader/program_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace rodida {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitProgramText, LineEndsCommentsAndEndOfText) {
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {"G1X1\r\nG1X2\r\n", {"G1X1", "G1X2"}},
      {"G1X1\rG1X2", {"G1X1", "G1X2"}},            // lone CR ends a line, last needs no end
      {"G1X1\nG1X2\n", {"G1X1\nG1X2\n"}},          // lone LF does not
      {"G1X1\r\n\r\n\r\nG1X2", {"G1X1", "G1X2"}},  // empty lines are dropped
      {"; only a comment\r\nG1 X10 ;cut\r\n", {"G1 X10 "}},
      {"   \r\n  ;x\r\n", {"   ", "  "}},  // blanks are kept for the line source
      {"G1X1\r\x1aG1X2\r\n", {"G1X1"}},    // Ctrl-Z ends the text
      {"g1 x1\r\n", {"g1 x1"}},
      {"; a\r\n; b\r\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitProgramText(c.text), c.lines) << c.text;
}

TEST(LoadProgram, ReadsAFileAndReportsOneThatCannotBeRead) {
  const auto path = std::filesystem::temp_directory_path() / "rodida-loader-test.cnc";
  std::ofstream(path, std::ios::binary) << "G71\r\nG1 X1\r\nEND";
  const LoadedProgram program = LoadProgram(path.string());
  EXPECT_TRUE(program.complete());
  EXPECT_EQ(program.lines, (Lines{"G71", "G1 X1", "END"}));
  std::filesystem::remove(path);

  const LoadedProgram missing = LoadProgram(path.string());
  EXPECT_FALSE(missing.complete());
  EXPECT_TRUE(missing.lines.empty());

  std::ofstream(path, std::ios::binary).close();
  const LoadedProgram empty = LoadProgram(path.string());
  EXPECT_TRUE(empty.complete());
  EXPECT_TRUE(empty.lines.empty());
  std::filesystem::remove(path);

  EXPECT_FALSE(LoadProgram(std::filesystem::temp_directory_path().string()).complete());
}

}  // namespace
}  // namespace rodida

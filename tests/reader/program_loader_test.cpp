#include "reader/program_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A file's text is cut into lines in its own buffer; the lines and every count are those of
// the same text split from memory.
TEST(LoadProgram, CutsTheFileInPlaceAsSplittingItsText) {
  const std::string texts[] = {
      "G1X1\r\nG1X2\r\n",
      "G1X1\rG1X2",
      "G1X1\nG1X2\nG1 X3\r\n\r\nG1X4",
      "; only a comment\r\nG1 X10 ;cut\r\n   \r\n  ;x\r\n",
      "G1X1\r\x1aG1X2\r\n",
      std::string("G1X1\0Y2\r\n;\r\n\r\n\r\nG2 X5 Y5 I1 J0 ; arc\r\nEND", 41),
      std::string(5000, 'G') + "\r\n" + std::string(70, ';') + "\r\nG1X1;a;b\rG1X2\n",
  };
  const auto path = std::filesystem::temp_directory_path() /
                    ("rodida-inplace-" + std::to_string(::getpid()) + ".cnc");
  for (const std::string& text : texts) {
    std::ofstream(path, std::ios::binary) << text;
    const LoadedProgram loaded = LoadProgram(path.string());
    const LoadedProgram split = SplitProgram(text);
    EXPECT_TRUE(loaded.lines == split.lines) << text;
    EXPECT_EQ(loaded.lines.Lines(), split.lines.Lines()) << text;
    EXPECT_EQ(loaded.editorLines, split.editorLines) << text;
    EXPECT_EQ(loaded.editorLineCount, split.editorLineCount) << text;
    EXPECT_EQ(loaded.readerLineCount, split.readerLineCount) << text;
    EXPECT_EQ(loaded.linesWithLineFeeds, split.linesWithLineFeeds) << text;
    EXPECT_EQ(loaded.endOfTextLine, split.endOfTextLine) << text;
    EXPECT_EQ(loaded.nulBytes, split.nulBytes) << text;
    // Read for the window: the same program, and the whole text beside it.
    const ProgramFile file = LoadProgramFile(path.string());
    EXPECT_TRUE(file.program.complete()) << text;
    EXPECT_TRUE(file.program.lines == loaded.lines) << text;
    EXPECT_EQ(file.program.editorLines, loaded.editorLines) << text;
    EXPECT_EQ(file.program.editorLineCount, loaded.editorLineCount) << text;
    EXPECT_EQ(file.program.fileSize, loaded.fileSize) << text;
    EXPECT_EQ(file.text, text);
  }
  std::filesystem::remove(path);
  // A file refused is refused alike, with no text.
  const ProgramFile missing = LoadProgramFile(path.string());
  EXPECT_EQ(missing.program.status, LoadStatus::Missing);
  EXPECT_TRUE(missing.text.empty());
  const ProgramFile folder = LoadProgramFile(std::filesystem::temp_directory_path().string());
  EXPECT_EQ(folder.program.status, LoadStatus::Folder);
  EXPECT_TRUE(folder.text.empty());
}

TEST(LoadProgram, ReadsAFileAndReportsOneThatCannotBeRead) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("rodida-loader-test-" + std::to_string(::getpid()) + ".cnc");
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

// Every kept line with the editor line it starts at, whatever ends the editor's lines.
TEST(SplitProgram, EditorLinesOfEveryKeptLine) {
  struct Case {
    std::string text;
    std::vector<int32_t> editorLines;
    int32_t editorLineCount;
    int32_t readerLineCount;
  } cases[] = {
      {"G1X1\r\nG1X2\r\n", {1, 2}, 2, 2},
      {"; c\r\n\r\nG1X1\rG1X2", {3, 4}, 4, 4},  // dropped lines still count
      {"G1X1\nG1X2\nG1X3\n", {1}, 3, 1},        // LF only: one line of three
      {"G1X1\r\nG1X2\nG1X3\r\nG1X4", {1, 2, 4}, 4, 3},
      {"\nG1X1\r\n", {1}, 2, 1},
      {"", {}, 0, 0},
  };
  for (const Case& c : cases) {
    const LoadedProgram program = SplitProgram(c.text);
    EXPECT_EQ(program.editorLines, c.editorLines) << c.text;
    EXPECT_EQ(program.editorLines.size(), program.lines.size()) << c.text;
    EXPECT_EQ(program.editorLineCount, c.editorLineCount) << c.text;
    EXPECT_EQ(program.readerLineCount, c.readerLineCount) << c.text;
  }
}

// A line feed inside a program line ends an editor line; the line counts as one holding line
// feeds only where one is left after its comment is cut.
TEST(SplitProgram, LineFeedsInsideLines) {
  struct Case {
    std::string text;
    std::vector<int32_t> editorLines;
    int32_t editorLineCount;
    int32_t linesWithLineFeeds;
  } cases[] = {
      {"G1 X1 ; note\nmore\r\nG1X2\r\n", {1, 3}, 3, 0},
      {"G1\nX1\n\nY2\r\nG1X2\r\n", {1, 5}, 5, 1},
      {"G1X1\r\n;a\nb\r\nG1\nX2", {1, 4}, 5, 1},
      {"G1\nX1\r\nG1\nX2\r\n", {1, 3}, 4, 2},
  };
  for (const Case& c : cases) {
    const LoadedProgram program = SplitProgram(c.text);
    EXPECT_EQ(program.editorLines, c.editorLines) << c.text;
    EXPECT_EQ(program.editorLineCount, c.editorLineCount) << c.text;
    EXPECT_EQ(program.linesWithLineFeeds, c.linesWithLineFeeds) << c.text;
  }
}

TEST(SplitProgram, NulBytesAndTheEndOfText) {
  const LoadedProgram nul = SplitProgram(std::string("G1X1\r\nG1\0X2\0\r\n", 14));
  EXPECT_EQ(nul.nulBytes, 2);
  EXPECT_EQ(nul.firstNulLine, 2);
  EXPECT_EQ(nul.lines.size(), 2u);  // kept: the check reports them

  const LoadedProgram end = SplitProgram("G1X1\r\nG1X2\x1aG1X3\r\n");
  EXPECT_EQ(end.endOfTextLine, 2);
  EXPECT_TRUE(end.textAfterEnd);
  EXPECT_EQ(end.lines, (Lines{"G1X1", "G1X2"}));
  EXPECT_FALSE(SplitProgram("G1X1\r\n\x1a\r\n").textAfterEnd);
  EXPECT_EQ(SplitProgram("G1X1\r\n").endOfTextLine, 0);
}

// What is no regular file is refused before it is opened: a pipe would block the open.
TEST(LoadProgram, TellsWhyAFileCannotBeLoaded) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("rodida-loader-status-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  EXPECT_EQ(LoadProgram((folder / "none.cnc").string()).status, LoadStatus::Missing);
  EXPECT_EQ(LoadProgram(folder.string()).status, LoadStatus::Folder);
  EXPECT_EQ(LoadProgram("/dev/zero").status, LoadStatus::NotRegularFile);
  const auto pipe = folder / "pipe.cnc";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(LoadProgram(pipe.string()).status, LoadStatus::NotRegularFile);

  // A sparse file just beyond the limit is refused by its size, without reading it.
  const auto large = folder / "large.cnc";
  std::ofstream(large, std::ios::binary) << "G1 X1\r\n";
  std::filesystem::resize_file(large, kMaxProgramBytes + 1);
  const LoadedProgram tooLarge = LoadProgram(large.string());
  EXPECT_EQ(tooLarge.status, LoadStatus::TooLarge);
  EXPECT_TRUE(tooLarge.lines.empty());
  EXPECT_EQ(LoadFailureText(tooLarge),
            "the file has 67108865 bytes, more than the 67108864 bytes (64 MiB) a part program "
            "may have: it is not read");
  std::filesystem::resize_file(large, kMaxProgramBytes);
  EXPECT_EQ(LoadProgram(large.string()).status, LoadStatus::Loaded);

  const auto locked = folder / "locked.cnc";
  std::ofstream(locked, std::ios::binary) << "G1 X1\r\n";
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  if (geteuid() == 0) {
    GTEST_LOG_(INFO) << "running with privileges: the permission case is skipped";
  } else {
    EXPECT_EQ(LoadProgram(locked.string()).status, LoadStatus::PermissionDenied);
    EXPECT_EQ(LoadFailureText(LoadProgram(locked.string())),
              "the file may not be read (permission denied)");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rodida

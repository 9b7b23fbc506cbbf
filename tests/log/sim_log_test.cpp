#include "log/sim_log.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "log/log_name.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

using testing::ReadFile;
using SimLogTest = testing::SimFixture;

TEST(LogFileName, ReplacesTheExtensionOfTheLastNamePart) {
  struct Case {
    const char* program;
    const char* log;
  } cases[] = {
      {"C:\\cnc\\TEIL.CNC", "C:\\cnc\\TEIL.LOG"},
      {"teil.cnc", "teil.LOG"},
      {"/home/a/teil", "/home/a/teil.LOG"},
      {"/home/a.b/teil", "/home/a.b/teil.LOG"},
      {"C:teil", "C:teil.LOG"},
      {"x.y.z", "x.y.LOG"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogFileName(c.program), c.log) << c.program;
}

TEST_F(SimLogTest, LineFormats) {
  StartLog();
  TBlock g1{CodeOf('G', 1), 0.0f, 100, -50, 0};
  log.Block("Data[2] ", g1);
  log.Block("Data[1] ", TBlock{kConsumed, 0.0f, 0, 0, 0});
  log.Block("Data[3] ", TBlock{CodeOf('G', 2), -1.5707964f, -1234567, 7, -1000});
  log.Position("PenPos:", -1234567, 20, 5);
  log.Position("LineTo:", 0, 0, 0);
  log.TextWithoutEnd("Insert ");
  log.Circle(100, -10, 110, 0, 10, -10, 100, 0);
  log.Params(2, 10.0f, 10.0f, 30.0f);
  log.Params(1, -0.00001f, -0.00001f, 0.0f);
  log.Params(0, 0.0f, 0.0f, 0.0f);
  log.View(-9, -8, 7.47f);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "Data[2] G:001 X:   100 Y:   -50 Z:  0 m: 0.000000000",
                            "Data[1] ?:000 X:     0 Y:     0 Z:  0 m: 0.000000000",
                            "Data[3] G:002 X:-1234567 Y:     7 Z:-1000 m:-1.570796371",
                            "PenPos:-1234567    20  5",
                            "LineTo:     0     0  0",
                            "Insert Circle:   100   -10 to    110     0 KR:10 DR:10",
                            "Center:   100     0",
                            "Params Sekante:=10.0000 von 10.0000  30.0000",
                            "Params Tangente:=-0.0000 von -0.0000  0.0000",
                            "Params Passante",
                            "OffSetX:-9",
                            "OffSetY:-8",
                            "Scale  :7.470000",
                        }));
}

// The block dumps and position lines are formatted as their pieces go out: each stands where
// it was logged among the text lines, also across many pieces, and a label too long for an id
// stands before its line as well.
TEST_F(SimLogTest, NotedLinesKeepTheirPlaceAmongTheText) {
  StartLog();
  std::string expected = "Log of:" + m.FileName + "\r\n";
  for (int i = 0; i < 20000; ++i) {
    log.Block("Data[1] ", TBlock{CodeOf('G', 1), 0.0f, i, 0, 0});
    log.TextWithoutEnd("Insert ");
    log.Position("PenPos:", i, 2, 3);
    log.Text("Corner:2");
    char line[128];
    std::snprintf(line, sizeof line,
                  "Data[1] G:001 X:%6d Y:     0 Z:  0 m: 0.000000000\r\n"
                  "Insert PenPos:%6d     2  3\r\nCorner:2\r\n",
                  i, i);
    expected += line;
  }
  log.Position("LineTo:", 1, 2, 3);
  log.Block("A label of more than eight: ", TBlock{CodeOf('G', 2), 0.0f, 4, 5, 6});
  log.Position("P:", -1, -2, -3);
  log.Close();
  expected +=
      "LineTo:     1     2  3\r\n"
      "A label of more than eight: G:002 X:     4 Y:     5 Z:  6 m: 0.000000000\r\n"
      "P:    -1    -2 -3\r\n";
  EXPECT_EQ(ReadFile(log.Path()), expected);
}

// A fetched line is logged without its blanks wherever they stand: at the start, in runs,
// around every eighth character, at the end, or only blanks; other white space stays.
TEST_F(SimLogTest, ASourceLineLosesEveryBlank) {
  const std::string lines[] = {"G1 X0.5 Y0.0 Z-1",
                               "  G1  X10   Y20 Z-5  ",
                               "G1234567 X1234567 Y",
                               "       ",
                               "        ",
                               "G1X1Y1",
                               "\tG1 X1\t",
                               "",
                               "1234567 90123456 8",
                               " 2345678 0123456 89 1 3 5 7 9"};
  StartLog();
  std::vector<std::string> expected;
  for (const std::string& line : lines) {
    log.SourceLineWithoutBlanks(line);
    std::string kept;
    for (char c : line) {
      if (c != ' ') kept += c;
    }
    expected.insert(expected.end(), {"", kept});
  }
  EXPECT_EQ(LogLines(), expected);
}

TEST_F(SimLogTest, DecimalSeparatorOfTheLocaleButNotForTheScale) {
  log.SetDecimalSeparator(',');
  StartLog();
  log.Block("Data[2] ", TBlock{CodeOf('G', 1), 0.5f, 0, 0, 0});
  log.Params(1, 0.25f, 0.25f, 0.25f);
  log.View(0, 0, 0.5f);
  const auto lines = LogLines();
  EXPECT_EQ(lines[0], "Data[2] G:001 X:     0 Y:     0 Z:  0 m: 0,500000000");
  EXPECT_EQ(lines[1], "Params Tangente:=0,2500 von 0,2500  0,2500");
  EXPECT_EQ(lines[4], "Scale  :0.500000");
}

// A block's coordinate text is kept while it passes the window; a kept text must never stand
// for a block that differs in any field, in the sign of a zero angle, or in the separator.
TEST_F(SimLogTest, KeptBlockTextsFollowEveryField) {
  StartLog();
  const TBlock blocks[] = {{CodeOf('G', 1), 0.0f, 1, 2, 3}, {CodeOf('G', 1), -0.0f, 1, 2, 3},
                           {CodeOf('G', 1), 0.0f, 1, 2, 4}, {CodeOf('G', 1), 0.0f, 1, 3, 3},
                           {CodeOf('G', 1), 0.0f, 2, 2, 3}, {CodeOf('G', 1), 0.25f, 1, 2, 3},
                           {kConsumed | 1, 0.0f, 1, 2, 3}};
  for (const TBlock& b : blocks) log.Block("Data[1] ", b);
  log.SetDecimalSeparator(',');
  log.Block("Data[2] ", blocks[5]);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "Data[1] G:001 X:     1 Y:     2 Z:  3 m: 0.000000000",
                            "Data[1] G:001 X:     1 Y:     2 Z:  3 m:-0.000000000",
                            "Data[1] G:001 X:     1 Y:     2 Z:  4 m: 0.000000000",
                            "Data[1] G:001 X:     1 Y:     3 Z:  3 m: 0.000000000",
                            "Data[1] G:001 X:     2 Y:     2 Z:  3 m: 0.000000000",
                            "Data[1] G:001 X:     1 Y:     2 Z:  3 m: 0.250000000",
                            "Data[1] ?:001 X:     1 Y:     2 Z:  3 m: 0.000000000",
                            "Data[2] G:001 X:     1 Y:     2 Z:  3 m: 0,250000000",
                        }));
}

// Long logs compared line by line from the first that differs (a diff of megabytes would
// take the test's memory).
void ExpectSameText(const std::string& actual, const std::string& expected) {
  const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  if (a == actual.end() && e == expected.end()) return;
  const size_t at = static_cast<size_t>(a - actual.begin());
  const size_t line = actual.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t from = line == std::string::npos || at == 0 ? 0 : line + 1;
  ADD_FAILURE() << "the texts differ from byte " << at << " on:\n"
                << actual.substr(from, 200) << "\nexpected:\n"
                << expected.substr(from, 200);
}

// The text of a block dump as the C library formats it, with `separator` in the angle.
std::string BlockLine(std::string_view label, const TBlock& b, char separator) {
  char angle[64];
  std::snprintf(angle, sizeof angle, "%12.9f", static_cast<double>(b.Angle));
  std::replace(angle, angle + std::strlen(angle), '.', separator);
  const int letter = Letter(b);
  char line[256];  // the letter of an empty block is a zero byte
  const int length = std::snprintf(line, sizeof line, "%c:%03d X:%6d Y:%6d Z:%3d m:%s\r\n",
                                   letter >= 127 ? '?' : letter, Number(b), b.X, b.Y, b.Z, angle);
  return std::string(label) + std::string(line, static_cast<size_t>(length));
}

// The blocks pass the three window slots as in a run (the first one consumed), some blocks
// come twice in a row, the separator changes now and then, and the lines fill many pieces:
// every dump stands as its block is, however its text was kept.
TEST_F(SimLogTest, BlocksThroughTheWindowAreDumpedAsTheyAre) {
  StartLog();
  std::string expected = "Log of:" + m.FileName + "\r\n";
  const float angles[] = {0.0f, -0.0f, 1.5707964f, -2.25f};
  TBlock window[4] = {};
  char separator = '.';
  for (int i = 0; i < 30000; ++i) {
    if (i % 7000 == 6999) separator = separator == '.' ? ',' : '.';
    log.SetDecimalSeparator(separator);
    window[1] = window[2];
    Consume(window[1]);
    window[2] = window[3];
    const int32_t x = i % 5 == 0 ? window[2].X : i * 7;  // the same block again
    window[3] = TBlock{CodeOf(i % 3 == 0 ? 'G' : 'M', i % 4), angles[i / 3 % 4], x, -i, i % 9};
    for (int slot = 1; slot <= 3; ++slot) {
      const std::string label = "Data[" + std::to_string(slot) + "] ";
      log.Block(label, window[slot]);
      expected += BlockLine(label, window[slot], separator);
    }
  }
  log.Close();
  ExpectSameText(ReadFile(log.Path()), expected);
}

// Labels of every length, more of them than have ids, alike in all but one character, or
// too long for an id: each line starts with its own.
TEST_F(SimLogTest, EveryLabelStandsAsGiven) {
  const std::string labels[] = {"",
                                "a",
                                std::string("a\0b", 3),
                                std::string("a\0c", 3),
                                "abcd",
                                "abcde",
                                "LineTo:",
                                "PenPos:",
                                "Data[1] ",
                                "Data[2] ",
                                "123456789",
                                "1234x6789",
                                "0123456789abcdef",
                                "0123456x89abcdef",
                                "0123456789abcdefg",
                                "A label of more than eight: "};
  StartLog();
  std::string expected = "Log of:" + m.FileName + "\r\n";
  for (int round = 0; round < 3; ++round) {
    for (const std::string& label : labels) {
      log.Position(label, round, 2, 3);
      char fields[64];
      std::snprintf(fields, sizeof fields, "%6d     2  3\r\n", round);
      expected += label + fields;
      const TBlock b{CodeOf('G', 1), 0.0f, round, 0, 0};
      log.Block(label, b);
      expected += BlockLine(label, b, '.');
    }
  }
  log.Close();
  EXPECT_EQ(ReadFile(log.Path()), expected);
}

// A group longer than a piece of the ring: a program line of a megabyte, with and without its
// blanks, and a text as long.
TEST_F(SimLogTest, AGroupLongerThanAPieceIsWrittenWhole) {
  std::string line;
  for (int i = 0; line.size() < (1 << 20); ++i) line += i % 3 == 0 ? "G1 X1.5  " : "Y-2Z3";
  std::string kept = line;
  std::erase(kept, ' ');
  StartLog();
  log.Position("PenPos:", 1, 2, 3);
  log.SourceLineWithoutBlanks(line);
  log.SourceLine(line);
  log.Text(line);
  log.Close();
  EXPECT_EQ(ReadFile(log.Path()), "Log of:" + m.FileName + "\r\nPenPos:     1     2  3\r\n\r\n" +
                                      kept + "\r\n\r\n" + line + "\r\n" + line + "\r\n");
}

TEST_F(SimLogTest, FirstLineAndLineEnds) {
  StartLog();
  log.SourceLine("G1X1");
  log.Close();
  EXPECT_EQ(ReadFile(dir / "TEIL.LOG"), "Log of:" + m.FileName + "\r\n\r\nG1X1\r\n");
  EXPECT_FALSE(log.WriteFailed());
}

TEST_F(SimLogTest, NeverOverwritesTheProgram) {
  const auto program = dir / "TEIL.LOG";
  std::ofstream(program, std::ios::binary) << "G1 X1\r\n";
  log.Create(program.string());
  log.Text("Corner:2");
  log.Close();
  EXPECT_EQ(ReadFile(program), "G1 X1\r\n");
  EXPECT_TRUE(log.WriteFailed());

  // A log name that is a link to the program.
  const auto other = dir / "X.CNC";
  std::ofstream(other, std::ios::binary) << "G1 X2\r\n";
  std::filesystem::create_symlink(other, dir / "X.LOG");
  log.Create(other.string());
  log.Close();
  EXPECT_EQ(ReadFile(other), "G1 X2\r\n");
}

TEST_F(SimLogTest, NeverWritesThroughASymbolicLink) {
  struct Case {
    const char* name;
    bool targetExists;
  } cases[] = {{"a link to a file", true}, {"a dangling link", false}};
  for (const Case& c : cases) {
    const auto target = dir / "target.txt";
    std::filesystem::remove(target);
    std::filesystem::remove(dir / "TEIL.LOG");
    if (c.targetExists) std::ofstream(target, std::ios::binary) << "keep me\n";
    std::filesystem::create_symlink(target, dir / "TEIL.LOG");
    StartLog();
    log.Text("Corner:2");
    log.Close();
    EXPECT_EQ(std::filesystem::exists(target), c.targetExists) << c.name;
    if (c.targetExists) {
      EXPECT_EQ(ReadFile(target), "keep me\n") << c.name;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "TEIL.LOG")) << c.name;
    EXPECT_TRUE(log.WriteFailed()) << c.name;
    EXPECT_EQ(log.Problem(), "the log " + (dir / "TEIL.LOG").string() +
                                 " is a symbolic link; this run writes no log")
        << c.name;
  }
}

// A folder, or a pipe nobody reads (opening it for writing would wait for a reader forever).
TEST_F(SimLogTest, ANameThatHoldsNoFileToWriteIsTold) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* problem;
  } cases[] = {
      {"folder", [](const auto& p) { std::filesystem::create_directory(p); },
       "is a folder; this run writes no log"},
      {"pipe", [](const auto& p) { ::mkfifo(p.c_str(), 0600); }, "is a pipe that nobody reads"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir / "TEIL.LOG");
    c.make(dir / "TEIL.LOG");
    StartLog();
    log.Text("Corner:2");
    log.Close();
    EXPECT_TRUE(log.WriteFailed()) << c.name;
    EXPECT_EQ(log.Problem(), "the log " + (dir / "TEIL.LOG").string() + " " + c.problem) << c.name;
  }
}

TEST_F(SimLogTest, NeverOverwritesAHardLinkOfTheProgram) {
  std::ofstream(m.FileName, std::ios::binary) << "G1 X1\r\n";
  std::filesystem::create_hard_link(m.FileName, dir / "TEIL.LOG");
  StartLog();
  log.Close();
  EXPECT_EQ(ReadFile(m.FileName), "G1 X1\r\n");
  EXPECT_NE(log.Problem().find("is the part program"), std::string::npos) << log.Problem();
}

// Two runs on one program at once: the first keeps its log whole, the second writes none and
// says why, even after the first had to create its file again.
TEST_F(SimLogTest, ALogInUseByAnotherRunIsLeftToIt) {
  StartLog();
  log.Text("first run");
  log.Flush();
  for (bool removedBefore : {false, true}) {
    if (removedBefore) {
      std::filesystem::remove(log.Path());
      log.Flush();
    }
    SimLog second;
    second.Create(m.FileName);
    second.Text("second run");
    second.Close();
    EXPECT_TRUE(second.WriteFailed());
    EXPECT_EQ(second.Problem(),
              "the log " + log.Path() + " is in use by another run; this run writes no log");
  }
  log.Text("first run again");
  log.Close();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"first run", "first run again"}));
  EXPECT_FALSE(log.WriteFailed()) << log.Problem();

  SimLog next;  // the lock ends with the run
  next.Create(m.FileName);
  next.Close();
  EXPECT_FALSE(next.WriteFailed()) << next.Problem();
}

// Deleted or moved away during the run, the log is created again at the next flush with all
// its lines; a file put in its place is left alone.
TEST_F(SimLogTest, ALogRemovedDuringTheRunIsCreatedAgain) {
  const auto log = dir / "TEIL.LOG";
  const std::function<void()> removals[] = {
      [&] { std::filesystem::remove(log); },
      [&] { std::filesystem::rename(log, dir / "moved.LOG"); },
  };
  for (const auto& remove : removals) {
    StartLog();
    this->log.Text("before");
    this->log.Flush();
    remove();
    this->log.Text("after");
    this->log.Close();
    EXPECT_EQ(ReadFile(log), "Log of:" + m.FileName + "\r\nbefore\r\nafter\r\n");
    EXPECT_FALSE(this->log.WriteFailed()) << this->log.Problem();
  }

  StartLog();
  this->log.Text("before");
  this->log.Flush();
  std::filesystem::remove(log);
  std::ofstream(log, std::ios::binary) << "someone else's\n";
  this->log.Text("after");
  this->log.Close();
  EXPECT_EQ(ReadFile(log), "someone else's\n");
  EXPECT_TRUE(this->log.WriteFailed());
  EXPECT_EQ(this->log.Problem(), "the log " + log.string() +
                                     " was replaced by another file during the run; the rest "
                                     "of the log was not written");
}

// Most of a long log is written by the writer thread while the lines go on: the older, longer
// log is written over, the file is whole at every flush (nothing of the older log after it) and
// is created again when it was removed between two of them.
TEST_F(SimLogTest, ALongLogIsWholeAtEveryFlush) {
  std::ofstream(dir / "TEIL.LOG", std::ios::binary) << std::string(3 << 20, 'x');
  StartLog();
  std::string expected = "Log of:" + m.FileName + "\r\n";
  for (int group = 0; group < 3; ++group) {
    for (int i = 0; i < 20000; ++i) {
      log.Position("PenPos:", i, -i, group);
      char line[64];
      std::snprintf(line, sizeof line, "PenPos:%6d%6d%3d\r\n", i, -i, group);
      expected += line;
    }
    log.Flush();
    ASSERT_EQ(ReadFile(log.Path()), expected) << group;
    if (group == 1) std::filesystem::remove(log.Path());
  }
  log.Close();
  EXPECT_EQ(ReadFile(log.Path()), expected);
  EXPECT_FALSE(log.WriteFailed()) << log.Problem();
}

TEST_F(SimLogTest, AFolderThatCannotBeWrittenIsSilentButRemembered) {
  ::chmod(dir.c_str(), 0500);
  {
    testing::Unprivileged user;
    StartLog();
    log.Text("Corner:2");
    log.Close();
  }
  ::chmod(dir.c_str(), 0700);
  EXPECT_TRUE(log.WriteFailed());
  EXPECT_NE(log.Problem().find("cannot be written: permission denied"), std::string::npos)
      << log.Problem();
}

TEST_F(SimLogTest, AMissingFolderIsSilentButRemembered) {
  m.FileName = (dir / "missing" / "TEIL.CNC").string();
  StartLog();
  log.Text("Corner:2");
  log.Close();
  EXPECT_TRUE(log.WriteFailed());
}

// A group that finds the log's folder there at last is written, as a reopened log would be.
TEST_F(SimLogTest, ALogThatCouldNotBeCreatedIsWrittenOnceItCan) {
  m.FileName = (dir / "later" / "TEIL.CNC").string();
  StartLog();
  log.Text("lost");
  log.Flush();
  std::filesystem::create_directory(dir / "later");
  log.Text("kept");
  log.Close();
  EXPECT_EQ(ReadFile(dir / "later" / "TEIL.LOG"), "kept\r\n");
  EXPECT_TRUE(log.WriteFailed());
}

}  // namespace
}  // namespace rodida

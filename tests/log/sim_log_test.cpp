#include "log/sim_log.h"

#include <sys/stat.h>

#include <cstdio>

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

// The block dumps and position lines are formatted as the buffer goes out: each stands where
// it was logged among the text lines, also across many buffers, and a label too long to be
// noted is written at once after the lines noted before it.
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

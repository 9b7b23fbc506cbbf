#include "log/sim_log.h"

#include <sys/stat.h>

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

TEST_F(SimLogTest, AFolderThatCannotBeWrittenIsSilentButRemembered) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ::chmod(dir.c_str(), 0500);
  StartLog();
  log.Text("Corner:2");
  log.Close();
  ::chmod(dir.c_str(), 0700);
  EXPECT_TRUE(log.WriteFailed());
}

TEST_F(SimLogTest, AMissingFolderIsSilentButRemembered) {
  m.FileName = (dir / "missing" / "TEIL.CNC").string();
  StartLog();
  log.Text("Corner:2");
  log.Close();
  EXPECT_TRUE(log.WriteFailed());
}

}  // namespace
}  // namespace rodida

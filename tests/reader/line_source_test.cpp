/*
 * Runs short in-memory programs through the line source and checks m.CurrentLine, fetched in order
 * by NextLine or again by ReloadLine through m.DataLine.
 */
#include "reader/line_source.h"

#include "support/sim_fixture.h"

namespace rodida {
namespace {

using LineSource = testing::SimFixture;

TEST_F(LineSource, RemovesBlanksAndResolvesThePlaceholderAtEachFetch) {
  // A resolved placeholder replaces the whole line, dropping X5; the blank in "G 4?" keeps it from
  // matching, so it stays unresolved.
  SetProgram("G1 X 10  Y2\r\nG4? X5\r\nXG4?\r\ng4?\r\nG 4?\r\nG1\tX1\r\n");
  std::vector<std::string> fetched;
  for (int i = 0; i < 6; ++i) {
    if (i == 2) host = testing::ScriptedHost("50", CompensationSide::kRight);
    NextLine(ctx);
    fetched.push_back(m.CurrentLine);
  }
  EXPECT_EQ(fetched, (std::vector<std::string>{"G1X10Y2", "G40", "G42", "g4?", "G4?", "G1\tX1"}));
}

TEST_F(LineSource, YieldsEndPastTheLastLine) {
  SetProgram("G1X1\r\nG1X2\r\nG1X3\r\n");
  for (int i = 0; i < 3; ++i) NextLine(ctx);
  EXPECT_EQ(m.NextLineIndex, 3);
  NextLine(ctx);
  EXPECT_EQ(m.CurrentLine, "END");
  NextLine(ctx);
  EXPECT_EQ(m.CurrentLine, "END");
  // Fetching past the end leaves the index at the line count.
  EXPECT_EQ(m.NextLineIndex, 3);

  m.ProgramLines.clear();
  m.NextLineIndex = 0;
  NextLine(ctx);
  EXPECT_EQ(m.CurrentLine, "END");
}

TEST_F(LineSource, ReloadLineDeliversTheLineOfAWindowSlot) {
  SetProgram("G1 X1\r\nG2 X2 I1\r\n");
  m.DataLine = {-1, -1, 1, 0};
  ReloadLine(ctx, 2);
  EXPECT_EQ(m.CurrentLine, "G2X2I1");
  ReloadLine(ctx, 1);
  EXPECT_EQ(m.CurrentLine, "G1X1");
  m.DataLine[3] = -1;  // the end block has no line
  ReloadLine(ctx, 1);
  EXPECT_EQ(m.CurrentLine, "");
}

}  // namespace
}  // namespace rodida

#include "run/draw_run.h"

#include <algorithm>
#include <new>
#include <set>
#include <stdexcept>

#include "motion/step_pen.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

class DrawRun : public testing::SimFixture {
 protected:
  RunOutcome Draw(const std::string& program, CompensationSide side = CompensationSide::kOff,
                  const std::string& radius = "50") {
    SetProgram(program);
    host = testing::ScriptedHost(radius, side);
    outcome = LineButtonClick(ctx);
    lines = testing::SplitLines(testing::ReadFile(dir / "TEIL.LOG"));
    return outcome;
  }
  bool Logged(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // The log lines after the first occurrence of `line`.
  std::vector<std::string> After(const std::string& line) const {
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? std::vector<std::string>{} : std::vector(it + 1, lines.end());
  }
  RunOutcome outcome;
  std::vector<std::string> lines;
};

TEST_F(DrawRun, ProgramStartingWithTheEndBlock) {
  Draw("END\r\nG1 X10 Y10 Z-1\r\n");
  EXPECT_EQ(lines[0], "Log of:" + m.FileName);
  EXPECT_EQ(std::vector(lines.begin() + 4, lines.end()),
            (std::vector<std::string>{"", "END", "", "G1X10Y10Z-1", "LineTo:     0     0  0",
                                      "PenPos:     0     0 10"}));
  EXPECT_EQ(outcome.Steps, 0);
  EXPECT_EQ(host.runsStarted, 1);
  EXPECT_EQ(host.runsEnded, 1);
  EXPECT_FALSE(host.running);
}

// The host hears of every executed block once, with the program line it was decoded from;
// blocks the run passes over (M3) and the end block are not executed; the return to the start
// is told as a block of no line, so that what it draws is nobody's.
TEST_F(DrawRun, TellsTheHostEachExecutedBlockWithItsLine) {
  Draw("G71\r\nM3\r\nG1 X10 Y0 Z-1\r\nG1 X20 Y0 Z-1\r\nEND\r\nG1 X5\r\n");
  EXPECT_EQ(host.executedLines, (std::vector<int32_t>{0, 2, 3, -1}));
}

TEST_F(DrawRun, PlaceholderBeforeTheFirstMoveHoldsItBackOneRound) {
  SetProgram("G71\r\nG4?\r\nG1 X0 Y0 Z5\r\nG1 X0 Y0 Z-1\r\nG1 X100 Y0 Z-1\r\nEND\r\n");
  host = testing::ScriptedHost("50", CompensationSide::kLeft);
  std::set<int32_t> cuttingWidths;  // the cutting pen's width at every drawn step of the run
  host.onPump = [&] { cuttingWidths.insert(m.CutPenWidth); };
  outcome = LineButtonClick(ctx);
  lines = testing::SplitLines(testing::ReadFile(dir / "TEIL.LOG"));
  EXPECT_TRUE(Logged("SET Korrektur Links"));
  const auto rest = After("Point after Command");
  ASSERT_GE(rest.size(), 8u);
  EXPECT_EQ(rest[1], "G1X100Y0Z-1");
  EXPECT_EQ(rest[5], "repeat feature");
  EXPECT_EQ(rest[6], "Corner:1");
  EXPECT_EQ(rest[7], "LineTo:     0   500 -5");  // to the offset start at Z 5
  EXPECT_EQ(m.CutterRadius, 500);
  // "50" after G71: a cutter 1000 units wide, every red step drawn round(1000 * Scale) pixels.
  EXPECT_EQ(cuttingWidths, std::set<int32_t>{1000});
  EXPECT_EQ(m.Scale, static_cast<float>(0.9L * static_cast<float>(830.0L / 10000)));
  const int64_t pixels = MapToPixels(1000, m.Scale);
  EXPECT_EQ(pixels, 75);  // Scale 0.0747: 0.9 x 830 pixels / 10000 units
  int redSteps = 0;
  for (const auto& r : canvas.records) {
    if (r.op != RecordingCanvas::Op::kLineTo || r.color != kRed) continue;
    ++redSteps;
    EXPECT_EQ(r.width, pixels);
  }
  EXPECT_GT(redSteps, 0);
}

TEST_F(DrawRun, MoveIntoAnArcChoosesModeFiveOrThreeByZ) {
  Draw(
      "G41\r\nG1 X0 Y0 Z-1\r\nG1 X50 Y0 Z-1\r\nG1 X100 Y0 Z-1\r\nG3 X150 Y50 I0 J50 "
      "Z-1\r\nEND\r\n");
  EXPECT_EQ(After("Point befor Circle")[0], "Corner:5");
  Draw(
      "G41\r\nG1 X0 Y0 Z-1\r\nG1 X50 Y0 Z-1\r\nG1 X100 Y0 Z-2\r\nG3 X150 Y50 I0 J50 "
      "Z-2\r\nEND\r\n");
  EXPECT_EQ(After("Point befor Circle")[0], "Corner:3");
}

TEST_F(DrawRun, StraightMoveRowsWithoutCompensation) {
  Draw("G1 X10 Y0 Z-1\r\nG1 X10 Y10 Z-1\r\nG90\r\nG1 X20 Y10 Z-1\r\nEND\r\n");
  // The first move after a command has angle 0: mode 3; a move with an angle: mode 2.
  const auto corners = std::count(lines.begin(), lines.end(), "Corner:3");
  EXPECT_EQ(corners, 2);
  EXPECT_TRUE(Logged("SET Absolute Koordinaten"));
  EXPECT_EQ(After("END")[3], "Corner:3");
}

TEST_F(DrawRun, LastMoveBeforeTheEndTakesModeThree) {
  Draw("G42\r\nG1 X0 Y0 Z-1\r\nG1 X50 Y0 Z-1\r\nG1 X50 Y50 Z-1\r\nEND\r\n");
  EXPECT_EQ(After("END")[3], "Corner:3");
}

TEST_F(DrawRun, CutterRadiusFromTheRadiusText) {
  struct Case {
    const char* program;
    const char* radius;
    int32_t cutter;
  } cases[] = {{"G71\r\n", "50", 500},    {"G70\r\n", "50", 195}, {"G1 X1\r\n", "50", 5},
               {"G71\r\n", "12abc", 120}, {"G71\r\n", "abc", 0},  {"G71\r\n", " -5", -50}};
  for (const Case& c : cases) {
    Draw(c.program, CompensationSide::kOff, c.radius);
    EXPECT_EQ(m.CutterRadius, c.cutter) << c.program << c.radius;
  }
  EXPECT_EQ(m.CompSide, 0);
}

TEST_F(DrawRun, StopDuringAMoveEndsTheRunAndRestoresTheControls) {
  SetProgram("G71\r\nG1 X100 Y0 Z-1\r\nG1 X100 Y100 Z-1\r\nEND\r\n");
  host.onPump = [this] {
    if (host.pumps == 50) m.StopRequested = true;
  };
  outcome = LineButtonClick(ctx);
  lines = testing::SplitLines(testing::ReadFile(dir / "TEIL.LOG"));
  // The next block is read one block ahead but never becomes the current one.
  EXPECT_TRUE(Logged("G1X100Y100Z-1"));
  EXPECT_TRUE(Logged("Data[3] G:001 X: 10000 Y: 10000 Z: -1 m: 1.570796371"));
  EXPECT_FALSE(Logged("Data[2] G:001 X: 10000 Y: 10000 Z: -1 m: 1.570796371"));
  // The move ends at the step that saw STOP; the return move makes no step.
  EXPECT_EQ(After("Corner:3"),
            (std::vector<std::string>{"LineTo: 10000     0-11", "PenPos:    50     0 10",
                                      "LineTo:   -50     0  0", "PenPos:    50     0 10"}));
  EXPECT_EQ(outcome.PenX, 50);
  EXPECT_EQ(lines.back().rfind("PenPos:", 0), 0u);
  EXPECT_EQ(lines[lines.size() - 2].rfind("LineTo:", 0), 0u);  // the return move makes no step
  EXPECT_EQ(host.runsStarted, 1);
  EXPECT_EQ(host.runsEnded, 1);
  EXPECT_FALSE(host.running);
  EXPECT_FALSE(m.StopRequested);
}

TEST_F(DrawRun, RunsPassOverBlocksTheyDoNotExecute) {
  // Unhandled blocks (M, G0, G17) are never consumed; the window still reaches the end.
  Draw(
      "G41\r\nM3\r\nG0 X5\r\nG17\r\nG1 X0 Y0 Z-1\r\nG1 X10 Y0 Z-1\r\nM5\r\nG1 X10 Y10 "
      "Z-1\r\nEND\r\n");
  EXPECT_TRUE(Logged("END"));
  EXPECT_EQ(lines.back(), "PenPos:     0     0 10");
}

TEST_F(DrawRun, UnitFactorOfTheEarlierPassesCarriesIntoTheSimulation) {
  // The view fit reads the first move with factor 1 and leaves the G71's 100; the simulation
  // pass starts with that 100, so its first move and the cutter radius are metric.
  Draw("G1 X1 Y0 Z-1\r\nG71\r\nG1 X2 Y0 Z-1\r\nEND\r\n");
  const auto firstMove = After("G71");
  ASSERT_GE(firstMove.size(), 5u);
  EXPECT_EQ(firstMove[1], "Data[2] G:001 X:   100 Y:     0 Z: -1 m: 0.000000000");
  EXPECT_EQ(firstMove[3], "Corner:3");
  EXPECT_EQ(firstMove[4], "LineTo:   100     0-11");
  EXPECT_EQ(m.CutterRadius, 500);
  EXPECT_EQ(m.UnitFactor, 100);
}

// Under compensation the approach after the command is held back; once the plunge and the arc
// after it are known, it goes to the start of the arc's offset path on the compensation's side
// (inside a G3 for left, outside for right, the other way round for a G2), so that the arc's
// walk meets its start and its end.
TEST_F(DrawRun, AHeldBackApproachBeforeAnArcGoesToTheArcsOffsetStart) {
  struct Case {
    CompensationSide side;
    const char* arc;
    int32_t startX;  // of the offset path, at Y 0: the arc starts at X 1000 around X 2000
  };
  const Case cases[] = {{CompensationSide::kLeft, "G3", 1500},
                        {CompensationSide::kRight, "G3", 500},
                        {CompensationSide::kLeft, "G2", 500},
                        {CompensationSide::kRight, "G2", 1500}};
  for (const Case& c : cases) {
    Draw(std::string("G71\r\nG4?\r\nG1 X10 Y0 Z5\r\nG1 X10 Y0 Z-1\r\n") + c.arc +
             " X30 Y0 I10 J0 Z-1\r\nG1 X40 Y0 Z-1\r\nEND\r\n",
         c.side);
    const auto rest = After("Corner:1");
    ASSERT_FALSE(rest.empty()) << c.arc;
    EXPECT_EQ(rest[0], "LineTo:" + std::string(c.startX < 1000 ? "   " : "  ") +
                           std::to_string(c.startX) + "     0 -5")  // at Z 5
        << c.arc << " " << static_cast<int>(c.side);
    EXPECT_EQ(host.arcStatus, "") << c.arc << " " << static_cast<int>(c.side);
  }
}

// Two arcs that meet at a corner under compensation: where the offset circles cross (an inside
// corner) the first arc ends at their crossing; where they part (an outside corner) it ends
// radially beside the corner and a corner arc joins them. Either way every walk meets its ends.
TEST_F(DrawRun, ArcsMeetingAtACornerJoinTheirOffsetPaths) {
  // Two half circles bulging up, meeting at X 20 in a corner that points down.
  const std::string program =
      "G71\r\nG4?\r\nG1 X0 Y0 Z5\r\nG1 X0 Y0 Z-1\r\nG2 X20 Y0 I10 J0 Z-1\r\n"
      "G2 X40 Y0 I10 J0 Z-1\r\nG1 X50 Y0 Z-1\r\nEND\r\n";
  struct Case {
    CompensationSide side;
    std::vector<std::string> circles;  // the "Circle:" lines of the run, in order
  };
  const Case cases[] = {
      // Left of a G2 is outside: the offset circles of radius 1500 cross above the corner.
      {CompensationSide::kLeft,
       {"Circle:  -500     0 to   2000  1118 KR:1500 DR:500",
        "Circle:  2000  1118 to   4414   500 KR:1500 DR:500"}},
      // Right is inside: the circles of radius 500 do not meet; the first arc ends radially
      // beside the corner and a corner arc around it leads to the next one's start.
      {CompensationSide::kRight,
       {"Circle:   500     0 to   1500     0 KR:500 DR:500",
        "Circle:  1500     0 to   2500     0 KR:500 DR:500",
        "Circle:  2500     0 to   3000  -500 KR:500 DR:500"}},
  };
  for (const Case& c : cases) {
    Draw(program, c.side);
    std::vector<std::string> circles;
    for (const std::string& line : lines) {
      if (line.rfind("Circle:", 0) == 0) circles.push_back(line);
    }
    EXPECT_EQ(circles, c.circles) << static_cast<int>(c.side);
    EXPECT_EQ(host.arcStatus, "") << static_cast<int>(c.side);
  }
}

// Memory that runs out at the run's end (the window's text after the last step) is told to the
// caller like any other; when the run is ending by running out already, that is what the
// caller hears. Either way the log is closed and the run is over, and the program goes on.
TEST_F(DrawRun, AnEndThatRunsOutOfMemoryIsToldAndTheRunStillEnds) {
  for (const bool runFails : {false, true}) {
    SCOPED_TRACE(runFails);
    SetProgram("G71\r\nG1 X0 Y0 Z-1\r\nG1 X20 Y0 Z-1\r\nG1 X20 Y20 Z-1\r\nEND\r\n");
    host = testing::ScriptedHost("50", CompensationSide::kOff);
    if (runFails) {
      host.onBlock = [](int32_t line) {
        if (line == 2) throw std::bad_alloc();
      };
    }
    host.onRunEnded = [] { throw std::length_error("the window's text"); };
    try {
      LineButtonClick(ctx);
      ADD_FAILURE() << "the run's end did not tell what failed";
    } catch (const std::bad_alloc&) {
      EXPECT_TRUE(runFails);
    } catch (const std::length_error&) {
      EXPECT_FALSE(runFails);
    }
    EXPECT_EQ(host.runsEnded, 1);
    EXPECT_FALSE(m.StopRequested);
    const std::string log = testing::ReadFile(dir / "TEIL.LOG");
    EXPECT_NE(log.find("G1X20Y0Z-1"), std::string::npos);
    // The log was closed: a new run writes it anew.
    host.onBlock = nullptr;
    host.onRunEnded = nullptr;
    LineButtonClick(ctx);
    EXPECT_NE(testing::ReadFile(dir / "TEIL.LOG").find("G1X20Y20Z-1"), std::string::npos);
  }
}

}  // namespace
}  // namespace rodida

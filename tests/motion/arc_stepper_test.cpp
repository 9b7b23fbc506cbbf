#include "motion/arc_stepper.h"

#include "support/sim_fixture.h"

namespace rodida {
namespace {

class ArcStepper : public testing::SimFixture {
 protected:
  // An arc about (0, 0) with the pen at its start; MatchTolerance comes out as 3.
  void SetUpArc(int32_t dir, int32_t radius, std::pair<int32_t, int32_t> start,
                std::pair<int32_t, int32_t> target, int32_t maxDelta) {
    StartLog();
    m.Simulating = true;
    m.OffsetX = m.OffsetY = -1000;
    m.CutterRadius = 5;
    m.ArcDir = dir;
    m.ArcRadius = radius;
    m.CenterX = m.CenterY = 0;
    m.ArcStartX = m.PenX = start.first;
    m.ArcStartY = m.PenY = start.second;
    m.PenZ = 0;
    m.TargetX = target.first;
    m.TargetY = target.second;
    m.MaxDelta = maxDelta;
    host.onPump = [this] { path.emplace_back(m.PenX, m.PenY); };
  }
  std::vector<std::pair<int32_t, int32_t>> path;  // the pen after every drawn step
};

TEST_F(ArcStepper, CounterClockwiseQuarterMeetsItsEndOnTheEndRow) {
  SetUpArc(0, 100, {100, 0}, {0, 100}, 141);
  DrawArc(ctx, 0);
  EXPECT_TRUE(m.ArcStartFound);
  EXPECT_TRUE(m.ArcStopFound);
  ASSERT_EQ(path.size(), 140u + 2u + 1u);  // the arc, the closing move, the pause
  EXPECT_EQ(path[139], std::make_pair(2, 100));
  EXPECT_EQ(path[141], std::make_pair(0, 100));
  const auto lines = LogLines();
  EXPECT_EQ(lines[0], "Circle:   100     0 to      0   100 KR:100 DR:0");
  EXPECT_EQ(lines[1], "Center:     0     0");
  EXPECT_EQ(lines[2], "PenPos:     2   100  0");
  EXPECT_EQ(lines[3], "Insert Line after Circle");
  EXPECT_EQ(lines[4], "LineTo:    -2     0  0");
  EXPECT_EQ(host.arcStatus, "");
}

TEST_F(ArcStepper, ClockwiseQuarterIsShiftedByWhereTheStartIsMet) {
  SetUpArc(1, 100, {0, 100}, {100, 0}, 141);
  DrawArc(ctx, 0);
  const auto lines = LogLines();
  EXPECT_EQ(lines[2], "PenPos:   102     2  0");
  EXPECT_EQ(lines[4], "LineTo:    -2    -2  0");
  EXPECT_EQ(m.PenX, 100);
  EXPECT_EQ(m.PenY, 0);
}

TEST_F(ArcStepper, HelicalFeedSpreadsZOverThePlannedSteps) {
  SetUpArc(0, 100, {100, 0}, {0, 100}, 141);
  DrawArc(ctx, -20);
  EXPECT_EQ(m.PenZ, -20);
  int zLines = 0;
  for (const auto& line : LogLines()) zLines += line.rfind("PenPos:", 0) == 0;
  EXPECT_EQ(zLines, 20 + 1 + 1);  // every Z step, the arc's end, the closing move
}

TEST_F(ArcStepper, FullCircleIsDrawnWhole) {
  // The first end test follows drawn step 142 (StepCountdown 141), far from the end; the end is
  // then met on its column two units early, 566 of the turn's 568 probe steps.
  SetUpArc(0, 100, {100, 0}, {100, 0}, 565);
  DrawArc(ctx, 0);
  EXPECT_TRUE(m.ArcStopFound);
  ASSERT_EQ(path.size(), 566u + 2u + 1u);  // the arc, the closing move, the pause
  EXPECT_EQ(path[0], std::make_pair(100, 1));
  EXPECT_EQ(path[565], std::make_pair(100, -2));
  EXPECT_EQ(path[567], std::make_pair(100, 0));
  auto visits = [&](int32_t x, int32_t y) {
    return std::find(path.begin(), path.end(), std::make_pair(x, y)) != path.end();
  };
  EXPECT_TRUE(visits(0, 100));
  EXPECT_TRUE(visits(-100, 0));
  EXPECT_TRUE(visits(0, -100));
  const auto lines = LogLines();
  EXPECT_EQ(lines[2], "PenPos:   100    -2  0");
  EXPECT_EQ(lines[3], "Insert Line after Circle");
  EXPECT_EQ(lines[4], "LineTo:     0     2  0");
  EXPECT_EQ(host.arcStatus, "");
}

TEST_F(ArcStepper, RadiusTenWalkVisitsItsFifteenPoints) {
  SetUpArc(0, 10, {10, 0}, {500, 500}, 0);
  DrawArc(ctx, 0);
  const std::vector<std::pair<int32_t, int32_t>> firstWalk = {
      {10, 1}, {10, 2}, {10, 3}, {9, 4},  {9, 5},  {8, 6},  {7, 7}, {7, 7},
      {6, 8},  {5, 9},  {4, 10}, {3, 10}, {2, 10}, {1, 10}, {0, 10}};
  ASSERT_GE(path.size(), firstWalk.size());
  EXPECT_EQ(std::vector(path.begin(), path.begin() + 15), firstWalk);
  EXPECT_EQ(host.arcStatus, "E-");
}

TEST_F(ArcStepper, AStartOffTheCircleIsNeverMet) {
  SetUpArc(0, 100, {105, 0}, {0, 100}, 141);
  DrawArc(ctx, 0);
  EXPECT_EQ(host.arcStatus, "A-E-");
  const auto lines = LogLines();
  EXPECT_EQ(lines[2], "Start not found!");
  EXPECT_EQ(lines[3], "Stop not found!");
  EXPECT_EQ(lines[4], "PenPos:   105     0  0");
  EXPECT_EQ(lines[5], "Insert Line after Circle");
  EXPECT_EQ(m.PenX, 0);
  EXPECT_EQ(m.PenY, 100);
}

TEST_F(ArcStepper, HugeRadiiAreNotWalked) {
  SetUpArc(0, kMaxWalkedRadius + 1, {kMaxWalkedRadius + 1, 0}, {0, kMaxWalkedRadius + 1}, 1000);
  m.OffsetY = 1 << 30;  // the closing move runs below the view
  DrawArc(ctx, 0);
  EXPECT_EQ(host.arcStatus, "A-E-");
  EXPECT_EQ(m.PenX, 0);
  EXPECT_EQ(m.PenY, kMaxWalkedRadius + 1);
  EXPECT_EQ(m.ProbeX, kMaxWalkedRadius + 1);  // the probe's resting place after whole turns
  EXPECT_EQ(m.CenterX, 0);                    // the centre stays
}

TEST_F(ArcStepper, StopEndsTheWalk) {
  SetUpArc(0, 100, {100, 0}, {0, 100}, 141);
  host.onPump = [this] {
    if (host.pumps == 10) m.StopRequested = true;
  };
  DrawArc(ctx, 0);
  EXPECT_EQ(host.pumps, 10);
  EXPECT_EQ(host.arcStatus, "E-");
}

// Left of and below the view nothing is drawn, yet every step lets the window handle its
// messages: a long helix out there, which logs each Z step, ends soon after STOP.
TEST_F(ArcStepper, StopEndsAHelixWhereNothingIsDrawn) {
  SetUpArc(0, 100000, {100000, 0}, {0, 100000}, 141000);
  m.OffsetX = m.OffsetY = 1000000;
  host.onPump = [this] {
    if (host.pumps == 10) m.StopRequested = true;
  };
  const int64_t stepsBefore = m.StepCount;
  DrawArc(ctx, -1000000);  // a Z step in every step of the walk
  EXPECT_EQ(host.pumps, 10);
  EXPECT_EQ(m.StepCount - stepsBefore, 10);
  int zLines = 0;
  for (const auto& line : LogLines()) zLines += line.rfind("PenPos:", 0) == 0;
  EXPECT_LE(zLines, 12);
}

TEST_F(ArcStepper, WithoutAZChangeNoZStepIsMade) {
  // Without a Z change, an arc with MaxDelta 0 never steps Z.
  SetUpArc(0, 100, {100, 0}, {0, 100}, 0);
  m.CutterRadius = 5;
  DrawArc(ctx, 0);
  EXPECT_EQ(m.PenZ, 0);
}

// The walk starts at angle 0, (100, 0) about the centre, and meets a start d units beyond it on
// the same row exactly when d is below the match tolerance.
TEST_F(ArcStepper, MatchToleranceIsTwoForCutterRadiiOfSixToEightTenths) {
  for (int32_t factor : {1, 39, 100}) {
    for (int32_t setting = 1; setting <= 99; ++setting) {
      const int32_t tolerance = setting >= 60 && setting <= 89 ? 2 : 3;
      for (int32_t beyond : {tolerance - 1, tolerance}) {
        path.clear();
        SetUpArc(0, 100, {100 + beyond, 0}, {0, 100}, 141);
        m.UnitFactor = factor;
        m.CutterRadius = setting * factor / 10;
        DrawArc(ctx, 0);
        EXPECT_EQ(m.ArcStartFound, beyond < tolerance)
            << "setting " << setting << " factor " << factor << " start " << beyond << " beyond";
      }
    }
  }
  // Larger radii give a third of the radius in whole units.
  m.UnitFactor = 1;
  SetUpArc(0, 100, {109, 0}, {0, 100}, 141);
  m.CutterRadius = 30;
  DrawArc(ctx, 0);
  EXPECT_TRUE(m.ArcStartFound);
  SetUpArc(0, 100, {110, 0}, {0, 100}, 141);
  m.CutterRadius = 30;
  DrawArc(ctx, 0);
  EXPECT_FALSE(m.ArcStartFound);
}

// A full circle with a wide tolerance ends at the first end test: on a large radius the probe
// climbs straight up the end's column, so the drawn steps are StepCountdown + 1, which is
// MaxDelta / 4 but never below 2.
TEST_F(ArcStepper, EndTestBeginsAfterTheCountdown) {
  const int32_t radius = 100000;
  const struct {
    int32_t maxDelta;
    size_t drawnSteps;
  } cases[] = {{0, 3},  {1, 3},  {7, 3},    {8, 3},    {11, 3},   {12, 4},
               {15, 4}, {16, 5}, {141, 36}, {142, 36}, {565, 142}};
  for (const auto& c : cases) {
    path.clear();
    SetUpArc(0, radius, {radius, 0}, {radius, 0}, c.maxDelta);
    m.CutterRadius = 600;  // tolerance 200
    DrawArc(ctx, 0);
    EXPECT_TRUE(m.ArcStopFound) << c.maxDelta;
    // The arc's steps, the closing move back down, the pause.
    ASSERT_EQ(path.size(), 2 * c.drawnSteps + 1) << c.maxDelta;
    EXPECT_EQ(path[c.drawnSteps - 1], std::make_pair(radius, static_cast<int32_t>(c.drawnSteps)))
        << c.maxDelta;
  }
}

}  // namespace
}  // namespace rodida

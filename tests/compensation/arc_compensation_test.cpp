#include "compensation/arc_compensation.h"

#include "support/sim_fixture.h"

namespace rodida {
namespace {

class ArcCompensation : public testing::SimFixture {
 protected:
  void SetUpArc(const std::string& line, TBlock from, TBlock arc, TBlock next) {
    SetProgram(line + "\r\n");
    StartLog();
    m.Simulating = true;
    m.OffsetX = m.OffsetY = -1000;
    m.CutterRadius = 10;
    m.PenX = from.X;
    m.PenY = from.Y;
    m.PenZ = from.Z;
    m.Data[1] = from;
    m.Data[2] = arc;
    m.Data[3] = next;
    m.DataLine[2] = 0;
    host.onPump = [this] {
      if (host.pumps == 1) firstMaxDelta = m.MaxDelta;
    };
  }
  int32_t firstMaxDelta = -1;  // MaxDelta while the arc is walked (the closing move resets it)
};

TEST_F(ArcCompensation, LineCircleParamFindsTheNearestIntersection) {
  struct Case {
    int32_t px, py;
    int result;
    float t;
  } cases[] = {{-20, 0, 2, 10.0f}, {0, 10, 1, 0.0f}, {0, 0, 1, 10.0f}, {0, 20, 0, 0.0f}};
  for (const Case& c : cases) {
    float t = -1.0f;
    EXPECT_EQ(LineCircleParam(ctx, t, c.px, c.py, 0, 0, 1, 0, 10), c.result) << c.px << c.py;
    EXPECT_EQ(t, c.t) << c.px << " " << c.py;
  }
  float t = -1.0f;
  EXPECT_EQ(LineCircleParam(ctx, t, 5, 5, 3, 3, 3, 3, 10), 0);  // no direction
  EXPECT_EQ(t, 0.0f);
}

TEST_F(ArcCompensation, ProgrammedArcWithoutCompensation) {
  SetUpArc("G3 X20 Y0 I10 J0", {kConsumed | 1, 0.0f, 0, 0, 0}, {CodeOf('G', 3), 0.0f, 20, 0, 0},
           {CodeOf('E', 0), 0.0f, 20, 0, 0});
  CompensateArc(ctx, ArcTurn::kCounterClockwise);
  EXPECT_EQ(firstMaxDelta, 28);
  EXPECT_EQ(m.AngleB, 0.0f);
  EXPECT_EQ(m.AngleA, 3.141593f);
  EXPECT_EQ(m.PenX, 20);
  EXPECT_EQ(m.PenY, 0);
  EXPECT_TRUE(IsConsumed(m.Data[2]));
  const auto lines = LogLines();
  EXPECT_EQ(lines[0], "Circle");
  EXPECT_EQ(lines[1], "Circle:     0     0 to     20     0 KR:10 DR:0");
  EXPECT_EQ(lines[2], "Center:    10     0");
  for (const auto& line : lines) EXPECT_EQ(line.find("Params"), std::string::npos);
}

TEST_F(ArcCompensation, EqualAnglesMakeAFullCircle) {
  SetUpArc("G3 X200 Y100 I-100 J0", {kConsumed | 1, 0.0f, 200, 100, 0},
           {CodeOf('G', 3), 0.0f, 200, 100, 0}, {CodeOf('E', 0), 0.0f, 200, 100, 0});
  CompensateArc(ctx, ArcTurn::kCounterClockwise);
  EXPECT_EQ(firstMaxDelta, 565);
  EXPECT_EQ(m.PenX, 200);
  EXPECT_EQ(m.PenY, 100);
}

TEST_F(ArcCompensation, PlannedCountsAreNotCutToSixteenBits) {
  SetUpArc("G3 X20000 Y0 I-20000 J0", {kConsumed | 1, 0.0f, 20000, 0, 0},
           {CodeOf('G', 3), 0.0f, 20000, 0, 0}, {CodeOf('E', 0), 0.0f, 20000, 0, 0});
  CompensateArc(ctx, ArcTurn::kCounterClockwise);
  EXPECT_EQ(firstMaxDelta, 113097);
}

TEST_F(ArcCompensation, RadiusFormPutsTheCentreLeftOfTheChordForBothDirections) {
  for (ArcTurn turn : {ArcTurn::kCounterClockwise, ArcTurn::kClockwise}) {
    SetUpArc("G2 X20 Y0 R10", {kConsumed | 1, 0.0f, 0, 0, 0}, {CodeOf('G', 2), 0.0f, 20, 0, 0},
             {CodeOf('E', 0), 0.0f, 20, 0, 0});
    CompensateArc(ctx, turn);
    EXPECT_EQ(LogLines()[2], "Center:    10     0") << static_cast<int>(turn);
  }
}

TEST_F(ArcCompensation, ArcBeforeARetractEndsRadiallyWithoutCornerArc) {
  m.CompSide = 1;  // right of a G3: the offset path runs outside
  SetUpArc("G3 X20 Y0 I10 J0", {kConsumed | 1, 0.0f, 0, 0, 0}, {CodeOf('G', 3), 0.0f, 20, 0, 0},
           {CodeOf('G', 1), 0.0f, 20, 0, 5});
  m.PenX = -10;  // on the offset circle of radius 20 (G3, left: outside)
  CompensateArc(ctx, ArcTurn::kCounterClockwise);
  EXPECT_EQ(m.ArcRadius, 20);
  EXPECT_EQ(m.PenX, 30);
  EXPECT_EQ(m.PenY, 0);
  EXPECT_EQ(LogLines().back(), "PenPos:    30     0  0");
}

TEST_F(ArcCompensation, NextLineMissingTheOffsetCircleGivesACornerArc) {
  // Left of a G3 the offset path runs inside (radius 20 about (10, 0)); the next move goes
  // down, and its offset line x = 50 misses that circle.
  m.CompSide = -1;
  SetUpArc("G3 X40 Y0 I30 J0", {kConsumed | 1, 0.0f, -20, 0, 0}, {CodeOf('G', 3), 0.0f, 40, 0, 0},
           {CodeOf('G', 1), 0.0f, 40, -30, 0});
  m.PenX = -10;
  CompensateArc(ctx, ArcTurn::kCounterClockwise);
  EXPECT_EQ(firstMaxDelta, 57);
  const auto lines = LogLines();
  EXPECT_EQ(lines[1], "Params Passante");
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "Circle:    30     0 to     50     0 KR:10 DR:10"),
      lines.end());
  EXPECT_EQ(m.ArcDir, 1);  // clockwise after a G3
  EXPECT_EQ(m.PenX, 50);
  EXPECT_EQ(m.PenY, 0);
}

TEST_F(ArcCompensation, OffsetPointBesideADirection) {
  m.CompSide = -1;
  m.CutterRadius = 10;
  EXPECT_EQ(OffsetPoint(ctx, 100, 0, 100, 0), (Point{100, 10}));
  m.CompSide = 1;
  EXPECT_EQ(OffsetPoint(ctx, 100, 0, 0, 50), (Point{110, 0}));
  // A direction of length 0 takes the current block's angle.
  m.Data[2].Angle = 1.5707964f;
  EXPECT_EQ(OffsetPoint(ctx, 0, 0, 0, 0), (Point{10, 0}));
}

}  // namespace
}  // namespace rodida

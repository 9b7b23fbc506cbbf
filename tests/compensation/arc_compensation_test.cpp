#include "compensation/arc_compensation.h"

#include "support/same_bits.h"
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
  // The circle of radius 10 around (0, 0); each line starts at P and runs from (0, 0) toward To.
  struct Case {
    int32_t px, py, toX, toY;
    int result;
    float t;
    const char* logLine;
  } cases[] = {
      {-20, 0, 1, 0, 2, 10.0f, "Params Sekante:=10.0000 von 10.0000  30.0000"},
      {0, 10, 1, 0, 1, 0.0f, "Params Tangente:=0.0000 von 0.0000  0.0000"},
      {0, 0, 1, 0, 1, 10.0f, "Params Tangente:=10.0000 von -10.0000  10.0000"},
      {0, 20, 1, 0, 0, 0.0f, "Params Passante"},
      // Touching where both products of the numerator are zeros with a negative factor: an
      // integer zero has no sign, so the parameter is +0 and prints without a minus.
      {-10, 0, 0, 1, 1, 0.0f, "Params Tangente:=0.0000 von 0.0000  0.0000"},
      {0, -10, 1, 0, 1, 0.0f, "Params Tangente:=0.0000 von 0.0000  0.0000"},
  };
  StartLog();
  m.Simulating = true;
  m.CenterX = m.CenterY = 0;
  std::vector<std::string> expectedLog;
  for (const Case& c : cases) {
    float t = -1.0f;
    EXPECT_EQ(LineCircleParam(ctx, t, c.px, c.py, 0, 0, c.toX, c.toY, 10), c.result)
        << c.px << " " << c.py;
    EXPECT_TRUE(testing::SameBits(c.t, t)) << c.px << " " << c.py;
    expectedLog.push_back(c.logLine);
  }
  EXPECT_EQ(LogLines(), expectedLog);
  float t = -1.0f;
  EXPECT_EQ(LineCircleParam(ctx, t, 5, 5, 3, 3, 3, 3, 10), 0);  // no direction
  EXPECT_TRUE(testing::SameBits(0.0f, t));
}

TEST_F(ArcCompensation, ProgrammedArcWithoutCompensation) {
  SetUpArc("G3 X20 Y0 I10 J0", {kConsumed | 1, 0.0f, 0, 0, 0}, {CodeOf('G', 3), 0.0f, 20, 0, 0},
           {CodeOf('E', 0), 0.0f, 20, 0, 0});
  CompensateArc(ctx, ArcTurn::kCounterClockwise);
  EXPECT_EQ(firstMaxDelta, 28);
  EXPECT_TRUE(testing::SameBits(0.0f, m.AngleB));
  EXPECT_TRUE(testing::SameBits(3.141593f, m.AngleA));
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

TEST_F(ArcCompensation, EndLeftOfTheCentreIsAHalfTurnWithAPlusSign) {
  // Start and end directly left of the centre: the start angle comes from the negated J of 0
  // (-0, so -3.141593), the end angle from the integer difference 0 (+0, so +3.141593). The
  // two differ and the sweep is their difference, not the full turn 6.2831855.
  SetUpArc("G3 X0 Y0 I10 J0", {0x8001, 0.0f, 0, 0, 0}, {0x4703, 0.0f, 0, 0, 0},
           {0x4500, 0.0f, 0, 0, 0});
  CompensateArc(ctx, ArcTurn::kCounterClockwise);
  EXPECT_TRUE(testing::SameBits(3.141593f, m.AngleB));
  EXPECT_TRUE(testing::SameBits(6.283186f, m.AngleA));
  EXPECT_EQ(firstMaxDelta, 57);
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

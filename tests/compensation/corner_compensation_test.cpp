/*
 * Drives CompensateCorner over a window of three blocks: Data[1] is the move before, Data[2] the
 * current one and Data[3] the next. Each test first calls SetUpCorner, which overwrites the
 * blocks, the pen and the side, and then changes what its case needs. The result is read from the
 * pen position, the consumed marks, HalfTan and the log, whose entries show which way the corner
 * was handled. Side -1 is left of the travel, 1 right, and 0 means no compensation.
 */
#include "compensation/corner_compensation.h"

#include "support/sim_fixture.h"

namespace rodida {
namespace {

class CornerCompensation : public testing::SimFixture {
 protected:
  // A G1 to (100, 0) along +X with the pen on the offset path, then a move of `nextAngle`.
  void SetUpCorner(int32_t side, float nextAngle, std::array<int32_t, 3> next = {100, 100, 0}) {
    StartLog();
    m.Simulating = true;
    m.OffsetX = m.OffsetY = -1000;
    m.CompSide = side;
    m.CutterRadius = 10;
    m.PenX = 0;
    // Puts the pen beside the +X travel: side -1 gives Y 10, on the left, and side 1 gives Y -10,
    // on the right.
    m.PenY = -10 * side;
    m.PenZ = 0;
    m.Data[1] = TBlock{kConsumed | 1, 0.0f, 0, 0, 0};
    m.Data[2] = TBlock{CodeOf('G', 1), 0.0f, 100, 0, 0};
    m.Data[3] = TBlock{CodeOf('G', 1), nextAngle, next[0], next[1], next[2]};
  }
};

// A quarter turn as a single: the next move heads along +Y, a left turn after +X.
constexpr float kUp = 1.5707964f;

// The offset lines y = 10 and x = 90 meet at (90, 10). HalfTan is the tangent of half the turn,
// here tan(45°) = 1, so the move ends 1 * 10 short of X 100.
TEST_F(CornerCompensation, InsideCornerEndsWhereTheOffsetLinesMeet) {
  SetUpCorner(-1, kUp);
  CompensateCorner(ctx, CornerMode::kCorner);
  EXPECT_EQ(m.HalfTan, 1.0f);
  EXPECT_EQ(m.PenX, 90);
  EXPECT_EQ(m.PenY, 10);
  EXPECT_TRUE(IsConsumed(m.Data[2]));
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Corner:2", "LineTo:    90     0  0",
                                                  "PenPos:    90    10  0"}));
}

// The same left turn seen from the right side: the offset lines end apart, at (100, -10) and (110,
// 0), and a counter-clockwise arc of radius 10 around the programmed corner joins them.
TEST_F(CornerCompensation, OutsideCornerGetsACornerArc) {
  SetUpCorner(1, kUp);
  CompensateCorner(ctx, CornerMode::kCorner);
  const auto lines = LogLines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[1], "Circle outside ");
  EXPECT_EQ(lines[3], "PenPos:   100   -10  0");
  EXPECT_EQ(lines[4], "Insert Circle:   100   -10 to    110     0 KR:10 DR:10");
  EXPECT_EQ(lines[5], "Center:   100     0");
  EXPECT_EQ(m.ArcDir, 0);
  EXPECT_EQ(m.PenX, 110);
  EXPECT_EQ(m.PenY, 0);
}

TEST_F(CornerCompensation, WithoutCompensationTheProgrammedPoint) {
  SetUpCorner(0, kUp);
  CompensateCorner(ctx, CornerMode::kZMove);
  EXPECT_EQ(m.PenX, 100);
  EXPECT_EQ(m.PenY, 0);
  // Both entries appear because, with compensation off, the Z move is carried on as a plain
  // corner.
  EXPECT_EQ(LogLines()[0], "Corner:3");
  EXPECT_EQ(LogLines()[1], "Corner:2");
}

TEST_F(CornerCompensation, StraightContinuationEndsAtTheOffsetPoint) {
  for (int32_t side : {-1, 1}) {
    SetUpCorner(side, 0.0f, {200, 0, 0});
    CompensateCorner(ctx, CornerMode::kCorner);
    EXPECT_EQ(m.HalfTan, 0.0f);
    EXPECT_EQ(m.PenX, 100);
    EXPECT_EQ(m.PenY, -10 * side);
  }
}

TEST_F(CornerCompensation, ZMoveUnderCompensationMovesOnlyZ) {
  SetUpCorner(-1, kUp);
  // Values that lie on neither path, so that any move in X or Y toward the block's (100, 0) would
  // show.
  m.PenX = 7;
  m.PenY = 8;
  m.Data[2].Z = -3;
  CompensateCorner(ctx, CornerMode::kZMove);
  EXPECT_EQ(m.PenX, 7);
  EXPECT_EQ(m.PenY, 8);
  EXPECT_EQ(m.PenZ, -3);
}

TEST_F(CornerCompensation, NextCommandCountsAsAMoveAlongX) {
  SetUpCorner(-1, 0.0f);
  m.Data[2].Angle = kUp;  // this move goes up; the command next has angle 0: a right turn
  m.Data[3].Code = CodeOf('G', 40);
  CompensateCorner(ctx, CornerMode::kCorner);
  EXPECT_EQ(LogLines()[1], "Circle outside ");
  EXPECT_EQ(m.PenX, 100);
  EXPECT_EQ(m.PenY, 10);  // the offset point for +X, left of it
}

TEST_F(CornerCompensation, ReversalOfHalfATurn) {
  // +pi under compensation left: an outside corner with a half-circle corner arc.
  SetUpCorner(-1, 3.1415927f, {0, 0, 0});
  CompensateCorner(ctx, CornerMode::kCorner);
  // The single nearest to pi lies slightly above it, so half of it is just past a quarter turn,
  // where the tangent is hugely negative, about -2.29e7.
  EXPECT_LT(m.HalfTan, -2.2e7f);
  EXPECT_EQ(LogLines()[1], "Circle outside ");
  EXPECT_EQ(m.PenX, 100);
  EXPECT_EQ(m.PenY, -10);

  // +pi under compensation right counts as inside: the move ends at the corner's offset point
  // instead of millions of radii away.
  SetUpCorner(1, 3.1415927f, {0, 0, 0});
  CompensateCorner(ctx, CornerMode::kCorner);
  EXPECT_EQ(m.PenX, 100);
  EXPECT_EQ(m.PenY, -10);
}

// The arc runs around (100, 50) with radius 50; left of a G3 is its inside, so the offset radius
// is 40. That circle's lowest point is (100, 10), just where the offset line y = 10 ends, so
// nothing has to be joined.
TEST_F(CornerCompensation, MoveIntoAnArcWhoseOffsetCirclePassesThroughTheOffsetPoint) {
  SetProgram("G3 X100 Y100 I0 J50\r\n");
  SetUpCorner(-1, 0.0f);
  m.Data[1] = TBlock{kConsumed | 1, 0.0f, 0, 0, 0};
  m.Data[3] = TBlock{CodeOf('G', 3), 0.0f, 100, 100, 0};
  m.DataLine[3] = 0;
  CompensateCorner(ctx, CornerMode::kIntoArc);
  EXPECT_EQ(m.ArcRadius, 40);
  EXPECT_EQ(m.PenX, 100);
  EXPECT_EQ(m.PenY, 10);
  const auto lines = LogLines();
  EXPECT_EQ(lines[1], "Params Tangente:=0.0000 von 0.0000  0.0000");
  EXPECT_EQ(lines.size(), 4u);  // no corner arc
}

TEST_F(CornerCompensation, HeldBackApproachGoesToTheOffsetStartAtItsHeight) {
  SetUpCorner(-1, 0.0f);
  m.PenY = 0;
  m.PenZ = 10;
  // Not marked consumed: this is the approach still owed, at Z 5. The call carries it out beside
  // the +X move that follows the plunge, at (0, 10), and leaves the plunge in Data[2] pending.
  m.Data[1] = TBlock{CodeOf('G', 1), 0.0f, 0, 0, 5};
  m.Data[2] = TBlock{CodeOf('G', 1), 0.0f, 0, 0, -1};
  m.Data[3] = TBlock{CodeOf('G', 1), 0.0f, 100, 0, -1};
  CompensateCorner(ctx, CornerMode::kHeldBack);
  EXPECT_EQ(m.PenX, 0);
  EXPECT_EQ(m.PenY, 10);
  EXPECT_EQ(m.PenZ, 5);
  EXPECT_TRUE(IsConsumed(m.Data[1]));
  EXPECT_FALSE(IsConsumed(m.Data[2]));
}

}  // namespace
}  // namespace rodida

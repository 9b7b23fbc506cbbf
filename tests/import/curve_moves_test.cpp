// Curves written as moves: how far an arc turns, where it is cut into pieces, and that the
// straight moves of arcs outside the XY plane and of splines stay within the tolerance.
#include "import/curve_moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace rodida {
namespace {

constexpr Ext kPi = std::numbers::pi_v<Ext>;

CommonArc ArcXY(Point3 from, Point3 to, Ext cx, Ext cy, bool clockwise, long turns = 1) {
  CommonArc arc;
  arc.from = from;
  arc.to = to;
  arc.centreU = cx;
  arc.centreV = cy;
  arc.clockwise = clockwise;
  arc.turns = turns;
  return arc;
}

struct SweepCase {
  CommonArc arc;
  Ext sweep;
};

const SweepCase kSweeps[] = {
    {ArcXY({1, 0, 0}, {0, 1, 0}, 0, 0, false), kPi / 2},
    {ArcXY({1, 0, 0}, {0, 1, 0}, 0, 0, true), 3 * kPi / 2},
    {ArcXY({1, 0, 0}, {1, 0, 0}, 0, 0, false), 2 * kPi},
    {ArcXY({1, 0, 0}, {1, 0, 0}, 0, 0, true), 2 * kPi},
    {ArcXY({1, 0, 0}, {1, 0, 0}, 0, 0, true, 3), 6 * kPi},
    {ArcXY({1, 0, 0}, {-1, 0, 0}, 0, 0, false, 2), 3 * kPi},
};

TEST(ArcSweep, CountsTheTurnsInTheArcsDirection) {
  for (const SweepCase& c : kSweeps) EXPECT_NEAR(ArcSweep(c.arc), c.sweep, 1e-12L);
}

// In XZ an arc turns from Z (the plane's first axis) towards X.
TEST(ArcSweep, InXZCounterClockwiseTurnsFromZTowardsX) {
  CommonArc arc;
  arc.plane = ArcPlane::XZ;
  arc.from = {0, 0, 1};
  arc.to = {1, 0, 0};
  EXPECT_NEAR(ArcSweep(arc), kPi / 2, 1e-12L);
  const Point3 back = FromPlane(ArcPlane::XZ, InPlane(ArcPlane::XZ, {1, 2, 3}));
  EXPECT_EQ(back.x, 1);
  EXPECT_EQ(back.y, 2);
  EXPECT_EQ(back.z, 3);
}

std::vector<ArcMove> Moves(const CommonArc& arc) {
  std::string error;
  std::vector<ArcMove> moves = ArcMoves(arc, error);
  EXPECT_EQ(error, "");
  return moves;
}

std::vector<Point3> Ends(const CommonArc& arc) {
  std::vector<Point3> ends;
  for (const ArcMove& move : Moves(arc)) ends.push_back(move.end);
  return ends;
}

TEST(ArcMoves, XYArcsAreWrittenABlockATurn) {
  // Three quarters with distinct ends: one arc.
  const std::vector<ArcMove> arc = Moves(ArcXY({10, 0, -1}, {0, 10, -1}, 0, 0, true));
  ASSERT_EQ(arc.size(), 1u);
  EXPECT_FALSE(arc[0].wholeTurn);
  // A turn: one block that ends where it starts.
  const std::vector<ArcMove> turn = Moves(ArcXY({10, 0, -1}, {10, 0, -1}, 0, 0, true));
  ASSERT_EQ(turn.size(), 1u);
  EXPECT_TRUE(turn[0].wholeTurn);
  EXPECT_EQ(turn[0].end.x, 10);
  EXPECT_EQ(turn[0].end.y, 0);
  // Two turns and a helix down: Z falls evenly.
  const std::vector<ArcMove> helix = Moves(ArcXY({10, 0, 0}, {10, 0, -4}, 0, 0, false, 2));
  ASSERT_EQ(helix.size(), 2u);
  EXPECT_NEAR(helix[0].end.z, -2, 1e-12L);
  EXPECT_EQ(helix[1].end.z, -4);
  // Two turns that end a quarter on: a whole turn, then the quarter.
  const std::vector<ArcMove> more = Moves(ArcXY({10, 0, 0}, {0, 10, 0}, 0, 0, false, 2));
  ASSERT_EQ(more.size(), 2u);
  EXPECT_TRUE(more[0].wholeTurn);
  EXPECT_FALSE(more[1].wholeTurn);
  // Nearly a turn, its end written as its start: a whole turn.
  const std::vector<ArcMove> nearly = Moves(ArcXY({10, 0, 0}, {10, 0.004L, 0}, 0, 0, true));
  ASSERT_EQ(nearly.size(), 1u);
  EXPECT_TRUE(nearly[0].wholeTurn);
  // A turn of more than 100 mm radius: two halves, the first to the opposite point.
  const std::vector<ArcMove> large = Moves(ArcXY({150, 0, 0}, {150, 0, 0}, 0, 0, true));
  ASSERT_EQ(large.size(), 2u);
  EXPECT_NEAR(large[0].end.x, -150, 1e-12L);
  EXPECT_NEAR(large[0].end.y, 0, 1e-12L);
  EXPECT_FALSE(large[0].wholeTurn || large[1].wholeTurn);
}

// The distance of the point from the circle of radius r around the plane's origin.
Ext OffCircle(ArcPlane plane, const Point3& p, Ext r) {
  const PlanePoint q = InPlane(plane, p);
  return std::fabs(std::hypot(q.u, q.v) - r);
}

TEST(ArcMoves, ChordsOutsideXYStayWithinTheTolerance) {
  for (const ArcPlane plane : {ArcPlane::XZ, ArcPlane::YZ}) {
    for (const Ext r : {0.5L, 10.0L, 1000.0L}) {
      CommonArc arc;
      arc.plane = plane;
      arc.from = FromPlane(plane, {r, 0, 2});
      arc.to = FromPlane(plane, {0, -r, 2});
      arc.clockwise = true;
      const std::vector<Point3> ends = Ends(arc);
      Point3 at = arc.from;
      for (const Point3& end : ends) {
        EXPECT_LT(OffCircle(plane, end, r), 1e-9L);
        const Point3 middle{(at.x + end.x) / 2, (at.y + end.y) / 2, (at.z + end.z) / 2};
        EXPECT_LE(OffCircle(plane, middle, r), kChordTolerance);
        EXPECT_EQ(InPlane(plane, end).w, 2);
        at = end;
      }
      // No more chords than the tolerance needs, and one more at most.
      const Ext most = 2 * std::acos(1 - kChordTolerance / r);
      EXPECT_LE(ends.size(), static_cast<size_t>(std::ceil(kPi / 2 / most)) + 1) << r;
    }
  }
}

TEST(ArcMoves, TooManyMovesIsAnError) {
  std::string error;
  EXPECT_TRUE(ArcMoves(ArcXY({1, 0, 0}, {1, 0, 0}, 0, 0, true, 200000), error).empty());
  EXPECT_NE(error.find("more than 100000 moves"), std::string::npos);
}

Point3 Bezier(const Point3& p0, const Point3& p1, const Point3& p2, const Point3& p3, Ext t) {
  const Ext s = 1 - t;
  const auto at = [&](Ext a, Ext b, Ext c, Ext d) {
    return s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d;
  };
  return {at(p0.x, p1.x, p2.x, p3.x), at(p0.y, p1.y, p2.y, p3.y), p0.z};
}

Ext SegmentDistance(const Point3& q, const Point3& a, const Point3& b) {
  const Ext dx = b.x - a.x, dy = b.y - a.y;
  const Ext t = std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / (dx * dx + dy * dy), 0.0L, 1.0L);
  return std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy);
}

TEST(CubicMoveEnds, EveryPointOfTheCurveLiesWithinTheToleranceOfTheMoves) {
  const Point3 p0{0, 0, -1}, p1{0, 30, -1}, p2{40, -20, -1}, p3{40, 10, -1};
  std::string error;
  const std::vector<Point3> ends = CubicMoveEnds(p0, p1, p2, p3, error);
  ASSERT_FALSE(ends.empty());
  EXPECT_EQ(ends.back().x, p3.x);
  EXPECT_EQ(ends.back().y, p3.y);
  std::vector<Point3> path = {p0};
  path.insert(path.end(), ends.begin(), ends.end());
  for (int k = 0; k <= 2000; ++k) {
    const Point3 q = Bezier(p0, p1, p2, p3, k / 2000.0L);
    Ext nearest = 1e9L;
    for (size_t i = 1; i < path.size(); ++i) {
      nearest = std::fmin(nearest, SegmentDistance(q, path[i - 1], path[i]));
    }
    EXPECT_LE(nearest, kChordTolerance) << k;
  }
  for (const Point3& end : ends) EXPECT_EQ(end.z, -1);
}

TEST(CubicMoveEnds, PointsOutOfRangeAreAnError) {
  std::string error;
  const Point3 far{std::numeric_limits<Ext>::infinity(), 0, 0};
  EXPECT_TRUE(CubicMoveEnds({0, 0, 0}, far, {1, 1, 0}, {2, 2, 0}, error).empty());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace rodida

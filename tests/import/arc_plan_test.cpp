// Where a written arc is cut so that the stepper's plan fits it: only short arcs that pass (or,
// clockwise, begin or end at) the point left of their centre.
#include "import/arc_plan.h"

#include <gtest/gtest.h>

namespace rodida {
namespace {

struct CutCase {
  WrittenArc arc;
  bool cut;
  UnitPoint before, after;
};

// Arcs of radius 1000 around the origin, in hundredths.
const CutCase kCuts[] = {
    // 20 degrees across the left point: counter-clockwise cut at it, clockwise a hundredth
    // either side of it.
    {{{-985, 174}, {0, 0}, {-985, -174}, false}, true, {-1000, 0}, {-1000, 0}},
    {{{-985, -174}, {0, 0}, {-985, 174}, true}, true, {-1000, -1}, {-1000, 1}},
    // Clockwise from the left point, 30 degrees.
    {{{-1000, 0}, {0, 0}, {-866, 500}, true}, true, {-1000, -1}, {-1000, 1}},
    // Counter-clockwise to or from the left point: planned right.
    {{{-866, 500}, {0, 0}, {-1000, 0}, false}, false, {}, {}},
    {{{-1000, 0}, {0, 0}, {-866, -500}, false}, false, {}, {}},
    // 100 degrees across the left point: the plan holds back less than the arc.
    {{{-643, 766}, {0, 0}, {-643, -766}, false}, false, {}, {}},
    // 20 degrees across the right point.
    {{{985, -174}, {0, 0}, {985, 174}, false}, false, {}, {}},
};

TEST(ArcPlan, OnlyShortArcsAtTheLeftPointAreCut) {
  for (const CutCase& c : kCuts) {
    const auto cut = CrossingToCut(c.arc);
    ASSERT_EQ(cut.has_value(), c.cut) << c.arc.start.x << " " << c.arc.start.y;
    if (!cut) continue;
    EXPECT_EQ(cut->before.x, c.before.x);
    EXPECT_EQ(cut->before.y, c.before.y);
    EXPECT_EQ(cut->after.x, c.after.x);
    EXPECT_EQ(cut->after.y, c.after.y);
  }
}

TEST(ArcPlan, FractionAlongFollowsTheArcsDirection) {
  const WrittenArc quarter{{1000, 0}, {0, 0}, {0, 1000}, false};
  EXPECT_NEAR(FractionAlong(quarter, {707, 707}), 0.5, 1e-3);
  const WrittenArc back{{1000, 0}, {0, 0}, {0, -1000}, true};
  EXPECT_NEAR(FractionAlong(back, {707, -707}), 0.5, 1e-3);
}

}  // namespace
}  // namespace rodida

#include "import/arc_plan.h"

#include <cmath>
#include <numbers>

#include "core/numeric.h"
#include "core/trig.h"

namespace rodida {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr float kFullTurn = 6.2831855f;  // the stepper's plan of a full turn
// The end is met within the match tolerance (3 steps) of its row or column: a plan that holds
// the end test back to within this many steps of the end may miss it.
constexpr double kEndMargin = 4;

double Angle(const WrittenArc& arc, const UnitPoint& p) {
  return std::atan2(static_cast<double>(p.y - arc.centre.y),
                    static_cast<double>(p.x - arc.centre.x));
}

// The angle from the start to `p` in the arc's direction, 0 to 2 pi.
double SweepTo(const WrittenArc& arc, const UnitPoint& p) {
  double sweep = Angle(arc, p) - Angle(arc, arc.start);
  if (arc.clockwise) sweep = -sweep;
  while (sweep < 0) sweep += kTwoPi;
  while (sweep >= kTwoPi) sweep -= kTwoPi;
  return sweep;
}

// The steps the stepper draws before it first tests for the end, from its plan: the angle
// between the start (read from the centre offsets as the decoder reads them, a zero offset
// negated to -0) and the end.
double HeldBackSteps(const WrittenArc& arc, double radius) {
  const float i = static_cast<float>(arc.centre.x - arc.start.x);
  const float j = static_cast<float>(arc.centre.y - arc.start.y);
  const float a = RoundArcTan2(-j, -i);
  const float b = RoundArcTan2(static_cast<float>(arc.end.y - arc.centre.y),
                               static_cast<float>(arc.end.x - arc.centre.x));
  const float plan = a != b ? Single(std::fabs(static_cast<Ext>(a) - b)) : kFullTurn;
  const uint32_t planned =
      static_cast<uint32_t>(static_cast<uint64_t>(Round(radius * plan * 0.9L))) & 0xFFFFu;
  const uint32_t held = (planned >> 1) / 2;
  return held < 2 ? 2 : held;
}

}  // namespace

std::optional<LeftCrossing> CrossingToCut(const WrittenArc& arc) {
  const double radius = std::hypot(static_cast<double>(arc.start.x - arc.centre.x),
                                   static_cast<double>(arc.start.y - arc.centre.y));
  if (radius < 2) return std::nullopt;
  const double sweep = SweepTo(arc, arc.end);
  if (HeldBackSteps(arc, radius) + kEndMargin < 0.9 * radius * sweep) return std::nullopt;
  // Only a plan spoilt by the point left of the centre is mended here.
  const UnitPoint left{arc.centre.x - static_cast<int64_t>(std::llround(radius)), arc.centre.y};
  if (SweepTo(arc, left) > sweep) return std::nullopt;
  // A counter-clockwise arc is cut at that point itself: the part before ends at 180 degrees,
  // the part after begins at -180 (its zero centre offset J read as -0).
  if (!arc.clockwise) return LeftCrossing{left, left};
  // A clockwise part cannot end or begin there (it would be planned from -180 to 180): it is
  // cut a hundredth below and above, which a straight move joins.
  const int64_t x =
      arc.centre.x - static_cast<int64_t>(std::llround(std::sqrt(radius * radius - 1)));
  return LeftCrossing{{x, arc.centre.y - 1}, {x, arc.centre.y + 1}};
}

double FractionAlong(const WrittenArc& arc, const UnitPoint& p) {
  const double sweep = SweepTo(arc, arc.end);
  return sweep > 0 ? SweepTo(arc, p) / sweep : 0;
}

}  // namespace rodida

#include "import/arc_centre.h"

#include <cmath>

#include "import/number_text.h"

namespace rodida {

std::string RadiusCentre(Ext r, bool clockwise, const Point3& from, const Point3& to, Ext& cx,
                         Ext& cy) {
  const Ext dx = to.x - from.x;
  const Ext dy = to.y - from.y;
  const Ext chord = std::hypot(dx, dy);
  if (chord == 0) return "an arc given by R whose end is its start";
  const Ext half = chord / 2;
  Ext rise2 = r * r - half * half;
  if (rise2 < 0) {
    if (half - std::fabs(r) > 0.002L + 0.001L * half) {
      return "the arc's radius R is less than half the distance from its start to its end";
    }
    rise2 = 0;
  }
  // From the chord's middle to the centre: to the right of the chord for a clockwise arc of a
  // positive radius, to the left for a counter-clockwise one; a negative radius swaps sides.
  const Ext rise = std::sqrt(rise2) * ((clockwise == (r > 0)) ? -1 : 1);
  cx = from.x + dx / 2 - dy / chord * rise;
  cy = from.y + dy / 2 + dx / chord * rise;
  return "";
}

const char* OffsetLetters(ArcPlane plane) {
  switch (plane) {
    case ArcPlane::XZ:
      return "I, K";
    case ArcPlane::YZ:
      return "J, K";
    case ArcPlane::XY:
      break;
  }
  return "I, J";
}

std::string SetArcCentre(const CentreWords& words, CommonArc& arc) {
  const PlanePoint from = InPlane(arc.plane, arc.from), to = InPlane(arc.plane, arc.to);
  if (words.radius) {
    // R works in the plane's own axes, as in XY.
    return RadiusCentre(*words.radius, arc.clockwise, {from.u, from.v, 0}, {to.u, to.v, 0},
                        arc.centreU, arc.centreV);
  }
  if (!words.first && !words.second) {
    return std::string("an arc without ") + OffsetLetters(arc.plane) + " or R";
  }
  arc.centreU = words.first.value_or(0) + (words.absolute ? 0 : from.u);
  arc.centreV = words.second.value_or(0) + (words.absolute ? 0 : from.v);
  const Ext startRadius = std::hypot(from.u - arc.centreU, from.v - arc.centreV);
  const Ext endRadius = std::hypot(to.u - arc.centreU, to.v - arc.centreV);
  if (std::fabs(startRadius - endRadius) > 0.002L + 0.001L * startRadius) {
    return "the arc's end does not lie on its circle (radius " + FixedText(startRadius, 3) +
           " mm at the start, " + FixedText(endRadius, 3) + " mm at the end)";
  }
  return "";
}

}  // namespace rodida

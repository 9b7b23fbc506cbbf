#include "import/arc_centre.h"

#include <cmath>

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

}  // namespace rodida

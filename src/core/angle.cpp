#include "core/angle.h"

#include <cmath>

namespace rodida {

// Every block of every pass takes an angle, and the extended atan2 is slow. The double atan2 is
// within a unit of its last place of the true angle, and the extended one within a unit of
// its own, so both lie within `margin` of the double result. Rounding is monotonic: where both
// ends of that margin round to the same single, so do they. Only near the midpoint between two
// singles does the extended result decide.
float SingleAngle(Ext y, Ext x) {
  const double angle = std::atan2(static_cast<double>(y), static_cast<double>(x));
  const double margin = std::fabs(angle) * 0x1p-45;
  const float low = static_cast<float>(angle - margin);
  if (low == static_cast<float>(angle + margin)) return low;  // a zero keeps its sign in `low`
  return Single(std::atan2(y, x));
}

}  // namespace rodida

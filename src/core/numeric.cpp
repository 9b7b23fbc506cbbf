#include "core/numeric.h"

#include <cmath>
#include <limits>

namespace rodida {

namespace {

constexpr Ext kTwo63 = 9223372036854775808.0L;

}  // namespace

// llrint converts in the current rounding mode (to nearest, halves to even) with one store,
// where a cast or trunc would switch the rounding mode of the FPU and back: this sits on the
// path of every decoded word and every compensated point.
int64_t Round(Ext v) {
  if (!std::isfinite(v)) return 0;
  if (v >= kTwo63 || v < -kTwo63) return std::numeric_limits<int64_t>::min();
  return std::llrint(v);
}

int64_t Trunc(Ext v) {
  if (!std::isfinite(v)) return 0;
  if (v >= kTwo63 || v < -kTwo63) return std::numeric_limits<int64_t>::min();
  const int64_t nearest = std::llrint(v);
  // Nearest, then one toward zero where rounding went away from it.
  if (v >= 0 && static_cast<Ext>(nearest) > v) return nearest - 1;
  if (v < 0 && static_cast<Ext>(nearest) < v) return nearest + 1;
  return nearest;
}

}  // namespace rodida

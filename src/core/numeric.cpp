#include "core/numeric.h"

#include <cmath>
#include <limits>

namespace rodida {

namespace {

constexpr Ext kTwo63 = 9223372036854775808.0L;

int64_t ToInt64(Ext whole) {
  if (whole >= kTwo63 || whole < -kTwo63) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(whole);
}

}  // namespace

int64_t Round(Ext v) {
  if (!std::isfinite(v)) return 0;
  // rint rounds in the current mode (to nearest, halves to even) and, unlike nearbyint, need
  // not save and restore the floating-point environment.
  return ToInt64(std::rint(v));
}

int64_t Trunc(Ext v) {
  if (!std::isfinite(v)) return 0;
  return ToInt64(std::trunc(v));
}

}  // namespace rodida

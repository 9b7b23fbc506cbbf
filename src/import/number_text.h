// Whole numbers and number texts of the import, alike in every locale (a window may have set the
// user's, in which "1.5" would not be one and a half). Number texts are read with ParseExtended
// (core/number_text).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "core/numeric.h"

namespace rodida {

// The nearest whole number with halves away from 0, as std::llround gives it, for |value| below
// 2^62: llrint's one conversion (halves to even) corrected at exact halves, where llround is
// a library call on every word.
inline int64_t NearestAwayFromZero(Ext value) {
  constexpr Ext kQuickBound = 4611686018427387904.0L;  // 2^62
  if (!(std::fabs(value) < kQuickBound)) return std::llround(value);
  int64_t nearest = std::llrint(value);
  const Ext off = value - static_cast<Ext>(nearest);  // exact: within a half of value
  if (off == 0.5L && value > 0) ++nearest;
  if (off == -0.5L && value < 0) --nearest;
  return nearest;
}

// The nearest whole number, bounded to +-1e9 so that it always fits an int (tool, G and M
// numbers, which are small where they mean anything).
int WholeNumber(Ext value);

// `value` with `decimals` digits after a ".".
std::string FixedText(Ext value, int decimals);

}  // namespace rodida

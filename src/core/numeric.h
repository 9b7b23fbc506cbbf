// Numeric rules shared by the whole simulator.
//
// Singles are `float`; every intermediate that the controller computes in extended precision is
// `Ext` (the 80-bit `long double` of x86). Round goes to the nearest integer with exact halves to
// the even neighbour (the processor's default rounding mode, never changed); Trunc goes toward
// zero. Machine registers are 32-bit and wrap on overflow: the helpers below do that arithmetic
// through unsigned values, so a wrap is defined behaviour and never a signed overflow.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace rodida {

using Ext = long double;

constexpr Ext kTwo63 = 9223372036854775808.0L;

// Nearest 64-bit integer, halves to even. A value that is not finite gives 0; a finite value
// outside the 64-bit range gives the smallest 64-bit value, as the hardware conversion does.
// llrint converts in the current rounding mode (to nearest, halves to even) with one store,
// where a cast or trunc would switch the rounding mode of the FPU and back: this sits on the
// path of every decoded word and every compensated point, so it is inline.
inline int64_t Round(Ext v) {
  if (!std::isfinite(v)) return 0;
  if (v >= kTwo63 || v < -kTwo63) return std::numeric_limits<int64_t>::min();
  return std::llrint(v);
}

// Toward zero, to a 64-bit integer, with the same rules for values out of range.
inline int64_t Trunc(Ext v) {
  if (!std::isfinite(v)) return 0;
  if (v >= kTwo63 || v < -kTwo63) return std::numeric_limits<int64_t>::min();
  const int64_t nearest = std::llrint(v);
  // Nearest, then one toward zero where rounding went away from it.
  if (v >= 0 && static_cast<Ext>(nearest) > v) return nearest - 1;
  if (v < 0 && static_cast<Ext>(nearest) < v) return nearest + 1;
  return nearest;
}

// The low 32 bits of a value, read as a signed 32-bit register.
inline int32_t Wrap32(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
inline int32_t Add32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t Sub32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t Mul32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t Neg32(int32_t a) {
  return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
}

// Integer division truncating toward zero that cannot trap: a zero divisor gives 0 and the one
// quotient that overflows (the smallest value by -1) wraps.
inline int32_t Div32(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return Neg32(a);
  return a / b;
}

// Integer intermediates that must stay exact: products and sums of differences of 32-bit
// coordinates need up to 67 bits. Formed in floating point instead, such a product keeps the
// signs of its factors where the integer has none (0 * -5 is -0 and would print as "-0.0000").
__extension__ typedef __int128 Int128;

// A stored single: the extended value rounded once to the nearest float.
inline float Single(Ext v) {
  return static_cast<float>(v);
}

// a^2 + b^2 in extended precision: exact for integer components while the sum stays below 2^64,
// so squared distances of 32-bit coordinates never overflow.
inline Ext SquareSum(Ext a, Ext b) {
  return a * a + b * b;
}

// The absolute value of a 32-bit register as a 64-bit number (no overflow for the smallest).
inline int64_t Abs64(int32_t v) {
  return v < 0 ? -static_cast<int64_t>(v) : v;
}

}  // namespace rodida

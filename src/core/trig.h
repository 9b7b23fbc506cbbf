// Single-precision trigonometry of the compensation: the tangent and sine/cosine of Cody and
// Waite on singles (argument reduction with a two-part constant, then a rational or polynomial
// approximation), and wrappers that round a tangent or an arc tangent to six decimals.
//
// The geometry is built on these exact values (they differ from the true ones by up to about
// one unit in the last place), so every constant and every store to a single is as given.
// Arithmetic between stores is extended precision.
#pragma once

#include "core/numeric.h"

namespace rodida {

float FastTan(float x);
// The cosine of x when `cosine` is set, else the sine.
float FastSinCos(float x, bool cosine);
// Exact at 0: FastSin(0) = 0, FastCos(0) = 1.
float FastSin(float x);
float FastCos(float x);
// The tangent rounded to six decimals (halves to even).
float RoundTan(float x);
// atan2(y, x) in extended precision, rounded to six decimals; the sign of a zero y counts.
float RoundArcTan2(float y, float x);

// Full precision: arccos(x) as atan2(sqrt(1 - x^2), x), the argument clamped to [-1, 1].
// A NaN argument gives NaN.
Ext ArcCos(Ext x);

}  // namespace rodida

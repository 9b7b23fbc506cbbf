// Number fields of the log and of the readouts.
#pragma once

#include <cstdint>
#include <string>

namespace rodida {

// A decimal integer right-aligned by leading blanks in at least `width` columns; with
// `minDigits`, zeros pad the digits to that many (the "%.3d" of the block number).
void AppendInt(std::string& out, int64_t value, int width = 0, int minDigits = 1);

// A real in fixed-point notation with `decimals` decimals, right-aligned in at least `width`
// columns. The exact binary value is rounded to the digits shown, an exact tie to the even
// digit; a negative value that rounds to zero keeps its sign. `separator` replaces the point.
void AppendFixed(std::string& out, double value, int width, int decimals, char separator);

// The same for an extended value (the readouts divide in extended precision).
void AppendFixedExt(std::string& out, long double value, int width, int decimals, char separator);

}  // namespace rodida

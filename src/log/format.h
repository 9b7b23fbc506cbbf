// Number fields of the log and of the readouts.
//
// The writers put a field at `out`, which must have room for kMaxField characters, and return
// the end of the field; they may overwrite the rest of that room, which the next field or the
// line's end replaces. The log builds its lines with them straight into its buffer. The Append
// forms add the same field to a string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace rodida {

// The room a writer needs at `out`, for widths up to 64 (a real whose digits would not fit
// prints as "?").
constexpr size_t kMaxField = 128;

// A decimal integer right-aligned by leading blanks in at least `width` columns; with
// `minDigits` (at most 20), zeros pad the digits to that many (the "%.3d" of the block number).
char* WriteInt(char* out, int64_t value, int width = 0, int minDigits = 1);
void AppendInt(std::string& out, int64_t value, int width = 0, int minDigits = 1);

// A number given as `magnitude` units of 10^-decimals (decimals 1 to kMostFixedPointDecimals),
// "-" first when `negative`: the whole part, `separator` and `decimals` digits, right-aligned in
// at least `width` columns.
constexpr int kMostFixedPointDecimals = 9;
char* WriteFixedPoint(char* out, bool negative, uint64_t magnitude, int decimals, char separator,
                      int width = 0);

// A real in fixed-point notation with `decimals` decimals (at most 20), right-aligned in at
// least `width` columns. The exact binary value is rounded to the digits shown, an exact tie to
// the even digit; a negative value that rounds to zero keeps its sign. `separator` replaces the
// point.
char* WriteFixed(char* out, double value, int width, int decimals, char separator);
void AppendFixed(std::string& out, double value, int width, int decimals, char separator);

// The same for an extended value (the readouts divide in extended precision).
char* WriteFixedExt(char* out, long double value, int width, int decimals, char separator);

}  // namespace rodida

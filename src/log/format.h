// Number fields of the log and of the readouts.
//
// The writers put a field at `out`, which must have room for kMaxField characters, and return
// the end of the field; they may overwrite the rest of that room, which the next field or the
// line's end replaces. The log builds its lines with them straight into its buffer. The Append
// forms add the same field to a string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace rodida {

// The room a writer needs at `out`, for widths up to 64 (a real whose digits would not fit
// prints as "?").
constexpr size_t kMaxField = 128;

// A decimal integer right-aligned by leading blanks in at least `width` columns; with
// `minDigits` (at most 20), zeros pad the digits to that many (the "%.3d" of the block number).
inline char* WriteInt(char* out, int64_t value, int width = 0, int minDigits = 1);
void AppendInt(std::string& out, int64_t value, int width = 0, int minDigits = 1);

// A number given as `magnitude` units of 10^-decimals (decimals 1 to kMostFixedPointDecimals),
// "-" first when `negative`: the whole part, `separator` and `decimals` digits, right-aligned in
// at least `width` columns.
constexpr int kMostFixedPointDecimals = 9;
inline char* WriteFixedPoint(char* out, bool negative, uint64_t magnitude, int decimals,
                             char separator, int width = 0);

// A real in fixed-point notation with `decimals` decimals (at most 20), right-aligned in at
// least `width` columns. The exact binary value is rounded to the digits shown, an exact tie to
// the even digit; a negative value that rounds to zero keeps its sign. `separator` replaces the
// point.
char* WriteFixed(char* out, double value, int width, int decimals, char separator);
void AppendFixed(std::string& out, double value, int width, int decimals, char separator);

// The same for an extended value (the readouts divide in extended precision).
char* WriteFixedExt(char* out, long double value, int width, int decimals, char separator);

// The common fields are written inline, where the log and the readouts call them millions of
// times with the width and the decimals known: a 32-bit number in up to 16 columns, its length
// reckoned first, the blanks in one fixed-size store, two digits per division.
namespace format_detail {

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of `magnitude` written leftwards, ending just before `last`; returns the first.
inline char* DigitsBefore32(char* last, uint32_t magnitude) {
  for (; magnitude >= 100; magnitude /= 100) {
    last -= 2;
    std::memcpy(last, kDigitPairs + 2 * (magnitude % 100), 2);
  }
  if (magnitude >= 10) {
    last -= 2;
    std::memcpy(last, kDigitPairs + 2 * magnitude, 2);
  } else {
    *--last = static_cast<char>('0' + magnitude);
  }
  return last;
}

inline int DigitCount(uint32_t magnitude) {
  if (magnitude < 10000) {
    return magnitude < 100 ? (magnitude < 10 ? 1 : 2) : (magnitude < 1000 ? 3 : 4);
  }
  if (magnitude < 100000000) {
    return magnitude < 1000000 ? (magnitude < 100000 ? 5 : 6) : (magnitude < 10000000 ? 7 : 8);
  }
  return magnitude < 1000000000 ? 9 : 10;
}

// With `minDigits` at most 10, the most digits of a 32-bit number.
inline char* WriteShortField(char* out, bool negative, uint32_t magnitude, int width,
                             int minDigits) {
  const int count = DigitCount(magnitude);
  const int zeros = minDigits > count ? minDigits - count : 0;
  const int blanks = width - zeros - count - (negative ? 1 : 0);
  if (blanks > 0) {
    std::memcpy(out, "                ", 16);
    out += blanks;
  }
  if (negative) *out++ = '-';
  if (zeros > 0) {
    std::memset(out, '0', static_cast<size_t>(zeros));
    out += zeros;
  }
  char* const end = out + count;
  DigitsBefore32(end, magnitude);
  return end;
}

char* WriteAnyInt(char* out, int64_t value, int width, int minDigits);
char* WriteAnyField(char* out, bool negative, uint64_t magnitude, int width, int minDigits);

inline constexpr uint64_t kPowersOfTen[kMostFixedPointDecimals + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Exactly `count` digits of `magnitude`, leading zeros included: the decimals of a fixed-point
// field (count at most kMostFixedPointDecimals, so `magnitude` fits 32 bits).
inline char* WriteDigits(char* out, uint32_t magnitude, int count) {
  char* const end = out + count;
  char* digit = end;
  for (; digit - out >= 2; magnitude /= 100) {
    digit -= 2;
    std::memcpy(digit, kDigitPairs + 2 * (magnitude % 100), 2);
  }
  if (digit != out) *out = static_cast<char>('0' + magnitude % 10);
  return end;
}

}  // namespace format_detail

inline char* WriteInt(char* out, int64_t value, int width, int minDigits) {
  if (value >= -int64_t{UINT32_MAX} && value <= UINT32_MAX && width <= 16 && minDigits <= 10) {
    const bool negative = value < 0;
    const auto magnitude = static_cast<uint32_t>(negative ? -value : value);
    return format_detail::WriteShortField(out, negative, magnitude, width, minDigits);
  }
  return format_detail::WriteAnyInt(out, value, width, minDigits);
}

inline char* WriteFixedPoint(char* out, bool negative, uint64_t magnitude, int decimals,
                             char separator, int width) {
  const uint64_t power = format_detail::kPowersOfTen[decimals];
  const uint64_t whole = magnitude / power;
  const int wholeWidth = width - 1 - decimals;
  if (whole <= UINT32_MAX && wholeWidth <= 16) {
    out =
        format_detail::WriteShortField(out, negative, static_cast<uint32_t>(whole), wholeWidth, 1);
  } else {
    out = format_detail::WriteAnyField(out, negative, whole, wholeWidth, 1);
  }
  *out++ = separator;
  return format_detail::WriteDigits(out, static_cast<uint32_t>(magnitude % power), decimals);
}

}  // namespace rodida

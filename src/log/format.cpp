#include "log/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <system_error>

namespace rodida {

namespace {

// Blanks that right-align a field; none for a count of 0 or less. Most fields need a few
// blanks: one fixed-size store does them.
char* WritePadding(char* out, int count) {
  if (count <= 0) return out;
  if (count <= 16) {
    std::memcpy(out, "                ", 16);
  } else {
    std::memset(out, ' ', static_cast<size_t>(count));
  }
  return out + count;
}

int DigitCount(uint64_t magnitude) {
  int digits = 1;
  for (; magnitude >= 10000; magnitude /= 10000) digits += 4;
  if (magnitude >= 1000) return digits + 3;
  if (magnitude >= 100) return digits + 2;
  return magnitude >= 10 ? digits + 1 : digits;
}

// Copies the field [first, last) right-aligned in `width` columns.
char* WritePadded(char* out, const char* first, const char* last, int width) {
  const int length = static_cast<int>(last - first);
  out = WritePadding(out, width - length);
  std::memcpy(out, first, static_cast<size_t>(length));
  return out + length;
}

// The general conversion; a real whose field would exceed 128 characters prints as "?".
template <typename Real>
char* WriteFixedImpl(char* out, Real value, int width, int decimals, char separator) {
  char buffer[128];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) {
    const char unknown[] = "?";
    return WritePadded(out, unknown, unknown + 1, width);
  }
  for (char* c = buffer; c != end; ++c) {
    if (*c == '.') *c = separator;
  }
  return WritePadded(out, buffer, end, width);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of `magnitude` written leftwards, ending just before `last`; returns the first.
char* DigitsBefore(char* last, uint64_t magnitude) {
  while (magnitude >= 100) {  // two digits per division
    const char* pair = kDigitPairs + 2 * (magnitude % 100);
    magnitude /= 100;
    *--last = pair[1];
    *--last = pair[0];
  }
  if (magnitude >= 10) {
    const char* pair = kDigitPairs + 2 * magnitude;
    *--last = pair[1];
    *--last = pair[0];
  } else {
    *--last = static_cast<char>('0' + magnitude);
  }
  return last;
}

// The digits of `magnitude` ending just before `last`, with zeros before them down to `first`;
// `magnitude` has no more digits than there is room for.
void DigitsBetween(char* first, char* last, uint64_t magnitude) {
  for (char* digit = DigitsBefore(last, magnitude); digit != first;) *--digit = '0';
}

constexpr uint64_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                     100000, 1000000, 10000000, 100000000, 1000000000};
static_assert(std::size(kPowersOfTen) == kMostFixedPointDecimals + 1);

// A single times a power of ten up to 10^9 is exact in extended precision (24 + 30 bits), so
// rounding that product to an integer gives exactly the digits the general conversion prints.
// The log's reals are singles: block angles, line parameters, the scale.
bool WriteSingleFixed(char*& out, double value, int width, int decimals, char separator) {
  if (decimals < 1 || decimals > kMostFixedPointDecimals || !(std::fabs(value) < 1e9) ||
      static_cast<double>(static_cast<float>(value)) != value) {
    return false;
  }
  const auto power = static_cast<int64_t>(kPowersOfTen[decimals]);
  const int64_t scaled = std::llrint(static_cast<long double>(value) * power);
  const uint64_t magnitude = static_cast<uint64_t>(scaled < 0 ? -scaled : scaled);
  out = WriteFixedPoint(out, std::signbit(value), magnitude, decimals, separator, width);
  return true;
}

}  // namespace

char* WriteInt(char* out, int64_t value, int width, int minDigits) {
  // Written in place, its length reckoned first: the log writes millions of these.
  const uint64_t magnitude =
      value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const int digits = std::max(DigitCount(magnitude), minDigits);
  out = WritePadding(out, width - digits - (value < 0 ? 1 : 0));
  if (value < 0) *out++ = '-';
  char* const end = out + digits;
  DigitsBetween(out, end, magnitude);
  return end;
}

char* WriteFixedPoint(char* out, bool negative, uint64_t magnitude, int decimals, char separator,
                      int width) {
  const uint64_t power = kPowersOfTen[decimals];
  const uint64_t whole = magnitude / power;
  const int wholeDigits = DigitCount(whole);
  out = WritePadding(out, width - (negative ? 1 : 0) - wholeDigits - 1 - decimals);
  if (negative) *out++ = '-';
  char* const point = out + wholeDigits;
  DigitsBefore(point, whole);
  *point = separator;
  char* const end = point + 1 + decimals;
  DigitsBetween(point + 1, end, magnitude % power);
  return end;
}

void AppendInt(std::string& out, int64_t value, int width, int minDigits) {
  char field[kMaxField];  // appended by length: an iterator pair would build a temporary
  const char* end = WriteInt(field, value, width, minDigits);
  out.append(field, static_cast<size_t>(end - field));
}

char* WriteFixed(char* out, double value, int width, int decimals, char separator) {
  if (WriteSingleFixed(out, value, width, decimals, separator)) return out;
  return WriteFixedImpl(out, value, width, decimals, separator);
}

void AppendFixed(std::string& out, double value, int width, int decimals, char separator) {
  char field[kMaxField];
  const char* end = WriteFixed(field, value, width, decimals, separator);
  out.append(field, static_cast<size_t>(end - field));
}

char* WriteFixedExt(char* out, long double value, int width, int decimals, char separator) {
  return WriteFixedImpl(out, value, width, decimals, separator);
}

}  // namespace rodida

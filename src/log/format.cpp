#include "log/format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace rodida {

namespace {

// Copies the field [first, last) right-aligned in `width` columns.
char* WritePadded(char* out, const char* first, const char* last, int width) {
  const int length = static_cast<int>(last - first);
  for (int i = length; i < width; ++i) *out++ = ' ';
  std::memcpy(out, first, static_cast<size_t>(length));
  return out + length;
}

// The log writes millions of short fields: they are copied with fixed-size moves, which compile
// to a few stores, rather than by their length. A short field is at most kShortField long, and
// kShortField bytes from its start are readable; `out` has the room for the padding and those.
constexpr int kShortField = 24;

char* WriteShortField(char* out, const char* first, const char* last, int width) {
  const int length = static_cast<int>(last - first);
  if (length < width) {
    const int pad = width - length;
    if (pad <= 16) {
      std::memcpy(out, "                ", 16);
    } else {
      std::memset(out, ' ', static_cast<size_t>(pad));
    }
    out += pad;
  }
  std::memcpy(out, first, kShortField);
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

// A single times a power of ten up to 10^9 is exact in extended precision (24 + 30 bits), so
// rounding that product to an integer gives exactly the digits the general conversion prints.
// The log's reals are singles: block angles, line parameters, the scale.
bool WriteSingleFixed(char*& out, double value, int width, int decimals, char separator) {
  constexpr int64_t kPowers[] = {1,      10,      100,      1000,      10000,
                                 100000, 1000000, 10000000, 100000000, 1000000000};
  if (decimals < 1 || decimals > 9 || !(std::fabs(value) < 1e9) ||
      static_cast<double>(static_cast<float>(value)) != value) {
    return false;
  }
  const uint64_t power = static_cast<uint64_t>(kPowers[decimals]);
  const int64_t scaled = std::llrint(static_cast<long double>(value) * static_cast<int64_t>(power));
  const uint64_t magnitude = static_cast<uint64_t>(scaled < 0 ? -scaled : scaled);
  char field[2 * kShortField] = {};  // a sign, 9 + 9 digits and the separator end at the middle
  char* const last = field + kShortField;
  char* first = last;
  uint64_t fraction = magnitude % power;
  for (int i = 0; i < decimals; ++i) {
    *--first = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  *--first = separator;
  first = DigitsBefore(first, magnitude / power);
  if (std::signbit(value)) *--first = '-';
  out = WriteShortField(out, first, last, width);
  return true;
}

}  // namespace

char* WriteInt(char* out, int64_t value, int width, int minDigits) {
  char field[2 * kShortField] = {};  // a sign and up to 20 digits end at the middle
  char* const last = field + kShortField;
  const uint64_t magnitude =
      value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char* first = DigitsBefore(last, magnitude);
  while (last - first < minDigits && first > field + 1) *--first = '0';
  if (value < 0) *--first = '-';
  return WriteShortField(out, first, last, width);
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

void AppendFixedExt(std::string& out, long double value, int width, int decimals, char separator) {
  char field[kMaxField];
  const char* end = WriteFixedImpl(field, value, width, decimals, separator);
  out.append(field, static_cast<size_t>(end - field));
}

}  // namespace rodida

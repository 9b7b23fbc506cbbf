#include "log/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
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

using format_detail::DigitsBefore32;
using format_detail::kDigitPairs;

// The same for any magnitude: 64-bit divisions only while the rest does not fit 32 bits.
char* DigitsBefore(char* last, uint64_t magnitude) {
  for (; magnitude > UINT32_MAX; magnitude /= 100) {
    last -= 2;
    std::memcpy(last, kDigitPairs + 2 * (magnitude % 100), 2);
  }
  return DigitsBefore32(last, static_cast<uint32_t>(magnitude));
}

using format_detail::kPowersOfTen;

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

namespace format_detail {

// The integer fields that the inline writer leaves (leading zeros, 64-bit values, wide fields)
// are built right-aligned in a scratch of blanks and stored with one fixed-size copy. The
// scratch holds the widest number, its sign and the most leading zeros asked for.
constexpr int kScratchColumns = 32;
constexpr int kMostMinDigits = 20;
static_assert(kMostMinDigits + 1 <= kScratchColumns);

// A decimal integer given by its sign and magnitude, as WriteInt writes it.
char* WriteAnyField(char* out, bool negative, uint64_t magnitude, int width, int minDigits) {
  if (width > kScratchColumns) {  // blanks that even the widest number leaves
    out = WritePadding(out, width - kScratchColumns);
    width = kScratchColumns;
  }
  char scratch[2 * kScratchColumns];
  std::memset(scratch, ' ', sizeof scratch);
  char* const end = scratch + kScratchColumns;
  char* first = DigitsBefore(end, magnitude);
  for (char* const least = end - std::min(minDigits, kMostMinDigits); first > least;) {
    *--first = '0';
  }
  if (negative) *--first = '-';
  const int length = std::max(width, static_cast<int>(end - first));
  std::memcpy(out, end - length, kScratchColumns);
  return out + length;
}

char* WriteAnyInt(char* out, int64_t value, int width, int minDigits) {
  const uint64_t magnitude =
      value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return WriteAnyField(out, value < 0, magnitude, width, minDigits);
}

}  // namespace format_detail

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

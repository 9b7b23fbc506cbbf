#include "log/format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace rodida {

namespace {

void AppendPadded(std::string& out, const char* first, const char* last, int width) {
  const int length = static_cast<int>(last - first);
  if (length < width) out.append(static_cast<size_t>(width - length), ' ');
  out.append(first, last);
}

template <typename Real>
void AppendFixedImpl(std::string& out, Real value, int width, int decimals, char separator) {
  char buffer[128];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) {
    AppendPadded(out, "?", "?" + 1, width);  // only for magnitudes beyond 10^100
    return;
  }
  for (char* c = buffer; c != end; ++c) {
    if (*c == '.') *c = separator;
  }
  AppendPadded(out, buffer, end, width);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

void AppendInt(std::string& out, int64_t value, int width, int minDigits) {
  // Built from the right in one buffer and appended once: the log writes millions of these.
  constexpr int kRoom = 64;
  char field[kRoom];
  char* first = field + kRoom;
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const char* const lastDigit = first;
  while (magnitude >= 100) {  // two digits per division
    const char* pair = kDigitPairs + 2 * (magnitude % 100);
    magnitude /= 100;
    *--first = pair[1];
    *--first = pair[0];
  }
  if (magnitude >= 10) {
    const char* pair = kDigitPairs + 2 * magnitude;
    *--first = pair[1];
    *--first = pair[0];
  } else {
    *--first = static_cast<char>('0' + magnitude);
  }
  while (lastDigit - first < minDigits && first > field + 2) *--first = '0';
  if (value < 0) *--first = '-';
  const int length = static_cast<int>(field + kRoom - first);
  if (length < width) out.append(static_cast<size_t>(width - length), ' ');
  out.append(first, static_cast<size_t>(length));
}

// A single times a power of ten up to 10^9 is exact in extended precision (24 + 30 bits), so
// rounding that product to an integer gives exactly the digits the general conversion prints.
// The log's reals are singles: block angles, line parameters, the scale.
bool AppendSingleFixed(std::string& out, double value, int width, int decimals, char separator) {
  constexpr int64_t kPowers[] = {1,      10,      100,      1000,      10000,
                                 100000, 1000000, 10000000, 100000000, 1000000000};
  if (decimals < 1 || decimals > 9 || !(std::fabs(value) < 1e9) ||
      static_cast<double>(static_cast<float>(value)) != value) {
    return false;
  }
  const int64_t power = kPowers[decimals];
  const int64_t scaled = std::llrint(static_cast<long double>(value) * power);
  const uint64_t magnitude = static_cast<uint64_t>(scaled < 0 ? -scaled : scaled);
  char field[48];
  char* first = field + sizeof field;
  uint64_t fraction = magnitude % static_cast<uint64_t>(power);
  for (int i = 0; i < decimals; ++i) {
    *--first = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  *--first = separator;
  uint64_t whole = magnitude / static_cast<uint64_t>(power);
  do {
    *--first = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (std::signbit(value)) *--first = '-';
  AppendPadded(out, first, field + sizeof field, width);
  return true;
}

void AppendFixed(std::string& out, double value, int width, int decimals, char separator) {
  if (AppendSingleFixed(out, value, width, decimals, separator)) return;
  AppendFixedImpl(out, value, width, decimals, separator);
}

void AppendFixedExt(std::string& out, long double value, int width, int decimals, char separator) {
  AppendFixedImpl(out, value, width, decimals, separator);
}

}  // namespace rodida

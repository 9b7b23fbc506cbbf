#include "core/number_text.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace rodida {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

size_t DigitRun(std::string_view text, size_t from) {
  size_t i = from;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i - from;
}

// Both the digits as a whole number below 2^24 and a power of ten up to 10^10 are exact
// singles, so their single division is the correctly rounded value: most words of a program
// take this path and never reach the general conversion.
constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                  1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

bool QuickSingle(std::string_view whole, std::string_view fraction, float& value) {
  if (whole.size() + fraction.size() > 8 || fraction.size() > 10) return false;
  uint32_t digits = 0;
  for (char c : whole) digits = digits * 10 + static_cast<uint32_t>(c - '0');
  for (char c : fraction) digits = digits * 10 + static_cast<uint32_t>(c - '0');
  if (digits >= (1u << 24)) return false;
  const float numerator = static_cast<float>(digits);
  const float denominator = kPowersOfTen[fraction.size()];
  value = numerator / denominator;
  return true;
}

// The same for long double, whose 64-bit significand holds any 19 digits and every power of ten
// up to 10^19 exactly: their division is the correctly rounded value, what from_chars gives.
constexpr long double kExtendedPowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                                1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                                1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
static_assert(std::numeric_limits<long double>::digits >= 64,
              "the quick extended path needs a 64-bit significand");

// A number text of at most 19 digits read in one pass, as PartsOf reads it (sign, whole
// digits, a point, fraction digits, whatever follows left alone); false for a longer one.
bool QuickExtended(std::string_view text, long double& value) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) ++i;
  uint64_t digits = 0;
  int count = 0;
  int fraction = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      if (++count > 19) return false;
      digits = digits * 10 + static_cast<uint64_t>(c - '0');
      fraction += point ? 1 : 0;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  value = count == 0 ? 0.0L : static_cast<long double>(digits) / kExtendedPowersOfTen[fraction];
  if (negative && count > 0) value = -value;
  return true;
}

// The well-formed leading part of a number text: its sign, whole digits and fraction digits.
struct NumberParts {
  bool negative = false;
  std::string_view whole;
  std::string_view fraction;
  bool HasDigits() const { return !whole.empty() || !fraction.empty(); }
};

NumberParts PartsOf(std::string_view text) {
  NumberParts parts;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    parts.negative = text[i] == '-';
    ++i;
  }
  parts.whole = text.substr(i, DigitRun(text, i));
  i += parts.whole.size();
  if (i < text.size() && text[i] == '.') parts.fraction = text.substr(i + 1, DigitRun(text, i + 1));
  return parts;
}

// The magnitude, correctly rounded to `Real`: infinite beyond its range, 0 below it.
template <typename Real>
Real Magnitude(const NumberParts& parts) {
  std::string normal(parts.whole.empty() ? "0" : parts.whole);
  normal += '.';
  normal += parts.fraction.empty() ? std::string_view("0") : parts.fraction;
  Real value = 0;
  const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    const bool large = parts.whole.find_first_not_of('0') != std::string_view::npos;
    value = large ? std::numeric_limits<Real>::infinity() : 0;
  }
  return value;
}

}  // namespace

float ParseSingle(std::string_view text) {
  const NumberParts parts = PartsOf(text);
  if (!parts.HasDigits()) return 0.0f;
  float value = 0.0f;
  if (!QuickSingle(parts.whole, parts.fraction, value)) value = Magnitude<float>(parts);
  return parts.negative ? -value : value;
}

long double ParseExtended(std::string_view text) {
  long double value = 0.0L;
  if (QuickExtended(text, value)) return value;
  const NumberParts parts = PartsOf(text);
  value = Magnitude<long double>(parts);
  return parts.negative ? -value : value;
}

int32_t ParseWholeNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  int64_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    const int64_t next = value * 10 + (text[i] - '0');
    if (next > limit) break;
    value = next;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace rodida

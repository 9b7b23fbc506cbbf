#include "core/number_text.h"

#include <charconv>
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

}  // namespace

float ParseSingle(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::string_view whole = text.substr(i, DigitRun(text, i));
  i += whole.size();
  std::string_view fraction;
  if (i < text.size() && text[i] == '.') fraction = text.substr(i + 1, DigitRun(text, i + 1));
  if (whole.empty() && fraction.empty()) return 0.0f;

  std::string normal(whole.empty() ? "0" : whole);
  normal += '.';
  normal += fraction.empty() ? std::string_view("0") : fraction;
  float value = 0.0f;
  const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    const bool large = whole.find_first_not_of('0') != std::string_view::npos;
    value = large ? std::numeric_limits<float>::infinity() : 0.0f;
  }
  return negative ? -value : value;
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

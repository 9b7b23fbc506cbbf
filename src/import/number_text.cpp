#include "import/number_text.h"

#include <charconv>
#include <cmath>

namespace rodida {

Ext DecimalValue(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  long double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large (a whole part with a digit other than 0) or too small to hold.
    const std::string_view whole = text.substr(0, text.find('.'));
    const bool large = whole.find_first_not_of('0') != std::string_view::npos;
    value = large ? HUGE_VALL : 0;
  } else if (result.ec != std::errc()) {
    return 0;
  }
  return negative ? -value : value;
}

int WholeNumber(Ext value) {
  constexpr Ext kBound = 1e9L;
  if (!std::isfinite(value)) return 0;
  if (value > kBound) return static_cast<int>(kBound);
  if (value < -kBound) return -static_cast<int>(kBound);
  return static_cast<int>(std::lround(value));
}

std::string FixedText(Ext value, int decimals) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                    std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return "?";
  return std::string(text, result.ptr);
}

}  // namespace rodida

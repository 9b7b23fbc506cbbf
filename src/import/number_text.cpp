/*
 * Converts extended values to bounded integers and to text without consulting the locale.
 */
#include "import/number_text.h"

#include <charconv>
#include <cmath>

namespace rodida {

int WholeNumber(Ext value) {
  constexpr Ext kBound = 1e9L;
  // Comes first because NaN passes both bound checks below, and casting it to int is undefined.
  if (!std::isfinite(value)) return 0;
  if (value > kBound) return static_cast<int>(kBound);
  if (value < -kBound) return -static_cast<int>(kBound);
  return static_cast<int>(NearestAwayFromZero(value));
}

std::string FixedText(Ext value, int decimals) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                    std::chars_format::fixed, decimals);
  // A text longer than the buffer, such as that of 1e70, becomes "?".
  if (result.ec != std::errc()) return "?";
  return std::string(text, result.ptr);
}

}  // namespace rodida

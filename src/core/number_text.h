// Number texts as the controller reads them.
#pragma once

#include <cstdint>
#include <string_view>

namespace rodida {

// A decimal number text ("+", "-", digits, one "."), rounded once to the nearest single.
// A text that is not well formed counts by its longest well-formed leading part ("1.2.3" is 1.2,
// "5-3" is 5); a text without a digit in that part ("", "-", "+-4", ".") is 0. The sign of a
// negative zero is kept ("-0" is -0.0). Magnitudes beyond the single range are infinite.
float ParseSingle(std::string_view text);

// The same text by the same rules, rounded once to the nearest extended (long double): for
// numbers that are not read into a single (the import's millimetres). Like every number text
// here it reads alike in every locale.
long double ParseExtended(std::string_view text);

// A whole number as typed into a text field: leading blanks, an optional sign, decimal digits.
// Reading ends at the first character that does not fit, and also at a digit that would carry
// the value beyond the 32-bit range; what was read until then is the value (0 when nothing).
int32_t ParseWholeNumber(std::string_view text);

}  // namespace rodida

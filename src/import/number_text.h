// Numbers read and written by the import the same way in every locale (a window may have set
// the user's, in which "1.5" would not be one and a half).
#pragma once

#include <string>
#include <string_view>

#include "core/numeric.h"

namespace rodida {

// A decimal number text: optional sign, digits, optional point and digits. 0 for a text that
// is no number or too small to hold, an infinity for one too large.
Ext DecimalValue(std::string_view text);

// The nearest whole number, bounded to +-1e9 so that it always fits an int (tool, G and M
// numbers, which are small where they mean anything).
int WholeNumber(Ext value);

// `value` with `decimals` digits after a ".".
std::string FixedText(Ext value, int decimals);

}  // namespace rodida

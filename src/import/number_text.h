// Whole numbers and number texts of the import, alike in every locale (a window may have set the
// user's, in which "1.5" would not be one and a half). Number texts are read with ParseExtended
// (core/number_text).
#pragma once

#include <string>

#include "core/numeric.h"

namespace rodida {

// The nearest whole number, bounded to +-1e9 so that it always fits an int (tool, G and M
// numbers, which are small where they mean anything).
int WholeNumber(Ext value);

// `value` with `decimals` digits after a ".".
std::string FixedText(Ext value, int decimals);

}  // namespace rodida

// The direction angle of the controller: atan2 in extended precision, stored as a single.
#pragma once

#include "core/numeric.h"

namespace rodida {

// Single(atan2(y, x)) with the extended atan2, for arguments that are exact in a double
// (integer differences of 32-bit coordinates, singles).
float SingleAngle(Ext y, Ext x);

}  // namespace rodida

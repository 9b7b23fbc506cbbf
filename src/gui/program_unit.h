// The unit a program's numbers are in once it has run: that of its last unit command (G70
// inch, G71 metric) before its end line, as the run's decoder reads them; without one, the
// numbers are internal units and have no unit. The window's readouts use it from the moment a
// program is loaded, before its first DRAW.
#pragma once

#include <cstdint>

#include "core/program_text.h"

namespace rodida {

// The unit factor (core/dialect.h) in force at the end of `lines`.
int32_t ProgramUnitFactor(const ProgramText& lines);

}  // namespace rodida

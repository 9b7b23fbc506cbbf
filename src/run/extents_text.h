// The extents of a run as one line of text, for the runner's --extents, and the figures of
// one box, for the window's status bar.
#pragma once

#include <cstdint>
#include <string>

#include "motion/path_extents.h"

namespace rodida {

// "extents: X 0.00 120.00 Y 0.00 80.00 Z -2 5 mm, cut: X ... mm" (or ", no cut"): X and Y in
// the program's unit with two decimals, Z in whole program units, the unit named by the unit
// command in force at the end (mm, inch, or steps where the program gives none). A run without
// a move: "extents: no path".
std::string ExtentsLine(const PathExtents& extents, int32_t unitFactor);
// One box's figures as the line gives them, without the unit: "X 0.00 120.00 Y 0.00 80.00 Z -2 5".
std::string BoxFigures(const StepBox& box, int32_t unitFactor);

}  // namespace rodida

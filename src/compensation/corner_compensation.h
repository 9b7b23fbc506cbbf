// Straight-move compensation: a G1 block offset to the left or right of the contour, its end
// at the intersection of the offset lines at an inside corner, or at the offset point of the
// corner followed by an arc of the cutter's radius around it at an outside corner.
//
// Modes: 2 a move and the corner at its end; 3 a move that changes Z; 5 a move followed by an
// arc; 1 a block that an earlier round held back in Data[1], executed once the blocks after it
// are known.
#pragma once

#include <cstdint>

#include "core/context.h"

namespace rodida {

// Half-turn tangents at least this large belong to a reversal of 180 degrees, whose offset lines
// never meet: such a move ends at the corner's offset point instead of 10^7 radii away.
constexpr float kReversalHalfTan = 1e7f;

void CompensateCorner(Context& ctx, int32_t mode);

}  // namespace rodida

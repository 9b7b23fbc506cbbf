// Straight-move compensation: a G1 block offset to the left or right of the contour, its end
// at the intersection of the offset lines at an inside corner, or at the offset point of the
// corner followed by an arc of the cutter's radius around it at an outside corner.
//
#pragma once

#include <cstdint>

#include "motion/step_context.h"

namespace rodida {

// Half-turn tangents at least this large belong to a reversal of 180 degrees, whose offset lines
// never meet: such a move ends at the corner's offset point instead of 10^7 radii away.
constexpr float kReversalHalfTan = 1e7f;

// What CompensateCorner is to do with the move; the numbers are those of the log's "Corner:N".
enum class CornerMode : int32_t {
  // The block that an earlier round held back in Data[1], executed once the blocks after it are
  // known.
  kHeldBack = 1,
  // A move and the corner at its end.
  kCorner = 2,
  // A move that changes Z.
  kZMove = 3,
  // A move followed by an arc.
  kIntoArc = 5,
};

void CompensateCorner(StepContext& ctx, CornerMode mode);

}  // namespace rodida

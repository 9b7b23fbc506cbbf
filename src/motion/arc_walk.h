// The midpoint circle walk of DrawArc: the probe goes round the circle twice from angle 0, a
// quadrant per walk and two octants per quadrant, and the pen copies its steps from the start
// point to the end point. The steps that step drawing's rule lets pass (step_drawing.h,
// shortcut 3) are made in stretches: in closed form where the octant allows, in a tight loop
// elsewhere; every step is still counted.
#pragma once

#include <cstdint>

#include "motion/step_context.h"

namespace rodida {

// Walks the circle set up in the machine by DrawArc (the probe at angle 0 in ProbeX/ProbeY,
// ArcRadius, ArcDir, ArcStartX/Y, TargetX/Y, MaxDelta, DeltaZ, DirFlagZ, AccZ) and draws the
// arc. Leaves the probe in ProbeX/ProbeY, the ideal point, the decision, the feed's
// accumulator, the pen and ArcStartFound/ArcStopFound as the walk ends.
void WalkArc(StepContext& ctx, int32_t stepCountdown, int32_t matchTolerance);

}  // namespace rodida

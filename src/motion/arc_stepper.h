// Arcs in unit steps, by the midpoint circle walk.
//
// A probe walks the whole circle around (CenterX, CenterY) twice, a quadrant per walk and two
// octants per quadrant (Bresenham's circle in the quadrant's own frame), starting at angle 0
// and going in direction ArcDir. It computes no angles. The pen copies the probe's steps from
// the moment the probe meets the start point (on its column or row, closer than the match
// tolerance) until it meets the end point; a straight move then closes any gap to the end.
// MaxDelta, the planned step count, spreads the helical Z feed and holds back the end test so
// that a full circle is not ended at once.
#pragma once

#include <cstdint>

#include "motion/step_context.h"

namespace rodida {

// Arcs of a larger radius (42 m at 1/100 mm) are not walked: they count as arcs whose start is
// never met, closed by a straight move. No real program comes near it.
constexpr int32_t kMaxWalkedRadius = 1 << 22;

// Walks the circle set up in the machine (centre, radius, direction, start and target, MaxDelta)
// and draws the arc from ArcStart to Target, feeding Z towards endZ. While Simulating it logs
// the arc, marks an unmet start or end with "A-" / "E-" in the arc status and makes the end pause.
// Leaves the probe (ProbeX/ProbeY), the ideal point (IdealX/IdealY) and the decision where the
// walk ended; the centre stays in CenterX/CenterY.
void DrawArc(StepContext& ctx, int32_t endZ);

}  // namespace rodida

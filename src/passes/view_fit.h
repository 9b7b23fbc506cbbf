// View fitting: one silent pass over the program measures the box of its G1 end points and of
// the whole circles of its arcs, and fits it into the canvas with a margin of the cutter radius
// text's value in pixels, at 90 % of the largest scale that fits, centred.
#pragma once

#include "motion/step_context.h"

namespace rodida {

// The two scales that fit the box into the canvas across and up; the smaller one, times 0.9,
// is the scale (a candidate that is not finite is passed over).
struct ScaleCandidates {
  float x = 0.0f;
  float y = 0.0f;
};

// Sets Scale, OffsetX, OffsetY (and UnitFactor, CutterRadius as the pass leaves them;
// OffsetRadius 0, the offset arcs are measured with) and logs "OffSetX:", "OffSetY:",
// "Scale  :" whatever Simulating is. Returns the candidates the scale was chosen from.
ScaleCandidates FitView(StepContext& ctx);

}  // namespace rodida

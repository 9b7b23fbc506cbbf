// View fitting: one silent pass over the program measures the box of its G1 end points and of
// the whole circles of its arcs, and fits it into the canvas with a margin of the cutter radius
// text's value in pixels, at 90 % of the largest scale that fits, centred.
#pragma once

#include "core/context.h"

namespace rodida {

// Sets Scale, OffsetX, OffsetY (and UnitFactor, CutterRadius, OffsetRadius as the pass
// leaves them) and logs "OffSetX:", "OffSetY:", "Scale  :" whatever Simulating is.
void FitView(Context& ctx);

}  // namespace rodida

// The contour overlay: the programmed path (end points and arcs, without compensation) drawn
// in black where the program is below Z = 0, once as a preview before the simulation and once
// over the cut after it, followed by the blue approach line from the origin to the point where
// the cutter first entered the material.
#pragma once

#include "core/context.h"

namespace rodida {

constexpr int kContourPreview = 1;
constexpr int kContourOverlay = 2;

// kind 1: the preview; kind 2: the overlay, then the approach sweep.
void DrawContour(Context& ctx, int kind);

}  // namespace rodida

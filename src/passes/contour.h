// The contour overlay: the programmed path (end points and arcs, without compensation) drawn
// in black where the program is below Z = 0, once as a preview before the simulation and once
// over the cut after it, followed by the blue approach line from the origin to the point where
// the cutter first entered the material.
#pragma once

#include "motion/step_context.h"

namespace rodida {

enum class ContourKind : int {
  // Before the simulation: the contour, then the canvas position back at the origin.
  kPreview = 1,
  // After it: the contour over the cut, then the approach sweep.
  kOverlay = 2,
  // Only the approach line, from the origin to the first cutting point; the overlay ends so.
  kApproach = 3,
};

void DrawContour(StepContext& ctx, ContourKind kind);

}  // namespace rodida

// What a DRAW run works on: the steppers' context and the run's own choice of passes.
#pragma once

#include "motion/step_context.h"

namespace rodida {

struct RunContext : StepContext {
  using StepContext::StepContext;

  // Whether the DRAW run draws the contour's two passes. A walk that keeps nothing of what is
  // drawn (the program check's) leaves them out: they only draw, and change nothing the
  // simulation pass reads.
  bool drawsContour = true;
  // Whether the contour is drawn before the simulation pass as well as over it. A window shows
  // it while the run goes on; a picture that is kept only once the run has ended need not: the
  // overlay draws the same contour with the same pens over everything the run drew.
  bool drawsPreview = true;
};

}  // namespace rodida

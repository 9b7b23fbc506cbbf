// An arc for the walk's tests: its centre, radius, start and target, direction, Z at the start
// and the end, and the countdown's MaxDelta; and the machine made ready to draw it.
#pragma once

#include <cstdint>

#include "motion/step_pen.h"
#include "run/run_context.h"

namespace rodida::testing {

struct ArcCase {
  int32_t cx, cy, radius;
  int32_t startX, startY, targetX, targetY;
  int32_t dir;
  int32_t z0, endZ;
  int32_t maxDelta;
};

// Sets the machine's arc state for `a` and moves the canvas to its start; DrawArc(ctx, a.endZ)
// then walks it.
inline void StartArcCase(RunContext& ctx, const ArcCase& a) {
  Machine& m = ctx.m;
  m.PenX = m.ArcStartX = a.startX;
  m.PenY = m.ArcStartY = a.startY;
  m.PenZ = a.z0;
  m.TargetX = a.targetX;
  m.TargetY = a.targetY;
  m.CenterX = a.cx;
  m.CenterY = a.cy;
  m.ArcRadius = a.radius;
  m.ArcDir = a.dir;
  m.MaxDelta = a.maxDelta;
  MoveToXY(ctx, a.startX, a.startY);
}

}  // namespace rodida::testing

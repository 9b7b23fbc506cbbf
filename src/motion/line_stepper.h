// Straight moves in unit steps: a three-dimensional Bresenham line.
//
// The axis with the largest distance (the major axis) steps in every step; each other axis has
// an error accumulator that starts at half the step count, gains the axis' distance every step
// and, once it reaches the step count, gives up that much and makes the axis step. An axis of
// distance D thus steps exactly D times, evenly spread, using integer additions and
// comparisons only.
#pragma once

#include <cstdint>

#include "core/numeric.h"
#include "motion/step_context.h"

namespace rodida {

// Moves longer than this (671 m at 1/100 mm) go to their target in one drawn segment instead of
// being stepped; no real program comes near it, and it bounds the work a single line can ask.
constexpr int32_t kMaxSteppedMove = 1 << 26;

// Moves the pen in a straight line to (x, y, z). While Simulating it logs "LineTo:" and
// "PenPos:", shows the end position and, unless NoPause, makes the end-of-move pause.
// STOP ends the move before its next step.
void MoveLine(StepContext& ctx, int32_t x, int32_t y, int32_t z);

// Sets MajorIsX/Y/Z and MaxDelta from DeltaX/Y/Z; X wins ties with Y and Z, Z wins ties with Y.
void FindMajorAxis(Machine& m);

// Whether the axis steps in the current step; advances its accumulator. Inline and written as
// selects, so that the step loop chooses its axes without branches.
inline bool AxisDue(const Machine& m, bool isMajor, int32_t& acc, int32_t delta) {
  const int32_t grown = Add32(acc, delta);
  const bool due = isMajor || Sub32(grown, m.MaxDelta) >= 0;
  acc = isMajor ? acc : (due ? Sub32(grown, m.MaxDelta) : grown);
  return due;
}

// Waits at the end of a move until STOP, RUN or NextPos, handling the window's messages; a
// NextPos request is used up. The log is complete on disk while it waits.
void EndOfMovePause(StepContext& ctx);

}  // namespace rodida

// The extents of a run: the box of every position the pen takes in the simulation pass (where
// each move starts and every unit step it makes), and the box of those below Z 0, the cut. The
// steppers take most steps without handling them one by one (step_drawing.h), so they note only
// the ends of the pieces their pen walks straight on every axis: a straight move's start and
// end, an arc's start, its axis crossings (each quadrant's start), its Z steps and its end.
// Between two such points every step lies in their box and keeps one side of Z 0; a straight
// move through Z 0 that moves in X or Y is noted step by step.
#pragma once

#include <algorithm>
#include <cstdint>

namespace rodida {

// A box in internal steps; empty until a point is added.
struct StepBox {
  bool empty = true;
  int32_t xLow = 0, xHigh = 0, yLow = 0, yHigh = 0, zLow = 0, zHigh = 0;

  void Add(int32_t x, int32_t y, int32_t z) {
    if (empty) {
      *this = {false, x, x, y, y, z, z};
      return;
    }
    xLow = std::min(xLow, x);
    xHigh = std::max(xHigh, x);
    yLow = std::min(yLow, y);
    yHigh = std::max(yHigh, y);
    zLow = std::min(zLow, z);
    zHigh = std::max(zHigh, z);
  }
  bool operator==(const StepBox&) const = default;
};

struct PathExtents {
  StepBox path;
  StepBox cut;

  void Add(int32_t x, int32_t y, int32_t z) {
    path.Add(x, y, z);
    if (z < 0) cut.Add(x, y, z);
  }
};

}  // namespace rodida

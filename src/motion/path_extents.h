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

// A box in internal steps; empty (low above high) until a point is added.
struct StepBox {
  int32_t xLow = INT32_MAX, xHigh = INT32_MIN;
  int32_t yLow = INT32_MAX, yHigh = INT32_MIN;
  int32_t zLow = INT32_MAX, zHigh = INT32_MIN;

  bool Empty() const { return xLow > xHigh; }
  bool Contains(int32_t x, int32_t y, int32_t z) const {
    return x >= xLow && x <= xHigh && y >= yLow && y <= yHigh && z >= zLow && z <= zHigh;
  }
  void Add(int32_t x, int32_t y, int32_t z) {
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
  // The last point added: a move mostly starts where the last one ended.
  int32_t lastX = 0, lastY = 0, lastZ = 0;

  void Add(int32_t x, int32_t y, int32_t z) {
    // Most points lie in the boxes already: a test is cheaper than widening them.
    if (!path.Contains(x, y, z)) path.Add(x, y, z);
    if (z < 0 && !cut.Contains(x, y, z)) cut.Add(x, y, z);
    lastX = x;
    lastY = y;
    lastZ = z;
  }
  // Add, where the point is seldom new.
  void AddIfNew(int32_t x, int32_t y, int32_t z) {
    if (x != lastX || y != lastY || z != lastZ || path.Empty()) Add(x, y, z);
  }
};

}  // namespace rodida

// Arc compensation: a G2/G3 block offset by the cutter radius, its end joined to the next
// block's offset path, and a corner arc where a gap remains. With compensation off it draws
// the programmed arc (the contour overlay uses it so).
#pragma once

#include <cstdint>

#include "motion/step_context.h"

namespace rodida {

struct Point {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const Point&) const = default;
};

// The point CutterRadius beside (qx, qy), left of the direction (dx, dy) for CompSide -1 and
// right of it for +1. A direction of length 0 takes the direction of Data[2].Angle instead.
Point OffsetPoint(const StepContext& ctx, int32_t qx, int32_t qy, int64_t dx, int64_t dy);

// The centre of an arc block as its offsets ArcI, ArcJ from the block's start point (internal
// units), and its programmed radius.
struct ArcOffsets {
  float ArcI = 0.0f;
  float ArcJ = 0.0f;
  int32_t programmedRadius = 0;
};

// Reads the radius or centre offsets of an arc block from its line (k = 2: the current block,
// k = 1: the next) and sets ArcRadius (programmed radius + OffsetRadius); in the radius form
// also AngleA and AngleB. Replaces CurrentLine.
ArcOffsets ArcGeometry(StepContext& ctx, int k);

// Intersects the line (px, py) + t * (to - from) with the circle of `radius` around
// (CenterX, CenterY). Returns 0 (no intersection, t = 0), 1 (two solutions of equal
// magnitude) or 2; t receives the chosen solution. Logs its Params line while Simulating.
int LineCircleParam(StepContext& ctx, float& t, int32_t px, int32_t py, int32_t fromX,
                    int32_t fromY, int32_t toX, int32_t toY, int32_t radius);

// The turn of an arc, as ArcDir holds it.
enum class ArcTurn : int32_t { kCounterClockwise = 0, kClockwise = 1 };

// Executes the current arc block, Data[2]: clockwise for G2, counter-clockwise for G3. Marks
// it consumed.
void CompensateArc(StepContext& ctx, ArcTurn turn);

}  // namespace rodida

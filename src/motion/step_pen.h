// Step drawing: every unit step moves the pen, keeps the readout current, is drawn on the
// canvas, and picks the pen for the next step by the sign of Z (below zero the cutting pen,
// above it the thin blue travel pen). The steppers hand it only the steps that leave the
// quiet box of the last one (step_drawing.h).
//
// View mapping: an internal point (X, Y) is pixel column round((X - OffsetX) * Scale) and row
// height - round((Y - OffsetY) * Scale), the product formed exactly. A step is drawn only when
// both rounded distances are not negative (the point is not left of or below the view).
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "core/numeric.h"
#include "motion/step_context.h"
#include "motion/step_drawing.h"

namespace rodida {

// round(units * scale), halves to even, with the product formed exactly.
int64_t MapToPixels(int32_t units, float scale);
int64_t PixelColumn(const Machine& m, int32_t x);
// The distance above the bottom edge; the canvas row is height minus it.
int64_t PixelRise(const Machine& m, int32_t y);

// The mouse readout: "%1.2f : %1.2f" of the internal point under pixel (x, y) of a drawing
// `height` pixels high, divided by UnitFactor. It reads one unit above the exact inverse of the
// view mapping on both axes.
std::string PointerText(const Machine& m, int x, int y, int height, char decimalSeparator);

// Shows the pen's position in the readout: as its text (PositionText, formatted into a buffer
// the run keeps), or as numbers to a host that takes them (Host::TakesToolPositions). A host
// that does not follow the pen through every whole unit is told only the last position: by
// ShowLastPosition, which the run calls when it ends.
void ShowPosition(StepContext& ctx);
void ShowLastPosition(StepContext& ctx);

// The readout's text of a position: "%1.2f : %1.2f : %d" of x / unitFactor, y / unitFactor and
// z, with the position's decimal separator.
std::string PositionText(const Host::ToolPosition& at);

// value / factor with two decimals and a point, as the readout writes a coordinate.
std::string UnitsText(int32_t value, int32_t factor);

// Everything a step does once the pen has arrived: updates the readout (Simulating, where it
// follows the pen), draws the step if it is in view, records the first cutting step, chooses the
// next pen and lets the window handle its messages (Simulating). Returns the quiet box around
// the pen (step_drawing.h). `fromZ`: the pen's Z before the step, for a canvas that keeps a
// relief: the line cuts to the lower of it and the pen's Z.
QuietBox PenArrived(StepContext& ctx, int32_t fromZ);

// The step of a coordinate by its pair of step flags (plus at plusBit, minus above it): +1, -1
// or 0, without a branch, since the flags of a walk follow decisions no predictor guesses.
inline int32_t FlagStep(uint8_t flags, int plusBit) {
  return static_cast<int32_t>((flags >> plusBit) & 1) -
         static_cast<int32_t>((flags >> (plusBit + 1)) & 1);
}

// Beyond the picture's right or top edge the quiet box takes steps from pixel to pixel, which
// a line out there would not paint: the last of them, at (x, y), is drawn when the pen leaves
// such a box (before the step that leaves it is handled) and when the walk ends in one, so
// that the canvas stands where the unit steps would have left it (shortcut 4).
void DrawLastQuietStep(StepContext& ctx, int32_t x, int32_t y);

// The registers a walk starts with: the pen as it stands and an empty box, since anything may
// have changed since the last box was made.
inline PenRegisters StartWalk(const StepContext& ctx) {
  return PenRegisters::Of(ctx.m);
}

// The step the pen just made from (fromX, fromY, fromZ) is not quiet: the machine takes the
// registers and step drawing handles the step in full, which gives the new box.
inline void StepInFull(StepContext& ctx, PenRegisters& pen, int32_t fromX, int32_t fromY,
                       int32_t fromZ) {
  pen.Store(ctx.m);
  if (pen.box.beyond) DrawLastQuietStep(ctx, fromX, fromY);
  pen.box = PenArrived(ctx, fromZ);
}

// Hands the registers back to the machine when a walk ends.
inline void EndWalk(StepContext& ctx, const PenRegisters& pen) {
  pen.Store(ctx.m);
  if (pen.box.beyond) DrawLastQuietStep(ctx, pen.x, pen.y);
}

// The same for a move that is not stepped: the pen goes to (x, y, z) at once and the whole
// move is drawn as one segment with the pen of its start. `steps` is what it stands for.
void JumpPen(StepContext& ctx, int32_t x, int32_t y, int32_t z, int64_t steps);

// Moves the canvas position to the pixel of (x, y) without drawing; the pen's X and Y follow.
void MoveToXY(StepContext& ctx, int32_t x, int32_t y);

// The width in internal units of a pen one pixel wide at the current Scale (at least 1): the
// thin pens of travel and of the contour.
int32_t ThinPenWidth(const Machine& m);

// Erases the whole drawing surface.
void ClearView(StepContext& ctx);

// Sets the pen colour and, unless width is -1, its width: round(width * Scale) pixels. Inline:
// every step chooses its pen; the width in pixels seldom changes and is remembered.
inline void SetPen(StepContext& ctx, Color color, int32_t width) {
  ctx.canvas.SetPenColor(color);
  if (width == -1) return;
  PenWidthCache& cache = ctx.drawing.penWidth;
  const uint32_t scaleBits = std::bit_cast<uint32_t>(ctx.m.Scale);
  if (cache.width != width || cache.scaleBits != scaleBits || !cache.valid) {
    cache = {true, width, scaleBits, MapToPixels(width, ctx.m.Scale)};
  }
  ctx.canvas.SetPenWidth(cache.pixels);
}

}  // namespace rodida

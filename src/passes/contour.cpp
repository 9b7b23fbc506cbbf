#include "passes/contour.h"

#include "compensation/arc_compensation.h"
#include "core/dialect.h"
#include "core/numeric.h"
#include "motion/line_stepper.h"
#include "motion/step_drawing.h"
#include "motion/step_pen.h"
#include "reader/block_decoder.h"

namespace rodida {

namespace {

void DrawApproach(StepContext& ctx) {
  Machine& m = ctx.m;
  m.PenZ = 0;
  MoveToXY(ctx, 0, 0);
  m.CutPenColor = kBlue;
  ctx.canvas.SetPenColor(kBlue);
  MoveLine(ctx, m.FirstCutX, m.FirstCutY, m.FirstCutZ);
  MoveToXY(ctx, 0, 0);
}

// A straight segment to the block's point, drawn while the pen is down; the point's Z then
// lifts the pen (above 0) or lowers it (below 0) for the segment that leaves it.
void ContourPoint(StepContext& ctx, const TBlock& block) {
  Machine& m = ctx.m;
  if (ctx.canvas.PenWidth() != 0) {
    ctx.canvas.LineTo(PixelColumn(m, block.X), ctx.canvas.Height() - PixelRise(m, block.Y));
  } else {
    MoveToXY(ctx, block.X, block.Y);
  }
  m.PenX = block.X;
  m.PenY = block.Y;
  m.PenZ = block.Z;
  if (block.Z > 0) {
    SetPen(ctx, kWindowColor, 0);
  } else if (block.Z < 0) {
    SetPen(ctx, kBlack, m.CutPenWidth);
  }
}

// One pass over the program; the approach sweep ends at its first block numbered below 40.
void Sweep(StepContext& ctx, ContourKind kind) {
  Machine& m = ctx.m;
  ResetMachine(m, ctx.canvas);
  SetPen(ctx, kWindowColor, 0);
  m.Simulating = false;
  m.CutPenColor = kBlack;
  m.CutPenWidth = ThinPenWidth(m);
  ReadBlock(ctx);
  ReadBlock(ctx);
  while (Letter(m.Data[2]) != kEndLetter) {
    const TBlock block = m.Data[2];
    const WordKind word = KindOf(block);
    if (word == WordKind::kStraightMove) {
      ContourPoint(ctx, block);
    } else if (word == WordKind::kArc) {
      const bool clockwise = GWordOf(Number(block)).clockwise;
      CompensateArc(ctx, clockwise ? ArcTurn::kClockwise : ArcTurn::kCounterClockwise);
    }
    if (kind == ContourKind::kApproach && Number(block) < kFirstCommandNumber) {
      DrawApproach(ctx);
      return;
    }
    Consume(m.Data[2]);
    ReadBlock(ctx);
  }
}

}  // namespace

// The preview keeps what it drew of its arcs; the overlay, which walks the same arcs with the
// same pens, draws them again from that where their inputs are the same.
void DrawContour(StepContext& ctx, ContourKind kind) {
  ArcMemory& arcs = ctx.drawing.arcs;
  if (kind == ContourKind::kPreview) {
    arcs.SetMode(ArcMemoryMode::kRecord);
    Sweep(ctx, kind);
    arcs.SetMode(ArcMemoryMode::kHold);
    MoveToXY(ctx, 0, 0);
  } else if (kind == ContourKind::kOverlay) {
    if (arcs.Mode() == ArcMemoryMode::kHold) arcs.SetMode(ArcMemoryMode::kReplay);
    Sweep(ctx, kind);
    arcs.SetMode(ArcMemoryMode::kOff);
    Sweep(ctx, ContourKind::kApproach);
  } else {
    Sweep(ctx, kind);
  }
}

}  // namespace rodida

/*
 * Prepares a circle walk in the shared Machine, has it walked or redrawn from memory, and finishes
 * the move. DrawArc sets the probe, the Z feed and the limits of the end test first, because both
 * the walk and the lookup of a kept arc read them. Either way the machine ends up holding the pen
 * and the found flags, from which the report and the closing straight line are worked out.
 */
#include "motion/arc_stepper.h"

#include <bit>
#include <vector>

#include "core/numeric.h"
#include "log/sim_log.h"
#include "motion/arc_walk.h"
#include "motion/line_stepper.h"
#include "motion/step_pen.h"

namespace rodida {

namespace {

ArcInputs InputsOf(const StepContext& ctx, int32_t stepCountdown, int32_t matchTolerance) {
  const Machine& m = ctx.m;
  return {m.ProbeX,
          m.ProbeY,
          m.ArcRadius,
          m.ArcDir,
          m.ArcStartX,
          m.ArcStartY,
          m.TargetX,
          m.TargetY,
          m.MaxDelta,
          m.DeltaZ,
          m.AccZ,
          m.DirFlagZ,
          m.PenX,
          m.PenY,
          m.PenZ,
          stepCountdown,
          matchTolerance,
          std::bit_cast<uint32_t>(m.Scale),
          m.OffsetX,
          m.OffsetY,
          m.CutPenColor,
          m.CutPenWidth,
          ctx.canvas.PenColor(),
          ctx.canvas.PenWidth(),
          ctx.canvas.Height(),
          !m.FirstCutSeen && (ctx.canvas.PenColor() == kRed || m.CutPenColor == kRed),
          m.Simulating,
          m.StopRequested};
}

// Valid only after WalkArc has returned, since the walk keeps its state in locals until it
// finishes. Replay must restore every field listed here.
ArcResult ResultOf(const Machine& m) {
  return {m.ProbeX, m.ProbeY, m.IdealX, m.IdealY,        m.AccZ,        m.ArcDecision,
          m.PenX,   m.PenY,   m.PenZ,   m.ArcStartFound, m.ArcStopFound};
}

// Draws a kept arc again: the same canvas calls, and the machine as the walk left it.
void Replay(StepContext& ctx, const ArcMemory::Kept& arc) {
  const std::vector<ArcDrawing>& drawings = ctx.drawing.arcs.Drawings();
  for (size_t i = arc.first; i < arc.first + arc.count; ++i) {
    const ArcDrawing& d = drawings[i];
    // The line is drawn with the pen as it stands; the recorded colour and width apply from the
    // next line on, so the order matters.
    ctx.canvas.LineTo(d.x, d.y);
    ctx.canvas.SetPenColor(d.color);
    ctx.canvas.SetPenWidth(d.width);
  }
  Machine& m = ctx.m;
  const ArcResult& r = arc.result;
  m.ProbeX = r.probeX;
  m.ProbeY = r.probeY;
  m.IdealX = r.idealX;
  m.IdealY = r.idealY;
  m.AccZ = r.accZ;
  m.ArcDecision = r.decision;
  m.PenX = r.penX;
  m.PenY = r.penY;
  m.PenZ = r.penZ;
  m.ArcStartFound = r.startFound;
  m.ArcStopFound = r.stopFound;
}

// Walks the arc, keeping the walk for the overlay or drawing a kept one instead.
void WalkOrReplay(StepContext& ctx, int32_t stepCountdown, int32_t matchTolerance) {
  ArcMemory& memory = ctx.drawing.arcs;
  if (memory.Mode() == ArcMemoryMode::kOff || memory.Mode() == ArcMemoryMode::kHold) {
    WalkArc(ctx, stepCountdown, matchTolerance);
    return;
  }
  // Taken before the walk, which overwrites the probe, pen and AccZ that identify the arc.
  const ArcInputs inputs = InputsOf(ctx, stepCountdown, matchTolerance);
  if (memory.Mode() == ArcMemoryMode::kReplay) {
    if (const ArcMemory::Kept* kept = memory.NextArc(inputs)) {
      Replay(ctx, *kept);
    } else {
      WalkArc(ctx, stepCountdown, matchTolerance);
    }
    return;
  }
  memory.BeginArc(inputs);
  WalkArc(ctx, stepCountdown, matchTolerance);
  memory.EndArc(ResultOf(ctx.m));
}

void ReportArcEnd(StepContext& ctx) {
  Machine& m = ctx.m;
  ShowPosition(ctx);
  // An unmet start gives both marks, because the end is tested only once the start has been met.
  if (!m.ArcStartFound) {
    ctx.log.Text("Start not found!");
    ctx.host.AppendArcStatus("A-");
  }
  if (!m.ArcStopFound) {
    ctx.log.Text("Stop not found!");
    ctx.host.AppendArcStatus("E-");
  }
  ctx.log.Position("PenPos:", m.PenX, m.PenY, m.PenZ);
}

}  // namespace

void DrawArc(StepContext& ctx, int32_t endZ) {
  if (ctx.substitute != nullptr) {
    ctx.substitute->DrawArc(endZ);
    return;
  }
  Machine& m = ctx.m;
  if (m.Simulating && ctx.extents != nullptr) ctx.extents->Add(m.PenX, m.PenY, m.PenZ);
  if (m.Simulating) {
    ctx.log.Circle(m.ArcStartX, m.ArcStartY, m.TargetX, m.TargetY, m.ArcRadius, m.OffsetRadius,
                   m.CenterX, m.CenterY);
  }
  m.ProbeX = Add32(m.CenterX, m.ArcRadius);
  m.ProbeY = m.CenterY;
  m.DeltaZ = Sub32(m.PenZ, endZ);
  m.DirFlagZ = kZMinus;
  if (m.DeltaZ < 0) {
    m.DeltaZ = Neg32(m.DeltaZ);
    m.DirFlagZ = kZPlus;
  }
  // Starting at half centres the Z steps: with MaxDelta 100 and DeltaZ 10 they fall on pen steps
  // 5, 15 and so on to 95.
  m.AccZ = m.MaxDelta >> 1;
  // A quarter of MaxDelta: for 100 it is 25, and the end is first tested at pen step 26.
  int32_t stepCountdown = m.AccZ / 2;
  if (stepCountdown < 2) stepCountdown = 2;
  int32_t matchTolerance = Div32(Div32(m.CutterRadius, m.UnitFactor), 3);
  if (matchTolerance < 2) matchTolerance = 3;
  // Cleared even if the radius check skips the walk, so that the arc is then reported as unmet.
  m.ArcStartFound = false;
  m.ArcStopFound = false;
  if (Abs64(m.ArcRadius) <= kMaxWalkedRadius) WalkOrReplay(ctx, stepCountdown, matchTolerance);

  if (m.Simulating) ReportArcEnd(ctx);
  if (m.PenX != m.TargetX || m.PenY != m.TargetY) {
    if (m.Simulating) ctx.log.Text("Insert Line after Circle");
    // Suppresses MoveLine's own pause, leaving one pause for the whole arc.
    m.NoPause = true;
    MoveLine(ctx, m.TargetX, m.TargetY, m.PenZ);
    m.NoPause = false;
  }
  if (m.Simulating) EndOfMovePause(ctx);
}

}  // namespace rodida

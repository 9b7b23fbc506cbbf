#include "motion/arc_stepper.h"

#include <bit>
#include <vector>

#include "core/numeric.h"
#include "log/sim_log.h"
#include "motion/line_stepper.h"
#include "motion/step_pen.h"

namespace rodida {

namespace {

int32_t Wrapped(int64_t v) {
  return Wrap32(v);
}

// The walk of one DrawArc call. The probe, the ideal point and the decision are kept here
// while the walk runs (written back to the machine when it ends), so that the loop keeps them
// in registers; the decisions are taken as selects, not branches.
class ArcWalk {
 public:
  ArcWalk(Context& ctx, int32_t stepCountdown, int32_t matchTolerance)
      : ctx_(ctx),
        m_(ctx.m),
        stepCountdown_(stepCountdown),
        matchTolerance_(matchTolerance),
        probeX_(ctx.m.CenterX),
        probeY_(ctx.m.CenterY),
        accX_(ctx.m.AccX),
        accY_(ctx.m.AccY),
        decision_(ctx.m.ArcDecision),
        startFound_(ctx.m.ArcStartFound),
        stopFound_(ctx.m.ArcStopFound) {}

  // Quadrant walk starting with the ideal point on the X axis: its first octant steps Y in
  // every step, its second X.
  void WalkQuadrantV(uint8_t xFlag, uint8_t yFlag) {
    if (stopFound_ || m_.StopRequested) return;
    accY_ = 0;
    accX_ = m_.ArcRadius;
    decision_ = Wrapped(3 - 2 * int64_t{m_.ArcRadius});
    const uint8_t both = xFlag | yFlag;
    uint8_t p = yFlag;
    do {
      if (ArcStep(p)) return;
      NextDecisionV();
      accY_ = Add32(accY_, 1);
      const bool below = decision_ < 0;
      accX_ = Sub32(accX_, below ? 0 : 1);
      p = below ? yFlag : both;
    } while (accY_ <= accX_);
    OctantSwitch();
    accY_ = Add32(accY_, 1);
    if (ArcStep(0)) return;
    do {
      accX_ = Sub32(accX_, 1);
      NextDecisionU();
      const bool below = decision_ < 0;
      accY_ = Add32(accY_, below ? 0 : 1);
      p = below ? xFlag : both;
      if (ArcStep(p)) return;
    } while (accX_ >= 0);
  }

  // Quadrant walk starting with the ideal point on the Y axis: X and Y exchange roles.
  void WalkQuadrantU(uint8_t xFlag, uint8_t yFlag) {
    if (stopFound_ || m_.StopRequested) return;
    accX_ = 0;
    accY_ = m_.ArcRadius;
    decision_ = Wrapped(3 - 2 * int64_t{m_.ArcRadius});
    const uint8_t both = xFlag | yFlag;
    uint8_t p = xFlag;
    do {
      if (ArcStep(p)) return;
      NextDecisionU();
      accX_ = Add32(accX_, 1);
      const bool below = decision_ < 0;
      accY_ = Sub32(accY_, below ? 0 : 1);
      p = below ? xFlag : both;
    } while (accX_ <= accY_);
    OctantSwitch();
    accX_ = Add32(accX_, 1);
    if (ArcStep(0)) return;
    do {
      accY_ = Sub32(accY_, 1);
      NextDecisionV();
      const bool below = decision_ < 0;
      accX_ = Add32(accX_, below ? 0 : 1);
      p = below ? yFlag : both;
      if (ArcStep(p)) return;
    } while (accY_ >= 0);
  }

  // Hands the walk's state back to the machine.
  void Finish() {
    m_.CenterX = probeX_;
    m_.CenterY = probeY_;
    m_.AccX = accX_;
    m_.AccY = accY_;
    m_.ArcDecision = decision_;
    m_.ArcStartFound = startFound_;
    m_.ArcStopFound = stopFound_;
  }

 private:
  // The same expression in both walks, not mirrored.
  void OctantSwitch() {
    decision_ = Wrapped(2 * (int64_t{m_.ArcRadius} + 2 * int64_t{accY_} - 2 * int64_t{accX_}) + 7);
  }

  void NextDecisionV() {
    const int64_t d = decision_;
    decision_ = Wrapped(d + (d < 0 ? 4 * int64_t{accY_} + 6 : 4 * (int64_t{accY_} - accX_) + 10));
  }

  void NextDecisionU() {
    const int64_t d = decision_;
    decision_ = Wrapped(d + (d < 0 ? 4 * int64_t{accX_} + 6 : 4 * (int64_t{accX_} - accY_) + 10));
  }

  // The probe meets a point on its column closer than the tolerance in Y, or on its row.
  bool Meets(int32_t x, int32_t y) const {
    const int64_t dx = int64_t{probeX_} - x;
    const int64_t dy = int64_t{probeY_} - y;
    return (dx == 0 && (dy < 0 ? -dy : dy) < matchTolerance_) ||
           (dy == 0 && (dx < 0 ? -dx : dx) < matchTolerance_);
  }

  // One probe step, copied by the pen once the start has been met. True: the walk must end.
  bool ArcStep(uint8_t flags) {
    if (!startFound_) startFound_ = Meets(m_.ArcStartX, m_.ArcStartY);
    probeX_ = Add32(probeX_, FlagStep(flags, 0));
    probeY_ = Add32(probeY_, FlagStep(flags, 2));
    if (startFound_) {
      if (m_.DeltaZ != 0) HelicalFeed(flags);
      StepPen(ctx_, flags);
      stepCountdown_ = Sub32(stepCountdown_, 1);
      if (stepCountdown_ < 0) stopFound_ = Meets(m_.TargetX, m_.TargetY);
    }
    return stopFound_ || m_.StopRequested;
  }

  void HelicalFeed(uint8_t& flags) {
    m_.AccZ = Add32(m_.AccZ, m_.DeltaZ);
    if (Sub32(m_.AccZ, m_.MaxDelta) < 0) return;
    m_.AccZ = Sub32(m_.AccZ, m_.MaxDelta);
    flags |= m_.DirFlagZ;
    if (m_.Simulating) ctx_.log.Position("PenPos:", m_.PenX, m_.PenY, m_.PenZ);
  }

  Context& ctx_;
  Machine& m_;
  int32_t stepCountdown_;
  int32_t matchTolerance_;
  int32_t probeX_;
  int32_t probeY_;
  int32_t accX_;
  int32_t accY_;
  int32_t decision_;
  bool startFound_;
  bool stopFound_;
};

void Walk(Context& ctx, int32_t stepCountdown, int32_t matchTolerance) {
  Machine& m = ctx.m;
  ArcWalk walk(ctx, stepCountdown, matchTolerance);
  ForgetQuietSteps(ctx);
  const uint8_t forward = ArcYFlags[static_cast<size_t>(m.ArcDir & 1)];
  const uint8_t backward = ArcYFlags[static_cast<size_t>(1 - (m.ArcDir & 1))];
  for (int turn = 0; turn < 2; ++turn) {
    walk.WalkQuadrantV(kXMinus, forward);
    walk.WalkQuadrantU(kXMinus, backward);
    walk.WalkQuadrantV(kXPlus, backward);
    walk.WalkQuadrantU(kXPlus, forward);
  }
  walk.Finish();
}

ArcInputs InputsOf(const Context& ctx, int32_t stepCountdown, int32_t matchTolerance) {
  const Machine& m = ctx.m;
  return {m.CenterX,
          m.CenterY,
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

ArcResult ResultOf(const Machine& m) {
  return {m.CenterX, m.CenterY, m.AccX, m.AccY,          m.AccZ,        m.ArcDecision,
          m.PenX,    m.PenY,    m.PenZ, m.ArcStartFound, m.ArcStopFound};
}

// Draws a kept arc again: the same canvas calls, and the machine as the walk left it.
void Replay(Context& ctx, const ArcMemory::Kept& arc) {
  const std::vector<ArcDrawing>& drawings = ctx.drawing.arcs.Drawings();
  for (size_t i = arc.first; i < arc.first + arc.count; ++i) {
    const ArcDrawing& d = drawings[i];
    ctx.canvas.LineTo(d.x, d.y);
    ctx.canvas.SetPenColor(d.color);
    ctx.canvas.SetPenWidth(d.width);
  }
  Machine& m = ctx.m;
  const ArcResult& r = arc.result;
  m.CenterX = r.centerX;
  m.CenterY = r.centerY;
  m.AccX = r.accX;
  m.AccY = r.accY;
  m.AccZ = r.accZ;
  m.ArcDecision = r.decision;
  m.PenX = r.penX;
  m.PenY = r.penY;
  m.PenZ = r.penZ;
  m.ArcStartFound = r.startFound;
  m.ArcStopFound = r.stopFound;
  ForgetQuietSteps(ctx);
}

// Walks the arc, keeping the walk for the overlay or drawing a kept one instead.
void WalkOrReplay(Context& ctx, int32_t stepCountdown, int32_t matchTolerance) {
  ArcMemory& memory = ctx.drawing.arcs;
  if (memory.Mode() == ArcMemoryMode::kOff || memory.Mode() == ArcMemoryMode::kHold) {
    Walk(ctx, stepCountdown, matchTolerance);
    return;
  }
  const ArcInputs inputs = InputsOf(ctx, stepCountdown, matchTolerance);
  if (memory.Mode() == ArcMemoryMode::kReplay) {
    if (const ArcMemory::Kept* kept = memory.NextArc(inputs)) {
      Replay(ctx, *kept);
    } else {
      Walk(ctx, stepCountdown, matchTolerance);
    }
    return;
  }
  memory.BeginArc(inputs);
  Walk(ctx, stepCountdown, matchTolerance);
  memory.EndArc(ResultOf(ctx.m));
}

void ReportArcEnd(Context& ctx) {
  Machine& m = ctx.m;
  ShowPosition(ctx);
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

void DrawArc(Context& ctx, int32_t endZ) {
  Machine& m = ctx.m;
  if (m.Simulating) {
    ctx.log.Circle(m.ArcStartX, m.ArcStartY, m.TargetX, m.TargetY, m.ArcRadius, m.OffsetRadius,
                   m.CenterX, m.CenterY);
  }
  m.CenterX = Add32(m.CenterX, m.ArcRadius);
  m.DeltaZ = Sub32(m.PenZ, endZ);
  m.DirFlagZ = kZMinus;
  if (m.DeltaZ < 0) {
    m.DeltaZ = Neg32(m.DeltaZ);
    m.DirFlagZ = kZPlus;
  }
  m.AccZ = m.MaxDelta >> 1;
  int32_t stepCountdown = m.AccZ / 2;
  if (stepCountdown < 2) stepCountdown = 2;
  int32_t matchTolerance = Div32(Div32(m.CutterRadius, m.UnitFactor), 3);
  if (matchTolerance < 2) matchTolerance = 3;
  m.ArcStartFound = false;
  m.ArcStopFound = false;
  if (Abs64(m.ArcRadius) <= kMaxWalkedRadius) WalkOrReplay(ctx, stepCountdown, matchTolerance);

  if (m.Simulating) ReportArcEnd(ctx);
  if (m.PenX != m.TargetX || m.PenY != m.TargetY) {
    m.ArcStartX = m.PenX;
    m.ArcStartY = m.PenY;
    if (m.Simulating) ctx.log.Text("Insert Line after Circle");
    m.NoPause = true;
    MoveLine(ctx, m.TargetX, m.TargetY, m.PenZ);
    m.NoPause = false;
  }
  if (m.Simulating) EndOfMovePause(ctx);
}

}  // namespace rodida

#include "motion/arc_stepper.h"

#include "core/numeric.h"
#include "log/sim_log.h"
#include "motion/line_stepper.h"
#include "motion/step_pen.h"

namespace rodida {

namespace {

int32_t Wrapped(int64_t v) {
  return Wrap32(v);
}

// The walk of one DrawArc call and the two values it owns.
class ArcWalk {
 public:
  ArcWalk(Context& ctx, int32_t stepCountdown, int32_t matchTolerance)
      : ctx_(ctx), m_(ctx.m), stepCountdown_(stepCountdown), matchTolerance_(matchTolerance) {}

  // Quadrant walk starting with the ideal point on the X axis: its first octant steps Y in
  // every step, its second X.
  void WalkQuadrantV(uint8_t xFlag, uint8_t yFlag) {
    if (m_.ArcStopFound || m_.StopRequested) return;
    m_.AccY = 0;
    m_.AccX = m_.ArcRadius;
    m_.ArcDecision = Wrapped(3 - 2 * int64_t{m_.ArcRadius});
    uint8_t p = yFlag;
    do {
      if (ArcStep(p)) return;
      NextDecisionV();
      m_.AccY = Add32(m_.AccY, 1);
      if (m_.ArcDecision < 0) {
        p = yFlag;
      } else {
        m_.AccX = Sub32(m_.AccX, 1);
        p = xFlag | yFlag;
      }
    } while (m_.AccY <= m_.AccX);
    OctantSwitch();
    m_.AccY = Add32(m_.AccY, 1);
    if (ArcStep(0)) return;
    do {
      m_.AccX = Sub32(m_.AccX, 1);
      NextDecisionU();
      if (m_.ArcDecision < 0) {
        p = xFlag;
      } else {
        m_.AccY = Add32(m_.AccY, 1);
        p = xFlag | yFlag;
      }
      if (ArcStep(p)) return;
    } while (m_.AccX >= 0);
  }

  // Quadrant walk starting with the ideal point on the Y axis: X and Y exchange roles.
  void WalkQuadrantU(uint8_t xFlag, uint8_t yFlag) {
    if (m_.ArcStopFound || m_.StopRequested) return;
    m_.AccX = 0;
    m_.AccY = m_.ArcRadius;
    m_.ArcDecision = Wrapped(3 - 2 * int64_t{m_.ArcRadius});
    uint8_t p = xFlag;
    do {
      if (ArcStep(p)) return;
      NextDecisionU();
      m_.AccX = Add32(m_.AccX, 1);
      if (m_.ArcDecision < 0) {
        p = xFlag;
      } else {
        m_.AccY = Sub32(m_.AccY, 1);
        p = xFlag | yFlag;
      }
    } while (m_.AccX <= m_.AccY);
    OctantSwitch();
    m_.AccX = Add32(m_.AccX, 1);
    if (ArcStep(0)) return;
    do {
      m_.AccY = Sub32(m_.AccY, 1);
      NextDecisionV();
      if (m_.ArcDecision < 0) {
        p = yFlag;
      } else {
        m_.AccX = Add32(m_.AccX, 1);
        p = xFlag | yFlag;
      }
      if (ArcStep(p)) return;
    } while (m_.AccY >= 0);
  }

 private:
  // The same expression in both walks, not mirrored.
  void OctantSwitch() {
    m_.ArcDecision =
        Wrapped(2 * (int64_t{m_.ArcRadius} + 2 * int64_t{m_.AccY} - 2 * int64_t{m_.AccX}) + 7);
  }

  void NextDecisionV() {
    const int64_t d = m_.ArcDecision;
    m_.ArcDecision =
        Wrapped(d < 0 ? d + 4 * int64_t{m_.AccY} + 6 : d + 4 * (int64_t{m_.AccY} - m_.AccX) + 10);
  }

  void NextDecisionU() {
    const int64_t d = m_.ArcDecision;
    m_.ArcDecision =
        Wrapped(d < 0 ? d + 4 * int64_t{m_.AccX} + 6 : d + 4 * (int64_t{m_.AccX} - m_.AccY) + 10);
  }

  // The probe meets a point on its column closer than the tolerance in Y, or on its row.
  bool Meets(int32_t x, int32_t y) const {
    const int64_t dx = int64_t{m_.CenterX} - x;
    const int64_t dy = int64_t{m_.CenterY} - y;
    return (dx == 0 && (dy < 0 ? -dy : dy) < matchTolerance_) ||
           (dy == 0 && (dx < 0 ? -dx : dx) < matchTolerance_);
  }

  // One probe step, copied by the pen once the start has been met. True: the walk must end.
  bool ArcStep(uint8_t flags) {
    if (!m_.ArcStartFound) m_.ArcStartFound = Meets(m_.ArcStartX, m_.ArcStartY);
    if (flags & kXPlus) m_.CenterX = Add32(m_.CenterX, 1);
    if (flags & kXMinus) m_.CenterX = Sub32(m_.CenterX, 1);
    if (flags & kYPlus) m_.CenterY = Add32(m_.CenterY, 1);
    if (flags & kYMinus) m_.CenterY = Sub32(m_.CenterY, 1);
    if (m_.ArcStartFound) {
      if (m_.DeltaZ != 0) HelicalFeed(flags);
      StepPen(ctx_, flags);
      stepCountdown_ = Sub32(stepCountdown_, 1);
      if (stepCountdown_ < 0) m_.ArcStopFound = Meets(m_.TargetX, m_.TargetY);
    }
    return m_.ArcStopFound || m_.StopRequested;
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
  if (Abs64(m.ArcRadius) <= kMaxWalkedRadius) Walk(ctx, stepCountdown, matchTolerance);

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

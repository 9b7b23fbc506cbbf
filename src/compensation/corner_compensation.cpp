#include "compensation/corner_compensation.h"

#include <cmath>
#include <iterator>
#include <string_view>

#include "compensation/arc_compensation.h"
#include "core/angle.h"
#include "core/numeric.h"
#include "core/trig.h"
#include "log/sim_log.h"
#include "motion/arc_stepper.h"
#include "motion/line_stepper.h"

namespace rodida {

namespace {

// The offset point of the corner Data[2] for a move of direction (sin, cos).
Point CornerOffset(const Machine& m, float sine, float cosine) {
  const TBlock& corner = m.Data[2];
  return {Add32(corner.X, Wrap32(Round(static_cast<Ext>(m.OffsetRadius) * sine))),
          Sub32(corner.Y, Wrap32(Round(static_cast<Ext>(m.OffsetRadius) * cosine)))};
}

void OutsideCorner(StepContext& ctx) {
  Machine& m = ctx.m;
  const TBlock& corner = m.Data[2];
  if (m.Simulating) ctx.log.Text("Circle outside ");
  m.ArcDir = m.CompSide < 0 ? 1 : 0;
  m.ArcRadius = m.CutterRadius;
  const Point in = CornerOffset(m, m.SinA, m.CosA);
  MoveLine(ctx, in.X, in.Y, corner.Z);
  m.ArcStartX = in.X;
  m.ArcStartY = in.Y;
  m.CenterX = corner.X;
  m.CenterY = corner.Y;
  const float nextAngle = m.Data[3].Angle;
  const Point out = CornerOffset(m, FastSin(nextAngle), FastCos(nextAngle));
  m.TargetX = out.X;
  m.TargetY = out.Y;
  if (m.Simulating) ctx.log.TextWithoutEnd("Insert ");
  m.MaxDelta = m.CutterRadius / 10;
  DrawArc(ctx, corner.Z);
  Consume(m.Data[2]);
}

// Mode 2: a move and the corner at its end.
void CornerMove(StepContext& ctx) {
  Machine& m = ctx.m;
  const TBlock& corner = m.Data[2];
  m.SinA = FastSin(corner.Angle);
  m.CosA = FastCos(corner.Angle);
  m.HalfTan = RoundTan(Single((static_cast<Ext>(m.Data[3].Angle) - corner.Angle) / 2));
  const bool outside = corner.Z == m.Data[3].Z &&
                       ((m.CompSide < 0 && m.HalfTan < 0) || (m.CompSide > 0 && m.HalfTan > 0));
  if (outside) {
    OutsideCorner(ctx);
    return;
  }
  Point target;
  if (std::fabs(m.HalfTan) >= kReversalHalfTan) {
    target = CornerOffset(m, m.SinA, m.CosA);
  } else {
    const Ext halfTan = m.HalfTan;
    target = {Add32(corner.X, Wrap32(Round((m.CosA * halfTan + m.SinA) * m.OffsetRadius))),
              Add32(corner.Y, Wrap32(Round((m.SinA * halfTan - m.CosA) * m.OffsetRadius)))};
  }
  MoveLine(ctx, target.X, target.Y, corner.Z);
  Consume(m.Data[2]);
}

// Mode 3: a move that changes Z; one that does not is a corner like mode 2.
void ZMove(StepContext& ctx) {
  Machine& m = ctx.m;
  const TBlock& block = m.Data[2];
  if (block.Z == m.PenZ) {
    if (m.Simulating) ctx.log.Text("Corner:2");
    CornerMove(ctx);
    return;
  }
  if (m.CompSide != 0) {
    MoveLine(ctx, m.PenX, m.PenY, block.Z);
  } else {
    MoveLine(ctx, block.X, block.Y, block.Z);
  }
  Consume(m.Data[2]);
}

// Mode 5: a move followed by an arc; the driver marks the blocks consumed.
void MoveIntoArc(StepContext& ctx) {
  Machine& m = ctx.m;
  const TBlock& previous = m.Data[1];
  const TBlock& corner = m.Data[2];
  const int nextNumber = Number(m.Data[3]);
  const ArcOffsets arc = ArcGeometry(ctx, 1);
  const int32_t programmed = arc.programmedRadius;
  m.CenterX = Add32(corner.X, Wrap32(Round(arc.ArcI)));
  m.CenterY = Add32(corner.Y, Wrap32(Round(arc.ArcJ)));
  m.AngleA = SingleAngle(static_cast<Ext>(-arc.ArcJ), static_cast<Ext>(-arc.ArcI));
  const int32_t side = Mul32(m.CompSide, m.CutterRadius);
  m.ArcRadius = (nextNumber & 1) != 0 ? Add32(programmed, side) : Sub32(programmed, side);
  m.OffsetRadius = m.CutterRadius;

  const Point p = OffsetPoint(ctx, corner.X, corner.Y, int64_t{corner.X} - previous.X,
                              int64_t{corner.Y} - previous.Y);
  float t = 0.0f;
  LineCircleParam(ctx, t, p.X, p.Y, corner.X, corner.Y, previous.X, previous.Y, m.ArcRadius);
  // The move ends where its offset line meets the arc's offset circle.
  m.ArcStartX = Add32(p.X, Wrap32(Round((int64_t{previous.X} - corner.X) * static_cast<Ext>(t))));
  m.ArcStartY = Add32(p.Y, Wrap32(Round((int64_t{previous.Y} - corner.Y) * static_cast<Ext>(t))));
  MoveLine(ctx, m.ArcStartX, m.ArcStartY, corner.Z);

  const Ext cosA = std::cos(static_cast<Ext>(m.AngleA));
  const Ext sinA = std::sin(static_cast<Ext>(m.AngleA));
  m.TargetX = Sub32(corner.X, Wrap32(Round(cosA * m.CutterRadius)));
  m.TargetY = Sub32(corner.Y, Wrap32(Round(sinA * m.CutterRadius)));
  const float dist = Single(
      std::sqrt(SquareSum(int64_t{m.ArcStartX} - corner.X, int64_t{m.ArcStartY} - corner.Y)));
  const bool closeToCorner = static_cast<Ext>(m.CutterRadius) - dist < 2;
  const bool onNextCircle = m.TargetX == Add32(m.CenterX, Wrap32(Round(cosA * m.ArcRadius))) &&
                            m.TargetY == Add32(m.CenterY, Wrap32(Round(sinA * m.ArcRadius)));
  const bool gapLeft = m.TargetX != m.ArcStartX || m.TargetY != m.ArcStartY;
  if (!closeToCorner || !onNextCircle || !gapLeft) return;

  if (m.Simulating) ctx.log.Text("Corner:2");
  m.ArcDir = nextNumber & 1;
  m.CenterX = corner.X;
  m.CenterY = corner.Y;
  m.ArcRadius = m.CutterRadius;
  m.MaxDelta = m.CutterRadius / 10;
  DrawArc(ctx, corner.Z);
}

// Mode 1: the block held back in Data[1], now that the two blocks after it are known.
void HeldBack(StepContext& ctx) {
  Machine& m = ctx.m;
  const TBlock& held = m.Data[1];
  const TBlock& after = m.Data[3];
  const int number = Number(after);
  if (number == 1) {
    const Point target = OffsetPoint(ctx, m.Data[2].X, m.Data[2].Y, int64_t{after.X} - held.X,
                                     int64_t{after.Y} - held.Y);
    MoveLine(ctx, target.X, target.Y, held.Z);
  } else if (number == 2 || number == 3) {
    const ArcOffsets arc = ArcGeometry(ctx, 1);
    m.AngleA = SingleAngle(static_cast<Ext>(-arc.ArcJ), static_cast<Ext>(-arc.ArcI));
    const int32_t s = number == 3 ? m.OffsetRadius : Neg32(m.OffsetRadius);
    MoveLine(ctx, Add32(held.X, Wrap32(Round(static_cast<Ext>(FastCos(m.AngleA)) * s))),
             Add32(held.Y, Wrap32(Round(static_cast<Ext>(FastSin(m.AngleA)) * s))), held.Z);
  }
  Consume(m.Data[1]);
}

// The log line of a corner's mode, "Corner:" and its number, from a table of constant lines: a
// straight move logs one, and a line put together on the stack (a word stored, then its last
// byte) is read back by the log before the processor can pass the two stores on.
void LogCornerMode(StepContext& ctx, CornerMode mode) {
  static constexpr std::string_view kLines[] = {"Corner:0", "Corner:1", "Corner:2",
                                                "Corner:3", "Corner:4", "Corner:5"};
  static_assert(static_cast<size_t>(CornerMode::kIntoArc) < std::size(kLines));
  ctx.log.Text(kLines[static_cast<size_t>(mode)]);
}

}  // namespace

void CompensateCorner(StepContext& ctx, CornerMode mode) {
  Machine& m = ctx.m;
  if (m.Simulating) LogCornerMode(ctx, mode);
  m.OffsetRadius = Mul32(m.CompSide, m.CutterRadius);
  switch (mode) {
    case CornerMode::kHeldBack:
      HeldBack(ctx);
      break;
    case CornerMode::kCorner:
      CornerMove(ctx);
      break;
    case CornerMode::kZMove:
      ZMove(ctx);
      break;
    case CornerMode::kIntoArc:
      MoveIntoArc(ctx);
      break;
  }
}

}  // namespace rodida

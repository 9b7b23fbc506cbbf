/*
 * Draws a G2 or G3 block at the cutter's offset, choosing its end so that it runs into the path of
 * the block after it. CompensateArc first derives the signed OffsetRadius, then the arc's centre
 * and angles, then the joining point, and finally draws; a corner arc may follow. The helpers pass
 * their results through shared fields of Machine (CenterX, ArcRadius, AngleA, AngleB,
 * CurrentLine), so the order of these steps matters. Where no joining point can be computed, the
 * arc ends on the ray through its programmed end.
 */
#include "compensation/arc_compensation.h"

#include <cmath>

#include "core/angle.h"
#include "core/numeric.h"
#include "core/trig.h"
#include "log/sim_log.h"
#include "motion/arc_stepper.h"
#include "reader/block_decoder.h"
#include "reader/line_source.h"
#include "reader/words.h"

namespace rodida {

namespace {

constexpr float kFullTurn = 6.2831855f;

// The point of the offset circle on the ray from the centre at angle AngleB.
Point RadialEndPoint(const Machine& m) {
  return {Add32(m.CenterX, Wrap32(Round(std::cos(static_cast<Ext>(m.AngleB)) * m.ArcRadius))),
          Add32(m.CenterY, Wrap32(Round(std::sin(static_cast<Ext>(m.AngleB)) * m.ArcRadius)))};
}

// The next arc's centre offsets, read from its line (cases where the next block is an arc).
struct NextArc {
  // Offsets from the next arc's start, which is the current block's end, to its centre. They stay
  // 0 unless the next block is an arc of the same G number.
  float I2 = 0.0f;
  float J2 = 0.0f;
  float R2 = 0.0f;
};

NextArc ReadNextArc(const Machine& m) {
  NextArc next;
  next.J2 = WordValue(m.CurrentLine, 'J', m.UnitFactor);
  next.I2 = WordValue(m.CurrentLine, 'I', m.UnitFactor);
  next.R2 = static_cast<float>(Round(std::sqrt(SquareSum(next.I2, next.J2))));
  return next;
}

// Case of two arcs with the offset path outside both: the intersection of the offset circles.
Point OffsetCirclesMeet(const Machine& m, const NextArc& next) {
  const TBlock& current = m.Data[2];
  // The next arc starts at the current end point, so (dx, dy) runs from this centre to the next
  // one.
  const float dx = Single(next.I2 + static_cast<Ext>(current.X) - m.CenterX);
  const float dy = Single(next.J2 + static_cast<Ext>(current.Y) - m.CenterY);
  const float phi = SingleAngle(static_cast<Ext>(dy), static_cast<Ext>(dx));
  const Ext a = m.ArcRadius;
  const Ext b = static_cast<Ext>(m.OffsetRadius) + next.R2;
  const Ext d = std::sqrt(SquareSum(dx, dy));
  // Law of cosines for the angle at this centre between the line of centres and the crossing
  // point: with a = 500, b = 500 and d = 600 it gives 360000 / 600000 = 0.6, so beta is about
  // 0.927.
  const Ext argument = (a * a + SquareSum(dx, dy) - b * b) / (2 * a * d);
  // Coinciding centres or an offset radius of 0 leave no intersection to find.
  if (!std::isfinite(argument)) return RadialEndPoint(m);
  const float beta = Single(ArcCos(argument));
  // The circles cross on both sides of the line of centres; CompSide decides which crossing is
  // taken.
  const Ext theta = m.CompSide < 0 ? static_cast<Ext>(phi) + beta : static_cast<Ext>(phi) - beta;
  return {Add32(m.CenterX, Wrap32(Round(std::cos(theta) * a))),
          Add32(m.CenterY, Wrap32(Round(std::sin(theta) * a)))};
}

// Case of a next move in X or Y: where the next move's offset line meets this offset circle.
Point NextLineMeets(StepContext& ctx) {
  const Machine& m = ctx.m;
  const TBlock& current = m.Data[2];
  const TBlock& next = m.Data[3];
  const int64_t dx = int64_t{next.X} - current.X;
  const int64_t dy = int64_t{next.Y} - current.Y;
  const Point p = OffsetPoint(ctx, current.X, current.Y, dx, dy);
  float t = 0.0f;
  LineCircleParam(ctx, t, p.X, p.Y, current.X, current.Y, next.X, next.Y, m.ArcRadius);
  // A t of 0 means either no intersection or one at p itself; both end on the radial point.
  if (t == 0.0f) return RadialEndPoint(m);
  return {Add32(p.X, Wrap32(Round(dx * static_cast<Ext>(t)))),
          Add32(p.Y, Wrap32(Round(dy * static_cast<Ext>(t))))};
}

// Where the offset arc ends so that it joins the next block's offset path.
Point ArcEndPoint(StepContext& ctx, NextArc& nextArc) {
  Machine& m = ctx.m;
  const TBlock& current = m.Data[2];
  const TBlock& next = m.Data[3];
  // Without compensation the programmed point is returned as it is, so no rounding through AngleB
  // can shift it.
  if (m.CompSide == 0) return {current.X, current.Y};
  if (IsArc(next)) {
    // ReadNextArc takes its words from CurrentLine, so the next block's line must be loaded first.
    ReloadLine(ctx, 1);
    if (Number(next) != Number(current)) return RadialEndPoint(m);
    nextArc = ReadNextArc(m);
    if (m.OffsetRadius < 0) return RadialEndPoint(m);
    return OffsetCirclesMeet(m, nextArc);
  }
  if (next.X == current.X && next.Y == current.Y) return RadialEndPoint(m);
  return NextLineMeets(ctx);
}

// The corner arc around the programmed end point, where the offset arc ended at the cutter
// radius from it and the next offset path starts elsewhere.
void CornerArc(StepContext& ctx, const NextArc& nextArc) {
  Machine& m = ctx.m;
  const TBlock& current = m.Data[2];
  const TBlock& next = m.Data[3];
  m.ArcStartX = m.TargetX;
  m.ArcStartY = m.TargetY;
  // G2 gives 0 and G3 gives 1, the reverse of the ArcTurn values used for the contour arc.
  m.ArcDir = Number(current) & 1;
  const float gap = Single(
      std::sqrt(SquareSum(int64_t{m.ArcStartX} - current.X, int64_t{m.ArcStartY} - current.Y)) -
      m.CutterRadius);
  // A radial end lies one cutter radius from the corner, give or take rounding, and passes. An end
  // moved to an intersection further off, say 340 for a radius of 300, already joins the next path
  // and needs no corner arc.
  if (std::fabs(gap) > 1) return;
  Point target;
  if (IsArc(next)) {
    if (Number(next) != Number(current)) return;
    // The angle from the next arc's centre to the corner. Both arcs turn the same way here, so the
    // same signed OffsetRadius leads to the start of the next offset arc.
    m.AngleA = RoundArcTan2(-nextArc.J2, -nextArc.I2);
    target = {
        Add32(current.X, Wrap32(Round(std::cos(static_cast<Ext>(m.AngleA)) * m.OffsetRadius))),
        Add32(current.Y, Wrap32(Round(std::sin(static_cast<Ext>(m.AngleA)) * m.OffsetRadius)))};
  } else {
    if (next.X == current.X && next.Y == current.Y) return;
    target = OffsetPoint(ctx, current.X, current.Y, int64_t{next.X} - current.X,
                         int64_t{next.Y} - current.Y);
  }
  m.TargetX = target.X;
  m.TargetY = target.Y;
  m.CenterX = current.X;
  m.CenterY = current.Y;
  m.ArcRadius = m.CutterRadius;
  m.MaxDelta = m.CutterRadius / 10;
  if (m.ArcStartX == m.TargetX && m.ArcStartY == m.TargetY) return;
  DrawArc(ctx, current.Z);
}

}  // namespace

Point OffsetPoint(const StepContext& ctx, int32_t qx, int32_t qy, int64_t dx, int64_t dy) {
  const Machine& m = ctx.m;
  const int32_t side = Mul32(m.CompSide, m.CutterRadius);
  if (dx == 0 && dy == 0) {
    const Ext a = m.Data[2].Angle;
    return {Add32(qx, Wrap32(Round(std::sin(a) * side))),
            Sub32(qy, Wrap32(Round(std::cos(a) * side)))};
  }
  // (dy, -dx) is the direction turned to its right, and the sign of side flips it: for (100, 0),
  // CompSide -1 and a radius of 5, k is -0.05 and the point lies at qy + 5, on the left.
  const float k = Single(side / std::sqrt(SquareSum(dx, dy)));
  return {Add32(qx, Wrap32(Round(dy * static_cast<Ext>(k)))),
          Sub32(qy, Wrap32(Round(dx * static_cast<Ext>(k))))};
}

ArcOffsets ArcGeometry(StepContext& ctx, int k) {
  Machine& m = ctx.m;
  ReloadLine(ctx, k);
  const int32_t r = WordInt(m.CurrentLine, 'R', m.UnitFactor);
  ArcOffsets arc;
  if (r == 0) {
    arc.ArcJ = WordValue(m.CurrentLine, 'J', m.UnitFactor);
    arc.ArcI = WordValue(m.CurrentLine, 'I', m.UnitFactor);
    arc.programmedRadius = Wrap32(Round(std::sqrt(SquareSum(arc.ArcI, arc.ArcJ))));
    // OffsetRadius must already be set by the caller, in this form and in the radius form below.
    m.ArcRadius = Add32(arc.programmedRadius, m.OffsetRadius);
    return arc;
  }
  m.ArcRadius = Add32(r, m.OffsetRadius);
  const TBlock& from = m.Data[k == 2 ? 1 : 2];
  const TBlock& to = m.Data[k == 2 ? 2 : 3];
  const int64_t dx = int64_t{to.X} - from.X;
  const int64_t dy = int64_t{to.Y} - from.Y;
  m.AngleA = SingleAngle(static_cast<Ext>(dy), static_cast<Ext>(dx));
  // The angle between the chord and the radius to the centre. A chord of 600 along +X with R 500
  // gives arccos(0.6), which puts the centre at (300, 400) from the start.
  m.AngleB = Single(ArcCos(std::sqrt(SquareSum(dx, dy)) / (2 * int64_t{r})));
  const float angle = Single(static_cast<Ext>(m.AngleA) + m.AngleB);
  arc.ArcI = Single(static_cast<Ext>(FastCos(angle)) * r);
  arc.ArcJ = Single(static_cast<Ext>(FastSin(angle)) * r);
  arc.programmedRadius = r;
  return arc;
}

// The numerators and L2 are integers, formed exactly: a numerator of 0 is +0 whatever the
// signs of its factors, so a touching line logs a parameter of 0.0000, never -0.0000.
int LineCircleParam(StepContext& ctx, float& t, int32_t px, int32_t py, int32_t fromX,
                    int32_t fromY, int32_t toX, int32_t toY, int32_t radius) {
  const Machine& m = ctx.m;
  t = 0.0f;
  // Differences of 32-bit coordinates take 33 bits, so their squares would overflow 64 bits.
  const Int128 ex = Int128{fromX} - toX;
  const Int128 ey = Int128{fromY} - toY;
  const Int128 ux = Int128{px} - m.CenterX;
  const Int128 uy = Int128{py} - m.CenterY;
  int result = 0;
  float t1 = 0.0f;
  float t2 = 0.0f;
  // A direction of length 0 (From = To) has no intersection.
  if (ex != 0 || ey != 0) {
    const float l2 = static_cast<float>(ex * ex + ey * ey);
    // Solves t * t - 2 * p * t + q = 0. With the centre at 0, px = 3, a direction of +10 in X and
    // radius 5, p is -0.3, q is -0.16 and the roots are -0.8 and 0.2; 0.2 is nearer and leads to X
    // = 5.
    const float p = Single(static_cast<Ext>(ux * ex + uy * ey) / l2);
    const float q = Single(static_cast<Ext>(ux * ux + uy * uy - Int128{radius} * radius) / l2);
    const float d = Single(static_cast<Ext>(p) * p - q);
    if (d >= 0) {
      const float s = Single(std::sqrt(static_cast<Ext>(d)));
      t1 = Single(static_cast<Ext>(p) - s);
      t2 = Single(static_cast<Ext>(p) + s);
      // Equal magnitudes mean a touching line, whose roots coincide, or roots either side of 0; in
      // that case q is negative and the positive root t2 is taken.
      if (std::fabs(t1) == std::fabs(t2)) {
        result = 1;
        t = q >= 0 ? t1 : t2;
      } else {
        result = 2;
        t = std::fabs(t1) < std::fabs(t2) ? t1 : t2;
      }
    }
  }
  if (m.Simulating) ctx.log.Params(result, t, t1, t2);
  return result;
}

void CompensateArc(StepContext& ctx, ArcTurn turn) {
  Machine& m = ctx.m;
  if (m.Simulating) ctx.log.Text("Circle");
  m.ArcDir = static_cast<int32_t>(turn);
  m.OffsetRadius = Mul32(m.CompSide, m.CutterRadius);
  // A positive value widens the arc. With CompSide -1 and a cutter radius of 300, a programmed
  // radius of 1000 becomes 1300 for G2 and 700 for G3.
  if (m.ArcDir != 0) m.OffsetRadius = Neg32(m.OffsetRadius);
  const ArcOffsets arc = ArcGeometry(ctx, 2);
  const TBlock& start = m.Data[1];
  const TBlock& current = m.Data[2];
  m.CenterX = Add32(start.X, Wrap32(Round(arc.ArcI)));
  m.CenterY = Add32(start.Y, Wrap32(Round(arc.ArcJ)));
  // From here AngleA and AngleB are the directions from the centre to the programmed start and
  // end, replacing what the radius form left in them. ArcEndPoint relies on AngleB and the centre.
  m.AngleA = RoundArcTan2(-arc.ArcJ, -arc.ArcI);
  m.AngleB = RoundArcTan2(static_cast<float>(int64_t{current.Y} - m.CenterY),
                          static_cast<float>(int64_t{current.X} - m.CenterX));
  // The arc starts where the previous offset path left the pen, not at a point computed anew.
  m.ArcStartX = m.PenX;
  m.ArcStartY = m.PenY;

  NextArc nextArc;
  const Point end = ArcEndPoint(ctx, nextArc);
  m.TargetX = end.X;
  m.TargetY = end.Y;

  // AngleA now becomes the angle swept. Equal directions count as a full circle, which keeps
  // MaxDelta from becoming 0 for a closed arc.
  m.AngleA =
      m.AngleA != m.AngleB ? Single(std::fabs(static_cast<Ext>(m.AngleA) - m.AngleB)) : kFullTurn;
  m.MaxDelta = Wrap32(Round(static_cast<Ext>(m.ArcRadius) * m.AngleA * 0.9L));
  DrawArc(ctx, current.Z);
  Consume(m.Data[2]);
  // Must follow DrawArc, because it overwrites the centre, radius and target of the contour arc.
  if (m.CompSide != 0) CornerArc(ctx, nextArc);
}

}  // namespace rodida

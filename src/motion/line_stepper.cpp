#include "motion/line_stepper.h"

#include "core/numeric.h"
#include "log/sim_log.h"
#include "motion/step_pen.h"

namespace rodida {

namespace {

// The distance to go on one axis and the flag of its direction (the minus flag for none).
void AxisDistance(int32_t pen, int32_t target, uint8_t plusFlag, uint8_t minusFlag, int32_t& delta,
                  uint8_t& flag) {
  delta = Sub32(pen, target);
  flag = minusFlag;
  if (delta < 0) {
    flag = plusFlag;
    delta = Sub32(target, pen);
  }
}

void StepLoop(Context& ctx) {
  Machine& m = ctx.m;
  ForgetQuietSteps(ctx);
  for (;;) {
    if (m.StopRequested) return;
    m.StepsLeft = Sub32(m.StepsLeft, 1);
    if (m.StepsLeft < 0) return;
    m.StepFlags = 0;
    if (AxisDue(m, m.MajorIsX, m.AccX, m.DeltaX)) m.StepFlags |= m.DirFlagX;
    if (AxisDue(m, m.MajorIsY, m.AccY, m.DeltaY)) m.StepFlags |= m.DirFlagY;
    if (AxisDue(m, m.MajorIsZ, m.AccZ, m.DeltaZ)) m.StepFlags |= m.DirFlagZ;
    StepPen(ctx, m.StepFlags);
  }
}

}  // namespace

void FindMajorAxis(Machine& m) {
  m.MajorIsX = m.MajorIsY = m.MajorIsZ = false;
  if (m.DeltaY > m.DeltaX) {
    if (m.DeltaY > m.DeltaZ) {
      m.MajorIsY = true;
    } else {
      m.MajorIsZ = true;
    }
  } else if (m.DeltaZ > m.DeltaX) {
    m.MajorIsZ = true;
  } else {
    m.MajorIsX = true;
  }
  m.MaxDelta = m.MajorIsX ? m.DeltaX : (m.MajorIsY ? m.DeltaY : m.DeltaZ);
}

bool AxisDue(const Machine& m, bool isMajor, int32_t& acc, int32_t delta) {
  if (isMajor) return true;
  acc = Add32(acc, delta);
  if (Sub32(acc, m.MaxDelta) < 0) return false;
  acc = Sub32(acc, m.MaxDelta);
  return true;
}

void MoveLine(Context& ctx, int32_t x, int32_t y, int32_t z) {
  Machine& m = ctx.m;
  if (m.Simulating)
    ctx.log.Position("LineTo:", Sub32(x, m.PenX), Sub32(y, m.PenY), Sub32(z, m.PenZ));
  AxisDistance(m.PenX, x, kXPlus, kXMinus, m.DeltaX, m.DirFlagX);
  AxisDistance(m.PenY, y, kYPlus, kYMinus, m.DeltaY, m.DirFlagY);
  AxisDistance(m.PenZ, z, kZPlus, kZMinus, m.DeltaZ, m.DirFlagZ);
  FindMajorAxis(m);
  m.StepsLeft = m.MaxDelta;
  m.AccX = m.AccY = m.AccZ = m.MaxDelta >> 1;
  // A negative distance is a difference beyond the 32-bit range: as long as any other.
  if ((m.MaxDelta > kMaxSteppedMove || m.MaxDelta < 0) && !m.StopRequested) {
    JumpPen(ctx, x, y, z, static_cast<int64_t>(static_cast<uint32_t>(m.MaxDelta)));
    m.StepsLeft = -1;
  } else {
    StepLoop(ctx);
  }
  if (!m.Simulating) return;
  ShowPosition(ctx);
  ctx.log.Position("PenPos:", m.PenX, m.PenY, m.PenZ);
  if (!m.NoPause) EndOfMovePause(ctx);
}

void EndOfMovePause(Context& ctx) {
  Machine& m = ctx.m;
  bool flushed = false;
  for (;;) {
    if (m.StopRequested) return;
    ctx.host.ProcessMessages();
    if (m.RunMode || m.NextPosRequested) {
      m.NextPosRequested = false;
      return;
    }
    if (!flushed) {
      ctx.log.Flush();
      flushed = true;
    }
    ctx.host.WaitForMessages();
  }
}

}  // namespace rodida

#include "motion/line_stepper.h"

#include "core/numeric.h"
#include "log/sim_log.h"
#include "motion/step_drawing.h"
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

// The step loop of AxisDue and StepPen, with the pen, the accumulators and the quiet box held in
// locals: a quiet step then touches no memory. The machine gets them back before every step
// that is handled in full and at the end.
class LineWalk {
 public:
  explicit LineWalk(Context& ctx) : ctx_(ctx), m_(ctx.m) { Load(); }

  void Run() {
    for (;;) {
      if (m_.StopRequested) break;
      stepsLeft_ = Sub32(stepsLeft_, 1);
      if (stepsLeft_ < 0) break;
      flags_ = static_cast<uint8_t>((AxisDue(m_, m_.MajorIsX, accX_, m_.DeltaX) ? m_.DirFlagX : 0) |
                                    (AxisDue(m_, m_.MajorIsY, accY_, m_.DeltaY) ? m_.DirFlagY : 0) |
                                    (AxisDue(m_, m_.MajorIsZ, accZ_, m_.DeltaZ) ? m_.DirFlagZ : 0));
      penX_ = Add32(penX_, FlagStep(flags_, 0));
      penY_ = Add32(penY_, FlagStep(flags_, 2));
      penZ_ = Add32(penZ_, FlagStep(flags_, 4));
      if (simulating_) ++stepCount_;
      if (Quiet()) continue;
      Store();
      PenArrived(ctx_);
      Load();
    }
    Store();
  }

 private:
  bool Quiet() {
    if (penX_ < box_.xLow || penX_ > box_.xHigh || penY_ < box_.yLow || penY_ > box_.yHigh ||
        penZ_ < box_.zLow || penZ_ > box_.zHigh) {
      return false;
    }
    if (!box_.pumps) return true;
    if (box_.pumpsLeft == 0) return false;
    --box_.pumpsLeft;
    return true;
  }

  void Load() {
    stepsLeft_ = m_.StepsLeft;
    accX_ = m_.AccX;
    accY_ = m_.AccY;
    accZ_ = m_.AccZ;
    flags_ = m_.StepFlags;
    penX_ = m_.PenX;
    penY_ = m_.PenY;
    penZ_ = m_.PenZ;
    simulating_ = m_.Simulating;
    stepCount_ = m_.StepCount;
    box_ = ctx_.drawing.quiet;
  }

  void Store() {
    m_.StepsLeft = stepsLeft_;
    m_.AccX = accX_;
    m_.AccY = accY_;
    m_.AccZ = accZ_;
    m_.StepFlags = flags_;
    m_.PenX = penX_;
    m_.PenY = penY_;
    m_.PenZ = penZ_;
    m_.StepCount = stepCount_;
  }

  Context& ctx_;
  Machine& m_;
  int32_t stepsLeft_, accX_, accY_, accZ_;
  uint8_t flags_;
  int32_t penX_, penY_, penZ_;
  bool simulating_;
  int64_t stepCount_;
  QuietBox box_;
};

void StepLoop(Context& ctx) {
  ForgetQuietSteps(ctx);
  LineWalk(ctx).Run();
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

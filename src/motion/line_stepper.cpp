#include "motion/line_stepper.h"

#include <algorithm>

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

// Where one axis stands after `steps` more steps of the walk: how often it has stepped, whether
// it stepped in the last of them, and its accumulator then. An axis that is not the major one
// steps floor((acc + k * delta) / MaxDelta) times in k steps, as long as 0 <= acc < MaxDelta
// and delta <= MaxDelta, which AxisDue keeps.
struct AxisAfter {
  int64_t count;
  bool lastDue;
  int32_t acc;
};

AxisAfter AxisAfterSteps(bool isMajor, int32_t acc, int32_t delta, int32_t maxDelta,
                         int64_t steps) {
  if (isMajor) return {steps, true, acc};
  if (delta == 0) return {0, false, acc};  // an axis that does not move: no division
  const int64_t sum = acc + steps * delta;
  const int64_t count = sum / maxDelta;
  const int32_t left = static_cast<int32_t>(sum - count * maxDelta);
  // A step that is due leaves less than delta (it gives up MaxDelta from below MaxDelta + delta);
  // one that is not adds delta to what was at least 0.
  return {count, left < delta, left};
}

// The most walk steps after which the axis has stepped at most `room` times, at most `cap`.
int64_t StepsWithin(bool isMajor, int32_t acc, int32_t delta, int32_t maxDelta, int64_t room,
                    int64_t cap) {
  if (isMajor) return room;
  if (delta == 0) return cap;
  // count(k) <= room  <=>  acc + k * delta < (room + 1) * maxDelta; room <= cap < 2^27.
  return std::min(cap, ((room + 1) * maxDelta - acc - 1) / delta);
}

// The step loop of AxisDue, with the pen's registers, the step count and the accumulators held
// in locals. The steps that stay in the quiet box only count, so they are taken together in
// closed form (shortcut 2 of step_drawing.h).
class LineWalk {
 public:
  // extents: where every step is noted, or nullptr.
  LineWalk(StepContext& ctx, PathExtents* extents)
      : ctx_(ctx),
        m_(ctx.m),
        extents_(extents),
        pen_(StartWalk(ctx)),
        stepsLeft_(ctx.m.StepsLeft),
        accX_(ctx.m.AccX),
        accY_(ctx.m.AccY),
        accZ_(ctx.m.AccZ),
        flags_(ctx.m.StepFlags) {}

  void Run() {
    for (;;) {
      if (m_.StopRequested) break;
      if (extents_ == nullptr) SkipQuietSteps();
      stepsLeft_ = Sub32(stepsLeft_, 1);
      if (stepsLeft_ < 0) break;
      flags_ = static_cast<uint8_t>((AxisDue(m_, m_.MajorIsX, accX_, m_.DeltaX) ? m_.DirFlagX : 0) |
                                    (AxisDue(m_, m_.MajorIsY, accY_, m_.DeltaY) ? m_.DirFlagY : 0) |
                                    (AxisDue(m_, m_.MajorIsZ, accZ_, m_.DeltaZ) ? m_.DirFlagZ : 0));
      const int32_t dx = FlagStep(flags_, 0);
      const int32_t dy = FlagStep(flags_, 2);
      const int32_t dz = FlagStep(flags_, 4);
      const bool quiet = pen_.Step(dx, dy, dz);
      if (extents_ != nullptr) extents_->Add(pen_.x, pen_.y, pen_.z);
      if (quiet) continue;
      Store();
      StepInFull(ctx_, pen_, Sub32(pen_.x, dx), Sub32(pen_.y, dy), Sub32(pen_.z, dz));
    }
    Store();
    EndWalk(ctx_, pen_);
  }

 private:
  // The walk's own state, for the machine: with the pen, before every full step (the window
  // may look at it while it handles its messages) and at the end.
  void Store() {
    m_.StepsLeft = stepsLeft_;
    m_.AccX = accX_;
    m_.AccY = accY_;
    m_.AccZ = accZ_;
    m_.StepFlags = flags_;
  }

  // How many of the coming steps would each end in the quiet box (and be allowed by the pump's
  // budget): the axes move one way only, so the box's far side bounds each axis' steps.
  int64_t QuietStepsAhead() const {
    const QuietBox& box = pen_.box;
    if (stepsLeft_ <= 0 || !box.Contains(pen_.x, pen_.y, pen_.z)) return 0;
    int64_t k = box.Allowed(stepsLeft_);
    const int32_t maxDelta = m_.MaxDelta;
    k = StepsWithin(m_.MajorIsX, accX_, m_.DeltaX, maxDelta,
                    std::min(box.RoomX(pen_.x, m_.DirFlagX == kXPlus), k), k);
    k = StepsWithin(m_.MajorIsY, accY_, m_.DeltaY, maxDelta,
                    std::min(box.RoomY(pen_.y, m_.DirFlagY == kYPlus), k), k);
    k = StepsWithin(m_.MajorIsZ, accZ_, m_.DeltaZ, maxDelta,
                    std::min(box.RoomZ(pen_.z, m_.DirFlagZ == kZPlus), k), k);
    return k;
  }

  // Takes the quiet steps ahead at once: where the unit-step loop would stand after them, with
  // the step flags of the last one.
  void SkipQuietSteps() {
    const int64_t k = QuietStepsAhead();
    if (k <= 0) return;
    const int32_t maxDelta = m_.MaxDelta;
    const AxisAfter x = AxisAfterSteps(m_.MajorIsX, accX_, m_.DeltaX, maxDelta, k);
    const AxisAfter y = AxisAfterSteps(m_.MajorIsY, accY_, m_.DeltaY, maxDelta, k);
    const AxisAfter z = AxisAfterSteps(m_.MajorIsZ, accZ_, m_.DeltaZ, maxDelta, k);
    accX_ = x.acc;
    accY_ = y.acc;
    accZ_ = z.acc;
    pen_.x = Moved(pen_.x, m_.DirFlagX == kXPlus, x.count);
    pen_.y = Moved(pen_.y, m_.DirFlagY == kYPlus, y.count);
    pen_.z = Moved(pen_.z, m_.DirFlagZ == kZPlus, z.count);
    flags_ = static_cast<uint8_t>((x.lastDue ? m_.DirFlagX : 0) | (y.lastDue ? m_.DirFlagY : 0) |
                                  (z.lastDue ? m_.DirFlagZ : 0));
    stepsLeft_ = static_cast<int32_t>(stepsLeft_ - k);
    if (pen_.simulating) pen_.stepCount += k;
    pen_.box.Took(k);
  }

  static int32_t Moved(int32_t pen, bool plus, int64_t count) {
    const int32_t by = static_cast<int32_t>(count);  // within the box: no wrap
    return plus ? Add32(pen, by) : Sub32(pen, by);
  }

  StepContext& ctx_;
  Machine& m_;
  PathExtents* const extents_;
  PenRegisters pen_;
  int32_t stepsLeft_, accX_, accY_, accZ_;
  uint8_t flags_;
};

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

namespace {

// Whether the move from the pen to Z z passes Z 0 while it moves in X or Y: then the step where
// it passes is no end of the move and is noted in the walk.
bool ThroughZeroInXY(const Machine& m, int32_t z) {
  return (m.PenZ < 0) != (z < 0) && (m.DeltaX != 0 || m.DeltaY != 0);
}

// Whether the walk from `from` to `to` (up if `plus`) crossed the 32-bit edge, where
// coordinates wrap: it then passed every coordinate of that axis.
bool Wraps(int32_t from, int32_t to, bool plus) {
  // A stepped move is too short to reach the edge from within half the range of it.
  static_assert(kMaxSteppedMove < (1 << 30));
  if (from > -(1 << 30) && from < (1 << 30)) return false;
  const uint32_t steps = plus ? static_cast<uint32_t>(to) - static_cast<uint32_t>(from)
                              : static_cast<uint32_t>(from) - static_cast<uint32_t>(to);
  const int64_t end = plus ? int64_t{from} + steps : int64_t{from} - steps;
  return end != to;
}

// The end of a stepped move from (startX, startY, startZ) that stays on one side of Z 0 or
// moves along Z alone; one that passes Z 0 steps through Z -1. An axis the move wraps on adds
// its whole range.
void NoteMoveEnd(PathExtents& extents, const Machine& m, int32_t startX, int32_t startY,
                 int32_t startZ) {
  const int32_t x = m.PenX, y = m.PenY, z = m.PenZ;
  extents.Add(x, y, z);
  const bool wrapsZ = Wraps(startZ, z, m.DirFlagZ == kZPlus);
  if (Wraps(startX, x, m.DirFlagX == kXPlus)) {
    extents.Add(INT32_MIN, y, z);
    extents.Add(INT32_MAX, y, z);
  }
  if (Wraps(startY, y, m.DirFlagY == kYPlus)) {
    extents.Add(x, INT32_MIN, z);
    extents.Add(x, INT32_MAX, z);
  }
  if (wrapsZ) {
    extents.Add(x, y, INT32_MIN);
    extents.Add(x, y, INT32_MAX);
  }
  if ((startZ < 0) != (z < 0) && m.DeltaX == 0 && m.DeltaY == 0 && !wrapsZ) {
    extents.Add(x, y, -1);
  }
}

}  // namespace

void MoveLine(StepContext& ctx, int32_t x, int32_t y, int32_t z) {
  if (ctx.substitute != nullptr) {
    ctx.substitute->MoveLine(x, y, z);
    return;
  }
  Machine& m = ctx.m;
  PathExtents* const extents = m.Simulating ? ctx.extents : nullptr;
  const int32_t startX = m.PenX, startY = m.PenY, startZ = m.PenZ;
  if (extents != nullptr) extents->AddIfNew(m.PenX, m.PenY, m.PenZ);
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
    if (extents != nullptr) extents->Add(x, y, z);
  } else {
    const bool everyStep = ThroughZeroInXY(m, z);
    LineWalk(ctx, everyStep ? extents : nullptr).Run();
    if (extents != nullptr && !everyStep) NoteMoveEnd(*extents, m, startX, startY, startZ);
  }
  if (!m.Simulating) return;
  ShowPosition(ctx);
  ctx.log.Position("PenPos:", m.PenX, m.PenY, m.PenZ);
  if (!m.NoPause) EndOfMovePause(ctx);
}

void EndOfMovePause(StepContext& ctx) {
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

#include "motion/arc_walk.h"

#include <algorithm>

#include "core/numeric.h"
#include "log/sim_log.h"
#include "motion/octant_jump.h"
#include "motion/step_pen.h"

namespace rodida {

namespace {

int32_t Wrapped(int64_t v) {
  return Wrap32(v);
}

// The pen arrives at (x, y, z) after the steps counted in stepCount, with the helical feed's
// accumulator at accZ: the machine takes them, step drawing does everything it does, and the
// quiet box it leaves is returned. Out of line and given values, so that the walk's own state
// never leaves its registers.
[[gnu::noinline]] QuietBox ArrivedInFull(StepContext& ctx, int32_t x, int32_t y, int32_t z,
                                         int32_t accZ, int64_t stepCount) {
  Machine& m = ctx.m;
  m.PenX = x;
  m.PenY = y;
  m.PenZ = z;
  m.AccZ = accZ;
  m.StepCount = stepCount;
  PenArrived(ctx);
  return ctx.drawing.quiet;
}

// The walk of one DrawArc call. The probe, the ideal point, the decision, the pen, the step
// count and the quiet box are kept here while the walk runs, so that the loop keeps them in
// registers and a quiet step touches no memory; the machine gets them back before every step
// that is handled in full and when the walk ends. The decisions are taken as selects, not
// branches.
class ArcWalk {
 public:
  ArcWalk(StepContext& ctx, int32_t stepCountdown, int32_t matchTolerance)
      : ctx_(ctx),
        m_(ctx.m),
        stepCountdown_(stepCountdown),
        matchTolerance_(matchTolerance),
        radius_(ctx.m.ArcRadius),
        startX_(ctx.m.ArcStartX),
        startY_(ctx.m.ArcStartY),
        targetX_(ctx.m.TargetX),
        targetY_(ctx.m.TargetY),
        deltaZ_(ctx.m.DeltaZ),
        maxDelta_(ctx.m.MaxDelta),
        zStep_(FlagStep(ctx.m.DirFlagZ, 4)),
        simulating_(ctx.m.Simulating),
        probeX_(ctx.m.ProbeX),
        probeY_(ctx.m.ProbeY),
        accX_(ctx.m.IdealX),
        accY_(ctx.m.IdealY),
        decision_(ctx.m.ArcDecision),
        startFound_(ctx.m.ArcStartFound),
        stopFound_(ctx.m.ArcStopFound) {
    Load();
  }

  // Quadrant walk starting with the ideal point on the X axis: its first octant steps Y in
  // every step, its second X.
  void WalkQuadrantV(uint8_t xFlag, uint8_t yFlag) {
    if (stopFound_ || stopRequested_) return;
    accY_ = 0;
    accX_ = radius_;
    decision_ = Wrapped(3 - 2 * int64_t{radius_});
    const uint8_t both = xFlag | yFlag;
    const auto first = [&](Ideal& i) {
      i.decision = NextDecisionV(i.decision, i.x, i.y);
      i.y = Add32(i.y, 1);
      const bool below = i.decision < 0;
      i.x = Sub32(i.x, below ? 0 : 1);
      i.flags = below ? yFlag : both;
    };
    const auto second = [&](Ideal& i) {
      i.x = Sub32(i.x, 1);
      i.decision = NextDecisionU(i.decision, i.x, i.y);
      const bool below = i.decision < 0;
      i.y = Add32(i.y, below ? 0 : 1);
      i.flags = below ? xFlag : both;
    };
    const auto inFirst = [](const Ideal& i) { return i.y <= i.x; };
    const auto inSecond = [](const Ideal& i) { return i.x >= 0; };
    if (Octant<true>(yFlag, both, first, inFirst)) return;
    OctantSwitch();
    accY_ = Add32(accY_, 1);
    if (ArcStep(0)) return;
    Octant<false>(xFlag, both, second, inSecond);
  }

  // Quadrant walk starting with the ideal point on the Y axis: X and Y exchange roles.
  void WalkQuadrantU(uint8_t xFlag, uint8_t yFlag) {
    if (stopFound_ || stopRequested_) return;
    accX_ = 0;
    accY_ = radius_;
    decision_ = Wrapped(3 - 2 * int64_t{radius_});
    const uint8_t both = xFlag | yFlag;
    const auto first = [&](Ideal& i) {
      i.decision = NextDecisionU(i.decision, i.x, i.y);
      i.x = Add32(i.x, 1);
      const bool below = i.decision < 0;
      i.y = Sub32(i.y, below ? 0 : 1);
      i.flags = below ? xFlag : both;
    };
    const auto second = [&](Ideal& i) {
      i.y = Sub32(i.y, 1);
      i.decision = NextDecisionV(i.decision, i.x, i.y);
      const bool below = i.decision < 0;
      i.x = Add32(i.x, below ? 0 : 1);
      i.flags = below ? yFlag : both;
    };
    const auto inFirst = [](const Ideal& i) { return i.x <= i.y; };
    const auto inSecond = [](const Ideal& i) { return i.y >= 0; };
    if (Octant<true>(xFlag, both, first, inFirst)) return;
    OctantSwitch();
    accX_ = Add32(accX_, 1);
    if (ArcStep(0)) return;
    Octant<false>(yFlag, both, second, inSecond);
  }

  // Hands the walk's state back to the machine.
  void Finish() {
    Store();
    ctx_.drawing.quiet = box_;
    m_.ProbeX = probeX_;
    m_.ProbeY = probeY_;
    m_.IdealX = accX_;
    m_.IdealY = accY_;
    m_.ArcDecision = decision_;
    m_.ArcStartFound = startFound_;
    m_.ArcStopFound = stopFound_;
  }

 private:
  // The same expression in both walks, not mirrored.
  void OctantSwitch() {
    decision_ = Wrapped(2 * (int64_t{radius_} + 2 * int64_t{accY_} - 2 * int64_t{accX_}) + 7);
  }

  static int32_t NextDecisionV(int32_t decision, int32_t x, int32_t y) {
    const int64_t d = decision;
    return Wrapped(d + (d < 0 ? 4 * int64_t{y} + 6 : 4 * (int64_t{y} - x) + 10));
  }

  static int32_t NextDecisionU(int32_t decision, int32_t x, int32_t y) {
    const int64_t d = decision;
    return Wrapped(d + (d < 0 ? 4 * int64_t{x} + 6 : 4 * (int64_t{x} - y) + 10));
  }

  // The ideal point, its decision and the flags of the probe's next step (a first octant) or
  // of its last one (a second octant).
  struct Ideal {
    int32_t x, y, decision;
    uint8_t flags;
  };

  // One octant: a first octant steps by the flags decided in the pass before and then
  // decides, a second one decides and then steps by what it decided; the octant goes on while
  // `inside` holds after a pass. `single` is the flag of the axis that steps in every step (the
  // first step's), `both` adds the other axis. The stretches of quiet steps in between go
  // through QuietSteps. True: the walk must end.
  template <bool kStepFirst, typename Decide, typename Inside>
  bool Octant(uint8_t single, uint8_t both, const Decide& decide, const Inside& inside) {
    Ideal i{accX_, accY_, decision_, single};
    do {
      if (kStepFirst) {
        const bool end = ArcStep(i.flags);
        Keep(i);
        if (end) return true;
        decide(i);
      } else {
        decide(i);
        Keep(i);
        if (ArcStep(i.flags)) return true;
      }
      if (inside(i)) QuietSteps<kStepFirst>(i, single, both, decide, inside);
    } while (inside(i));
    Keep(i);
    return false;
  }

  void Keep(const Ideal& i) {
    accX_ = i.x;
    accY_ = i.y;
    decision_ = i.decision;
  }

  // How many steps of `step` (+1 or -1) a coordinate at `at` can make and stay within
  // [low, high] without wrapping.
  static int64_t StepsWithin(int32_t at, int32_t step, int64_t low, int64_t high) {
    if (at < low || at > high) return 0;
    return step > 0 ? std::min<int64_t>(high, INT32_MAX) - at
                    : at - std::max<int64_t>(low, INT32_MIN);
  }

  // How many steps of `step` a coordinate at `at` can make, wrapping, before it lands on `to`
  // (leaving it first, if it is there).
  static int64_t StepsBefore(int32_t at, int32_t step, int32_t to) {
    const uint32_t distance = step > 0 ? static_cast<uint32_t>(to) - static_cast<uint32_t>(at)
                                       : static_cast<uint32_t>(at) - static_cast<uint32_t>(to);
    return distance == 0 ? int64_t{UINT32_MAX} : int64_t{distance} - 1;
  }

  // Passes of the octant whose steps are quiet, as ArcStep would make them. Before the start
  // has been met a step is quiet while the probe stands on neither the start's column nor its
  // row; after it, while the helical feed makes no Z step, the pen stays in the quiet box
  // within the pump's allowance, and the probe lands on neither the end's column nor its row,
  // so no end test can meet it. Stops before a pass whose step might not be quiet, or after one
  // that leaves the octant.
  template <bool kStepFirst, typename Decide, typename Inside>
  void QuietSteps(Ideal& i, uint8_t single, uint8_t both, const Decide& decide,
                  const Inside& inside) {
    if (stopFound_ || stopRequested_) return;
    const bool majorIsX = (single & (kXPlus | kXMinus)) != 0;
    const int32_t stepX = FlagStep(both, 0);
    const int32_t stepY = FlagStep(both, 2);
    if (!startFound_) {
      int64_t most = 0;
      int64_t mostOther = 0;
      if (!StartSearchSteps(majorIsX, stepX, stepY, most, mostOther)) return;
      int64_t steps = 0;
      int64_t others = 0;
      Passes<kStepFirst>(i, majorIsX, single, both, most, mostOther, decide, inside, steps, others);
      const int32_t movedX = Wrap32((majorIsX ? steps : others) * stepX);
      const int32_t movedY = Wrap32((majorIsX ? others : steps) * stepY);
      probeX_ = Add32(probeX_, movedX);
      probeY_ = Add32(probeY_, movedY);
      return;
    }
    if (penZ_ < box_.zLow || penZ_ > box_.zHigh) return;
    // The other axis may stay on the end's line for many steps.
    if (majorIsX ? probeY_ == targetY_ : probeX_ == targetX_) return;
    const int64_t alongX = QuietStepsOn(penX_, probeX_, targetX_, stepX, box_.xLow, box_.xHigh);
    const int64_t alongY = QuietStepsOn(penY_, probeY_, targetY_, stepY, box_.yLow, box_.yHigh);
    int64_t most = majorIsX ? alongX : alongY;
    if (box_.pumps) most = std::min(most, box_.pumpsLeft);
    most = std::min(most, FeedSteps());
    int64_t steps = 0;
    int64_t others = 0;
    Passes<kStepFirst>(i, majorIsX, single, both, most, majorIsX ? alongY : alongX, decide, inside,
                       steps, others);
    const int32_t movedX = Wrap32((majorIsX ? steps : others) * stepX);
    const int32_t movedY = Wrap32((majorIsX ? others : steps) * stepY);
    probeX_ = Add32(probeX_, movedX);
    probeY_ = Add32(probeY_, movedY);
    penX_ = Add32(penX_, movedX);
    penY_ = Add32(penY_, movedY);
    stepCountdown_ = Sub32(stepCountdown_, Wrap32(steps));
    AdvanceFeed(steps);
    if (simulating_) stepCount_ += steps;
    if (box_.pumps) box_.pumpsLeft -= steps;
  }

  // How many passes the search for the start can make without meeting it (`most`), with at
  // most `mostOther` probe steps of the other axis; false if none can be told. Off the start's
  // column and row: until the probe lands on either. On the row (or column) along which the
  // probe steps in every pass: while the other axis stays and the probe is at least the
  // tolerance away from the start, that is until it comes within it or would wrap.
  bool StartSearchSteps(bool majorIsX, int32_t stepX, int32_t stepY, int64_t& most,
                        int64_t& mostOther) const {
    const bool onColumn = probeX_ == startX_;
    const bool onRow = probeY_ == startY_;
    if (!onColumn && !onRow) {
      const int64_t alongX = StepsBefore(probeX_, stepX, startX_);
      const int64_t alongY = StepsBefore(probeY_, stepY, startY_);
      most = majorIsX ? alongX : alongY;
      mostOther = majorIsX ? alongY : alongX;
      return true;
    }
    if (onColumn == onRow || onRow != majorIsX) return false;
    const int32_t at = majorIsX ? probeX_ : probeY_;
    const int32_t step = majorIsX ? stepX : stepY;
    const int64_t distance = int64_t{at} - (majorIsX ? startX_ : startY_);
    const int64_t away = distance < 0 ? -distance : distance;
    if (away < matchTolerance_) return false;
    const bool closing = (distance < 0) == (step > 0);
    most = closing ? away - matchTolerance_ + 1 : StepsWithin(at, step, INT32_MIN, INT32_MAX);
    mostOther = 0;
    return true;
  }

  // At most `most` passes of the octant with at most `mostOther` probe steps of the other axis
  // (the one that does not step in every step): long stretches in closed form, the rest in a
  // tight loop that only decides. Counts the passes in `steps`, the other axis' steps in
  // `others`.
  template <bool kStepFirst, typename Decide, typename Inside>
  void Passes(Ideal& i, bool majorIsX, uint8_t single, uint8_t both, int64_t most,
              int64_t mostOther, const Decide& decide, const Inside& inside, int64_t& steps,
              int64_t& others) {
    Ideal at = i;
    if (most >= kJumpAtLeast) {
      JumpAhead<kStepFirst>(at, majorIsX, single, both, most, mostOther, steps, others);
    }
    while (steps < most && inside(at)) {
      Ideal next = at;
      if (!kStepFirst) decide(next);
      const int64_t other = (kStepFirst ? at.flags : next.flags) == both ? 1 : 0;
      if (others + other > mostOther) break;
      if (kStepFirst) decide(next);
      at = next;
      ++steps;
      others += other;
    }
    i = at;
    if (!kStepFirst) Keep(i);
  }

  // How many steps the helical feed makes before its next Z step, while its accumulator stays
  // below MaxDelta (from wherever it is, a wrapped one too), so that no sum wraps; 0 elsewhere
  // (each step is then made in full).
  int64_t StepsBeforeZStep() const {
    if (deltaZ_ <= 0 || accZ_ >= maxDelta_) return 0;
    return (int64_t{maxDelta_} - 1 - accZ_) / deltaZ_;
  }

  // The helical feed's closed forms. kSpread: 0 <= AccZ < MaxDelta <= 2^30 and DeltaZ <= MaxDelta,
  // a Z step where the accumulator passes MaxDelta, as for a line's axis. kEveryStep: DeltaZ >
  // MaxDelta > 0 and the accumulator not negative, a Z step in every step while the accumulator
  // grows by the difference, until it would wrap.
  enum class Feed { kNone, kSpread, kEveryStep };
  Feed FeedForm() const {
    if (deltaZ_ <= 0 || maxDelta_ <= 0 || accZ_ < 0) return Feed::kNone;
    if (deltaZ_ > maxDelta_) return Feed::kEveryStep;
    if (maxDelta_ <= (1 << 30) && accZ_ < maxDelta_) return Feed::kSpread;
    return Feed::kNone;
  }

  // The form quiet passes may take: none in a simulating walk, which logs every Z step.
  Feed QuietFeedForm() const { return simulating_ ? Feed::kNone : FeedForm(); }

  // The most passes the helical feed lets pass quietly. A simulating walk logs every Z step:
  // those before the next one. A walk that logs nothing takes Z steps too, by the feed's closed
  // form, as long as Z stays in the quiet box.
  int64_t FeedSteps() const {
    if (deltaZ_ == 0) return INT64_MAX;
    const Feed form = QuietFeedForm();
    if (form == Feed::kNone) return StepsBeforeZStep();
    const int64_t room = zStep_ > 0 ? int64_t{box_.zHigh} - penZ_ : int64_t{penZ_} - box_.zLow;
    if (form == Feed::kSpread) {
      // floor((AccZ + k * DeltaZ) / MaxDelta) Z steps in k passes, at most `room` of them.
      return ((room + 1) * maxDelta_ - accZ_ - 1) / deltaZ_;
    }
    const int64_t headroom = int64_t{INT32_MAX} - deltaZ_ - accZ_;
    const int64_t unwrapped = headroom < 0 ? 0 : headroom / (int64_t{deltaZ_} - maxDelta_) + 1;
    return std::min(room, unwrapped);
  }

  // The feed after `steps` quiet passes, which FeedSteps allowed.
  void AdvanceFeed(int64_t steps) {
    const Feed form = QuietFeedForm();
    if (form == Feed::kEveryStep) {
      accZ_ = static_cast<int32_t>(accZ_ + steps * (int64_t{deltaZ_} - maxDelta_));
      penZ_ = Add32(penZ_, Wrap32(steps * zStep_));
      return;
    }
    if (form == Feed::kNone) {
      accZ_ = Add32(accZ_, Wrap32(steps * deltaZ_));  // no Z step among them
      return;
    }
    const int64_t sum = accZ_ + steps * deltaZ_;
    const int64_t zSteps = sum / maxDelta_;
    accZ_ = static_cast<int32_t>(sum - zSteps * maxDelta_);
    penZ_ = Add32(penZ_, Wrap32(zSteps * zStep_));
  }

  // Below this many quiet steps a tight loop is as quick as a jump.
  static constexpr int64_t kJumpAtLeast = 32;

  // How many quiet steps of `step` one axis can make: the pen stays in [low, high] and the
  // probe lands nowhere on the end's line.
  static int64_t QuietStepsOn(int32_t pen, int32_t probe, int32_t target, int32_t step, int64_t low,
                              int64_t high) {
    return std::min(StepsWithin(pen, step, low, high), StepsBefore(probe, step, target));
  }

  // As many passes as the closed form of the octant allows, at most `most` of them and at
  // most `mostOther` probe steps of the other axis.
  template <bool kStepFirst>
  static void JumpAhead(Ideal& at, bool majorIsX, uint8_t single, uint8_t both, int64_t most,
                        int64_t mostOther, int64_t& steps, int64_t& others) {
    const int32_t along = majorIsX ? at.x : at.y;
    const int32_t across = majorIsX ? at.y : at.x;
    const OctantJump jump = kStepFirst
                                ? JumpFirstOctant(along, across, at.decision, most, mostOther)
                                : JumpSecondOctant(along, across, at.decision, most, mostOther);
    if (jump.passes == 0) return;
    at.x = majorIsX ? jump.along : jump.across;
    at.y = majorIsX ? jump.across : jump.along;
    at.decision = jump.decision;
    at.flags = jump.decision >= 0 ? both : single;
    steps = jump.passes;
    others = jump.acrossSteps;
  }

  // The probe meets a point on its column closer than the tolerance in Y, or on its row.
  bool Meets(int32_t x, int32_t y) const {
    const int64_t dx = int64_t{probeX_} - x;
    const int64_t dy = int64_t{probeY_} - y;
    return (dx == 0 && (dy < 0 ? -dy : dy) < matchTolerance_) ||
           (dy == 0 && (dx < 0 ? -dx : dx) < matchTolerance_);
  }

  // Meets, asked only where the probe shares the point's column or row (seldom).
  bool MeetsOnLine(int32_t x, int32_t y) const {
    return (probeX_ == x || probeY_ == y) && Meets(x, y);
  }

  // One probe step, copied by the pen once the start has been met. True: the walk must end.
  bool ArcStep(uint8_t flags) {
    if (!startFound_) startFound_ = MeetsOnLine(startX_, startY_);
    probeX_ = Add32(probeX_, FlagStep(flags, 0));
    probeY_ = Add32(probeY_, FlagStep(flags, 2));
    if (!startFound_) return false;
    const int32_t dz = deltaZ_ != 0 ? HelicalFeed() : 0;
    penX_ = Add32(penX_, FlagStep(flags, 0));
    penY_ = Add32(penY_, FlagStep(flags, 2));
    penZ_ = Add32(penZ_, dz);
    if (simulating_) ++stepCount_;
    if (!Quiet()) {
      CatchUpBeyondThePicture(ctx_, Sub32(penX_, FlagStep(flags, 0)),
                              Sub32(penY_, FlagStep(flags, 2)));
      FullStep();
    }
    stepCountdown_ = Sub32(stepCountdown_, 1);
    if (stepCountdown_ < 0) stopFound_ = MeetsOnLine(targetX_, targetY_);
    return stopFound_ || stopRequested_;
  }

  // The Z step of this step (0 if none is due); a due one is logged with the pen before it.
  int32_t HelicalFeed() {
    accZ_ = Add32(accZ_, deltaZ_);
    if (Sub32(accZ_, maxDelta_) < 0) return 0;
    accZ_ = Sub32(accZ_, maxDelta_);
    if (simulating_) ctx_.log.Position("PenPos:", penX_, penY_, penZ_);
    return zStep_;
  }

  // Whether the pen, just stepped, is inside the quiet box of the last full step, counting the
  // pump's allowance.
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

  // A step that may change something visible: everything step drawing does, on the machine.
  void FullStep() {
    box_ = ArrivedInFull(ctx_, penX_, penY_, penZ_, accZ_, stepCount_);
    stopRequested_ = m_.StopRequested;
  }

  void Load() {
    penX_ = m_.PenX;
    penY_ = m_.PenY;
    penZ_ = m_.PenZ;
    accZ_ = m_.AccZ;
    stepCount_ = m_.StepCount;
    stopRequested_ = m_.StopRequested;
    box_ = ctx_.drawing.quiet;
  }

  void Store() {
    m_.PenX = penX_;
    m_.PenY = penY_;
    m_.PenZ = penZ_;
    m_.AccZ = accZ_;
    m_.StepCount = stepCount_;
  }

  StepContext& ctx_;
  Machine& m_;
  int32_t stepCountdown_;
  const int32_t matchTolerance_;
  const int32_t radius_;
  const int32_t startX_, startY_, targetX_, targetY_;
  const int32_t deltaZ_, maxDelta_, zStep_;
  const bool simulating_;
  int32_t probeX_;
  int32_t probeY_;
  int32_t accX_;
  int32_t accY_;
  int32_t decision_;
  bool startFound_;
  bool stopFound_;
  int32_t penX_, penY_, penZ_, accZ_;
  int64_t stepCount_;
  bool stopRequested_;
  QuietBox box_;
};

}  // namespace

void WalkArc(StepContext& ctx, int32_t stepCountdown, int32_t matchTolerance) {
  Machine& m = ctx.m;
  ForgetQuietSteps(ctx);
  ArcWalk walk(ctx, stepCountdown, matchTolerance);
  const uint8_t forward = ArcYFlags[static_cast<size_t>(m.ArcDir & 1)];
  const uint8_t backward = ArcYFlags[static_cast<size_t>(1 - (m.ArcDir & 1))];
  for (int turn = 0; turn < 2; ++turn) {
    walk.WalkQuadrantV(kXMinus, forward);
    walk.WalkQuadrantU(kXMinus, backward);
    walk.WalkQuadrantV(kXPlus, backward);
    walk.WalkQuadrantU(kXPlus, forward);
  }
  walk.Finish();
  CatchUpBeyondThePicture(ctx, m.PenX, m.PenY);
}

}  // namespace rodida

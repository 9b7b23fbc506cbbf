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

// The ideal point in the frame of one octant: `along` changes by one in every pass (it grows in
// a quadrant's first octant and shrinks in its second), `across` by one where the decision says
// so; with the decision and the flags of the probe's next step (a first octant) or of its last
// one (a second octant).
struct Ideal {
  int32_t along, across, decision;
  uint8_t flags;
};

// The midpoint decision update of a pass, the same in every octant's frame.
int32_t NextDecision(int32_t decision, int32_t along, int32_t across) {
  const int64_t d = decision;
  return Wrapped(d + (d < 0 ? 4 * int64_t{along} + 6 : 4 * (int64_t{along} - across) + 10));
}

// One pass's decision: a first octant decides and goes on along, then shrinks across where the
// decision is not negative; a second octant goes back along, decides, and grows across where
// it is not negative. The flags follow: `single` (the along axis only) below zero, else `both`.
template <bool kFirst>
void Decide(Ideal& i, uint8_t single, uint8_t both) {
  if (kFirst) {
    i.decision = NextDecision(i.decision, i.along, i.across);
    i.along = Add32(i.along, 1);
  } else {
    i.along = Sub32(i.along, 1);
    i.decision = NextDecision(i.decision, i.along, i.across);
  }
  const bool below = i.decision < 0;
  const int32_t change = below ? 0 : 1;
  i.across = kFirst ? Sub32(i.across, change) : Add32(i.across, change);
  i.flags = below ? single : both;
}

// Whether the octant goes on after a pass.
template <bool kFirst>
bool Inside(const Ideal& i) {
  return kFirst ? i.along <= i.across : i.along >= 0;
}

// How many steps of `step` a coordinate at `at` can make, wrapping, before it lands on `to`
// (leaving it first, if it is there).
int64_t StepsBefore(int32_t at, int32_t step, int32_t to) {
  const uint32_t distance = step > 0 ? static_cast<uint32_t>(to) - static_cast<uint32_t>(at)
                                     : static_cast<uint32_t>(at) - static_cast<uint32_t>(to);
  return distance == 0 ? int64_t{UINT32_MAX} : int64_t{distance} - 1;
}

// The walk of one DrawArc call. The probe, the ideal point, the decision and the pen's
// registers are kept here while the walk runs, so that the loop keeps them in registers and a
// quiet step touches no memory; the machine gets the pen back before every step that is
// handled in full, and everything when the walk ends. The decisions are taken as selects, not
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
        probeX_(ctx.m.ProbeX),
        probeY_(ctx.m.ProbeY),
        idealX_(ctx.m.IdealX),
        idealY_(ctx.m.IdealY),
        decision_(ctx.m.ArcDecision),
        startFound_(ctx.m.ArcStartFound),
        stopFound_(ctx.m.ArcStopFound),
        pen_(StartWalk(ctx)),
        accZ_(ctx.m.AccZ),
        stopRequested_(ctx.m.StopRequested),
        extents_(ctx.m.Simulating ? ctx.extents : nullptr) {
    NotePen();
  }

  // One quadrant walk, for both of its mirror images. The ideal point starts on an axis, the
  // radius across it and 0 along it. The first octant steps the along axis in every step and
  // the across axis where the decision says so; an octant switch makes one zero step; in the
  // second octant the axes exchange roles. kFirstAlongX: the first octant's along axis is X
  // (the quadrant starts on the Y axis, at 90 or 270 degrees), else Y (it starts on the X axis).
  template <bool kFirstAlongX>
  void WalkQuadrant(uint8_t xFlag, uint8_t yFlag) {
    if (stopFound_ || stopRequested_) return;
    NotePen();  // on an axis of the circle: where X or Y turns
    idealX_ = kFirstAlongX ? 0 : radius_;
    idealY_ = kFirstAlongX ? radius_ : 0;
    decision_ = Wrapped(3 - 2 * int64_t{radius_});
    const uint8_t both = xFlag | yFlag;
    if (Octant<true, kFirstAlongX>(kFirstAlongX ? xFlag : yFlag, both)) return;
    // The same expression in both mirror images, not mirrored.
    decision_ = Wrapped(2 * (int64_t{radius_} + 2 * int64_t{idealY_} - 2 * int64_t{idealX_}) + 7);
    int32_t& along = kFirstAlongX ? idealX_ : idealY_;
    along = Add32(along, 1);
    if (ArcStep(0)) return;
    Octant<false, !kFirstAlongX>(kFirstAlongX ? yFlag : xFlag, both);
  }

  // Hands the walk's state back to the machine.
  void Finish() {
    m_.ProbeX = probeX_;
    m_.ProbeY = probeY_;
    m_.IdealX = idealX_;
    m_.IdealY = idealY_;
    m_.ArcDecision = decision_;
    m_.AccZ = accZ_;
    m_.ArcStartFound = startFound_;
    m_.ArcStopFound = stopFound_;
    EndWalk(ctx_, pen_);
    NotePen();
  }

 private:
  // The ideal point in the frame of an octant whose along axis is X (kAlongX) or Y.
  template <bool kAlongX>
  Ideal IdealNow(uint8_t flags) const {
    return {kAlongX ? idealX_ : idealY_, kAlongX ? idealY_ : idealX_, decision_, flags};
  }
  template <bool kAlongX>
  void Keep(const Ideal& i) {
    idealX_ = kAlongX ? i.along : i.across;
    idealY_ = kAlongX ? i.across : i.along;
    decision_ = i.decision;
  }

  // One octant: a first octant (kFirst) steps by the flags decided in the pass before and then
  // decides, a second one decides and then steps by what it decided; the octant goes on while
  // it is Inside after a pass. `single` is the flag of the along axis (the first step's), `both`
  // adds the other axis. The stretches of quiet steps in between go through QuietSteps. True:
  // the walk must end.
  template <bool kFirst, bool kAlongX>
  bool Octant(uint8_t single, uint8_t both) {
    Ideal i = IdealNow<kAlongX>(single);
    do {
      if (kFirst) {
        const bool end = ArcStep(i.flags);
        Keep<kAlongX>(i);
        if (end) return true;
        Decide<kFirst>(i, single, both);
      } else {
        Decide<kFirst>(i, single, both);
        Keep<kAlongX>(i);
        if (ArcStep(i.flags)) return true;
      }
      if (Inside<kFirst>(i)) QuietSteps<kFirst, kAlongX>(i, single, both);
    } while (Inside<kFirst>(i));
    Keep<kAlongX>(i);
    return false;
  }

  // Passes of the octant whose steps are quiet, as ArcStep would make them (shortcut 3 of
  // step_drawing.h). Before the start has been met a step is quiet while the probe stands on
  // neither the start's column nor its row; after it, while the helical feed makes no Z step
  // (or none that leaves the box, where nothing is logged), the pen stays in the quiet box
  // within the pump's allowance, and the probe lands on neither the end's column nor its row,
  // so no end test can meet it. Stops before a pass whose step might not be quiet, or after one
  // that leaves the octant.
  template <bool kFirst, bool kAlongX>
  void QuietSteps(Ideal& i, uint8_t single, uint8_t both) {
    if (stopFound_ || stopRequested_) return;
    const int32_t stepX = FlagStep(both, 0);
    const int32_t stepY = FlagStep(both, 2);
    int64_t most = 0;
    int64_t mostAcross = 0;
    if (!startFound_) {
      if (!StartSearchSteps(kAlongX, stepX, stepY, most, mostAcross)) return;
    } else {
      const QuietBox& box = pen_.box;
      if (!box.Contains(pen_.x, pen_.y, pen_.z)) return;
      // The across axis may stay on the end's line for many steps.
      if (kAlongX ? probeY_ == targetY_ : probeX_ == targetX_) return;
      const int64_t alongX =
          std::min(box.RoomX(pen_.x, stepX > 0), StepsBefore(probeX_, stepX, targetX_));
      const int64_t alongY =
          std::min(box.RoomY(pen_.y, stepY > 0), StepsBefore(probeY_, stepY, targetY_));
      most = std::min(box.Allowed(kAlongX ? alongX : alongY), FeedSteps());
      mostAcross = kAlongX ? alongY : alongX;
    }
    int64_t steps = 0;
    int64_t across = 0;
    Passes<kFirst, kAlongX>(i, single, both, most, mostAcross, steps, across);
    const int32_t movedX = Wrap32((kAlongX ? steps : across) * stepX);
    const int32_t movedY = Wrap32((kAlongX ? across : steps) * stepY);
    probeX_ = Add32(probeX_, movedX);
    probeY_ = Add32(probeY_, movedY);
    if (!startFound_) return;
    pen_.x = Add32(pen_.x, movedX);
    pen_.y = Add32(pen_.y, movedY);
    stepCountdown_ = Sub32(stepCountdown_, Wrap32(steps));
    AdvanceFeed(steps);
    if (pen_.simulating) pen_.stepCount += steps;
    pen_.box.Took(steps);
  }

  // How many passes the search for the start can make without meeting it (`most`), with at
  // most `mostAcross` probe steps of the across axis; false if none can be told. Off the
  // start's column and row: until the probe lands on either. On the row (or column) along which
  // the probe steps in every pass: while the other axis stays and the probe is at least the
  // tolerance away from the start, that is until it comes within it or would wrap.
  bool StartSearchSteps(bool alongX, int32_t stepX, int32_t stepY, int64_t& most,
                        int64_t& mostAcross) const {
    const bool onColumn = probeX_ == startX_;
    const bool onRow = probeY_ == startY_;
    if (!onColumn && !onRow) {
      const int64_t alongXSteps = StepsBefore(probeX_, stepX, startX_);
      const int64_t alongYSteps = StepsBefore(probeY_, stepY, startY_);
      most = alongX ? alongXSteps : alongYSteps;
      mostAcross = alongX ? alongYSteps : alongXSteps;
      return true;
    }
    if (onColumn == onRow || onRow != alongX) return false;
    const int32_t at = alongX ? probeX_ : probeY_;
    const int32_t step = alongX ? stepX : stepY;
    const int64_t distance = int64_t{at} - (alongX ? startX_ : startY_);
    const int64_t away = distance < 0 ? -distance : distance;
    if (away < matchTolerance_) return false;
    const bool closing = (distance < 0) == (step > 0);
    most =
        closing ? away - matchTolerance_ + 1 : QuietBox::Room(at, step > 0, INT32_MIN, INT32_MAX);
    mostAcross = 0;
    return true;
  }

  // At most `most` passes of the octant with at most `mostAcross` probe steps of the across
  // axis: long stretches in closed form, the rest in a tight loop that only decides. Counts the
  // passes in `steps`, the across axis' steps in `across`.
  template <bool kFirst, bool kAlongX>
  void Passes(Ideal& i, uint8_t single, uint8_t both, int64_t most, int64_t mostAcross,
              int64_t& steps, int64_t& across) {
    Ideal at = i;
    if (most >= kJumpAtLeast) JumpAhead<kFirst>(at, single, both, most, mostAcross, steps, across);
    while (steps < most && Inside<kFirst>(at)) {
      Ideal next = at;
      if (!kFirst) Decide<kFirst>(next, single, both);
      const int64_t acrossStep = (kFirst ? at.flags : next.flags) == both ? 1 : 0;
      if (across + acrossStep > mostAcross) break;
      if (kFirst) Decide<kFirst>(next, single, both);
      at = next;
      ++steps;
      across += acrossStep;
    }
    i = at;
    if (!kFirst) Keep<kAlongX>(i);
  }

  // Below this many quiet steps a tight loop is as quick as a jump.
  static constexpr int64_t kJumpAtLeast = 32;

  // As many passes as the closed form of the octant allows, at most `most` of them and at
  // most `mostAcross` probe steps across.
  template <bool kFirst>
  static void JumpAhead(Ideal& at, uint8_t single, uint8_t both, int64_t most, int64_t mostAcross,
                        int64_t& steps, int64_t& across) {
    const OctantJump jump =
        kFirst ? JumpFirstOctant(at.along, at.across, at.decision, most, mostAcross)
               : JumpSecondOctant(at.along, at.across, at.decision, most, mostAcross);
    if (jump.passes == 0) return;
    at.along = jump.along;
    at.across = jump.across;
    at.decision = jump.decision;
    at.flags = jump.decision >= 0 ? both : single;
    steps = jump.passes;
    across = jump.acrossSteps;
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
  Feed QuietFeedForm() const { return pen_.simulating ? Feed::kNone : FeedForm(); }

  // The most passes the helical feed lets pass quietly. A simulating walk logs every Z step:
  // those before the next one. A walk that logs nothing takes Z steps too, by the feed's closed
  // form, as long as Z stays in the quiet box.
  int64_t FeedSteps() const {
    if (deltaZ_ == 0) return INT64_MAX;
    const Feed form = QuietFeedForm();
    if (form == Feed::kNone) return StepsBeforeZStep();
    const int64_t room = pen_.box.RoomZ(pen_.z, zStep_ > 0);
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
      pen_.z = Add32(pen_.z, Wrap32(steps * zStep_));
      return;
    }
    if (form == Feed::kNone) {
      accZ_ = Add32(accZ_, Wrap32(steps * deltaZ_));  // no Z step among them
      return;
    }
    const int64_t sum = accZ_ + steps * deltaZ_;
    const int64_t zSteps = sum / maxDelta_;
    accZ_ = static_cast<int32_t>(sum - zSteps * maxDelta_);
    pen_.z = Add32(pen_.z, Wrap32(zSteps * zStep_));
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
    const int32_t dx = FlagStep(flags, 0);
    const int32_t dy = FlagStep(flags, 2);
    probeX_ = Add32(probeX_, dx);
    probeY_ = Add32(probeY_, dy);
    if (!startFound_) return false;
    const int32_t dz = deltaZ_ != 0 ? HelicalFeed() : 0;
    const bool quiet = pen_.Step(dx, dy, dz);
    if (dz != 0) NotePen();
    if (!quiet) {
      m_.AccZ = accZ_;  // with the pen, for whoever looks while the window handles messages
      StepInFull(ctx_, pen_, Sub32(pen_.x, dx), Sub32(pen_.y, dy), Sub32(pen_.z, dz));
      stopRequested_ = m_.StopRequested;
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
    if (pen_.simulating) ctx_.log.Position("PenPos:", pen_.x, pen_.y, pen_.z);
    NotePen();
    return zStep_;
  }

  static bool FarApart(int32_t a, int32_t b) {
    const int64_t d = int64_t{a} - b;
    return d > INT32_MAX || d < -int64_t{INT32_MAX};
  }

  // Notes the pen in the extents (path_extents.h), if they are kept. The pen moves less than
  // a radius between two notes: a greater distance is the way across the 32-bit edge, where
  // coordinates wrap, and the walk passed every coordinate of that axis.
  void NotePen() {
    if (extents_ == nullptr) return;
    extents_->Add(pen_.x, pen_.y, pen_.z);
    if (FarApart(pen_.x, notedX_)) {
      extents_->Add(INT32_MIN, pen_.y, pen_.z);
      extents_->Add(INT32_MAX, pen_.y, pen_.z);
    }
    if (FarApart(pen_.y, notedY_)) {
      extents_->Add(pen_.x, INT32_MIN, pen_.z);
      extents_->Add(pen_.x, INT32_MAX, pen_.z);
    }
    notedX_ = pen_.x;
    notedY_ = pen_.y;
  }

  StepContext& ctx_;
  Machine& m_;
  int32_t stepCountdown_;
  const int32_t matchTolerance_;
  const int32_t radius_;
  const int32_t startX_, startY_, targetX_, targetY_;
  const int32_t deltaZ_, maxDelta_, zStep_;
  int32_t probeX_;
  int32_t probeY_;
  int32_t idealX_;
  int32_t idealY_;
  int32_t decision_;
  bool startFound_;
  bool stopFound_;
  PenRegisters pen_;
  int32_t accZ_;
  bool stopRequested_;
  PathExtents* const extents_;
  int32_t notedX_ = pen_.x, notedY_ = pen_.y;
};

}  // namespace

void WalkArc(StepContext& ctx, int32_t stepCountdown, int32_t matchTolerance) {
  Machine& m = ctx.m;
  ArcWalk walk(ctx, stepCountdown, matchTolerance);
  const uint8_t forward = ArcYFlags[static_cast<size_t>(m.ArcDir & 1)];
  const uint8_t backward = ArcYFlags[static_cast<size_t>(1 - (m.ArcDir & 1))];
  // From 0 degrees: a quadrant from the X axis, one from the Y axis, and again; twice round.
  for (int turn = 0; turn < 2; ++turn) {
    walk.WalkQuadrant<false>(kXMinus, forward);
    walk.WalkQuadrant<true>(kXMinus, backward);
    walk.WalkQuadrant<false>(kXPlus, backward);
    walk.WalkQuadrant<true>(kXPlus, forward);
  }
  walk.Finish();
}

}  // namespace rodida

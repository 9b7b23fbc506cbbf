// The arc walk against a plain transcription of it that makes every probe step one by one: the
// walk jumps over stretches before the start is met and between the events after it, and must
// leave the probe, the ideal point, the decision, the helical feed, the pen and the step count
// exactly where the step-by-step walk leaves them, for many radii, both directions, starts and
// ends met, met at a distance or never, and circles that wrap at the 32-bit edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "log/sim_log.h"
#include "motion/arc_stepper.h"
#include "motion/step_drawing.h"
#include "motion/step_pen.h"
#include "reader/line_words.h"
#include "run/headless_host.h"
#include "run/run_context.h"
#include "support/arc_case.h"
#include "support/recording_canvas.h"

namespace rodida {
namespace {

using Arc = testing::ArcCase;

// What a walk leaves: the probe, the ideal point, the decision, the helical accumulator, the
// pen where the walk ended, and the pen's steps. A closing move takes over the ideal point and
// the accumulator; `closed` says so.
struct WalkEnd {
  int32_t probeX, probeY, accX, accY, decision, accZ, penX, penY, penZ;
  int64_t steps;
  bool startFound, stopFound;
  bool closed;
  bool operator==(const WalkEnd&) const = default;
};

std::string Describe(const WalkEnd& e) {
  std::ostringstream out;
  out << "probe " << e.probeX << "," << e.probeY << " ideal " << e.accX << "," << e.accY
      << " decision " << e.decision << " accZ " << e.accZ << " pen " << e.penX << "," << e.penY
      << "," << e.penZ << " steps " << e.steps << " start " << e.startFound << " stop "
      << e.stopFound;
  return out.str();
}

void PrintTo(const WalkEnd& e, std::ostream* out) {
  *out << Describe(e);
}

// The walk step by step, as the arc stepper describes it.
class ReferenceWalk {
 public:
  ReferenceWalk(const Arc& a, int32_t tolerance) : a_(a), tolerance_(tolerance) {
    e_.probeX = Add32(a.cx, a.radius);
    e_.probeY = a.cy;
    e_.penX = a.startX;
    e_.penY = a.startY;
    e_.penZ = a.z0;
    deltaZ_ = Sub32(a.z0, a.endZ);
    zStep_ = -1;
    if (deltaZ_ < 0) {
      deltaZ_ = Neg32(deltaZ_);
      zStep_ = 1;
    }
    e_.accZ = a.maxDelta >> 1;
    countdown_ = e_.accZ / 2 < 2 ? 2 : e_.accZ / 2;
  }

  WalkEnd Run() {
    const uint8_t forward = ArcYFlags[static_cast<size_t>(a_.dir & 1)];
    const uint8_t backward = ArcYFlags[static_cast<size_t>(1 - (a_.dir & 1))];
    for (int turn = 0; turn < 2; ++turn) {
      Quadrant(true, kXMinus, forward);
      Quadrant(false, kXMinus, backward);
      Quadrant(true, kXPlus, backward);
      Quadrant(false, kXPlus, forward);
    }
    return e_;
  }

 private:
  // fromX: the quadrant starts on the X axis (its first octant steps Y in every step).
  void Quadrant(bool fromX, uint8_t xFlag, uint8_t yFlag) {
    if (e_.stopFound) return;
    int32_t& along = fromX ? e_.accY : e_.accX;
    int32_t& across = fromX ? e_.accX : e_.accY;
    const uint8_t alongFlag = fromX ? yFlag : xFlag;
    const uint8_t acrossFlag = fromX ? xFlag : yFlag;
    along = 0;
    across = a_.radius;
    e_.decision = Wrap32(3 - 2 * int64_t{a_.radius});
    uint8_t p = alongFlag;
    do {
      if (Step(p)) return;
      e_.decision = Next(e_.decision, along, across);
      along = Add32(along, 1);
      const bool below = e_.decision < 0;
      across = Sub32(across, below ? 0 : 1);
      p = below ? alongFlag : (alongFlag | acrossFlag);
    } while (along <= across);
    e_.decision =
        Wrap32(2 * (int64_t{a_.radius} + 2 * int64_t{e_.accY} - 2 * int64_t{e_.accX}) + 7);
    along = Add32(along, 1);
    if (Step(0)) return;
    do {
      across = Sub32(across, 1);
      e_.decision = Next(e_.decision, across, along);
      const bool below = e_.decision < 0;
      along = Add32(along, below ? 0 : 1);
      p = below ? acrossFlag : (alongFlag | acrossFlag);
      if (Step(p)) return;
    } while (across >= 0);
  }

  // The decision update with `grows` the distance that grows in the octant.
  static int32_t Next(int32_t decision, int32_t grows, int32_t shrinks) {
    const int64_t d = decision;
    return Wrap32(d + (d < 0 ? 4 * int64_t{grows} + 6 : 4 * (int64_t{grows} - shrinks) + 10));
  }

  bool Meets(int32_t x, int32_t y) const {
    const int64_t dx = int64_t{e_.probeX} - x;
    const int64_t dy = int64_t{e_.probeY} - y;
    return (dx == 0 && (dy < 0 ? -dy : dy) < tolerance_) ||
           (dy == 0 && (dx < 0 ? -dx : dx) < tolerance_);
  }

  bool Step(uint8_t flags) {
    if (!e_.startFound) e_.startFound = Meets(a_.startX, a_.startY);
    e_.probeX = Add32(e_.probeX, FlagStep(flags, 0));
    e_.probeY = Add32(e_.probeY, FlagStep(flags, 2));
    if (e_.startFound) {
      if (deltaZ_ != 0) {
        e_.accZ = Add32(e_.accZ, deltaZ_);
        if (Sub32(e_.accZ, a_.maxDelta) >= 0) {
          e_.accZ = Sub32(e_.accZ, a_.maxDelta);
          e_.penZ = Add32(e_.penZ, zStep_);
        }
      }
      e_.penX = Add32(e_.penX, FlagStep(flags, 0));
      e_.penY = Add32(e_.penY, FlagStep(flags, 2));
      ++e_.steps;
      countdown_ = Sub32(countdown_, 1);
      if (countdown_ < 0) e_.stopFound = Meets(a_.targetX, a_.targetY);
    }
    return e_.stopFound;
  }

  const Arc a_;
  const int32_t tolerance_;
  int32_t deltaZ_ = 0;
  int32_t zStep_ = 0;
  int32_t countdown_ = 0;
  WalkEnd e_{};
};

// The match tolerance of the machines below.
constexpr int32_t kTolerance = 3;

// DrawArc at the given scale, with what the walk left read back from the machine; `closes`:
// the walk ends off the end point, so a closing move follows and the walk's last pen position
// is where that move starts.
WalkEnd DrawnArc(const Arc& a, float scale, bool simulating, bool closes) {
  Machine m;
  FormCreate(m);
  m.RunMode = true;
  m.Scale = scale;
  m.OffsetX = Sub32(a.cx, 2 * a.radius);
  m.OffsetY = Sub32(a.cy, 2 * a.radius);
  m.UnitFactor = 100;
  m.CutterRadius = 500;
  m.Simulating = simulating;
  m.CutPenColor = kRed;
  m.CutPenWidth = 1000;
  PenStateCanvas canvas(880, 496);
  HeadlessHost host("50", CompensationSide::kOff);
  SimLog log;
  StepDrawing drawing;
  LineWordCache words;
  RunContext ctx(m, canvas, host, log, drawing, words);
  SetPen(ctx, kRed, 1000);
  testing::StartArcCase(ctx, a);
  m.StepCount = 0;
  DrawArc(ctx, a.endZ);
  EXPECT_TRUE(m.PenX == a.targetX && m.PenY == a.targetY);
  // The closing move started its distances back from the end point.
  const int32_t penX =
      closes ? Sub32(m.PenX, m.DirFlagX == kXPlus ? m.DeltaX : Neg32(m.DeltaX)) : m.PenX;
  const int32_t penY =
      closes ? Sub32(m.PenY, m.DirFlagY == kYPlus ? m.DeltaY : Neg32(m.DeltaY)) : m.PenY;
  const int64_t closing = closes ? m.MaxDelta : 0;
  return {
      m.ProbeX,        m.ProbeY,       m.IdealX, m.IdealY, m.ArcDecision,
      m.AccZ,          penX,           penY,     m.PenZ,   simulating ? m.StepCount - closing : -1,
      m.ArcStartFound, m.ArcStopFound, closes};
}

std::vector<Arc> Arcs() {
  constexpr int32_t kMax = INT32_MAX;
  constexpr int32_t kMin = INT32_MIN;
  std::vector<Arc> arcs = {
      {0, 0, 400000, 400000, 0, 400000, 0, 0, -1, -1, 65535},            // a full circle
      {0, 0, 400000, 0, 400000, 400000, 0, 1, -1, -1, 60000},            // three quarters
      {0, 0, 250000, 3, 250000, -250000, 0, 0, -1, -1, 60000},           // met on its row
      {0, 0, 250000, 250002, 0, 0, -250000, 1, -1, -1, 60000},           // met on its column
      {0, 0, 250000, 250000, 7, 1, 1, 0, -1, -1, 60000},                 // start, end never met
      {0, 0, 250000, 250000, 0, 17, 17, 1, -1, -1, 60000},               // end never met
      {1000, -2000, 90000, 91000, -2000, 1000, 88000, 0, 5, -5, 30000},  // helical
      // Helical feeds: a Z step in every step, its accumulator wrapping, down and up; and a Z
      // step every 30 steps, across Z = 0.
      {0, 0, 30000, 30000, 0, 0, 30000, 1, 5, -200000, 100},
      {0, 0, 20000, 0, 20000, 0, -20000, 0, -3, 90000, 50},
      {0, 0, 30000, -30000, 0, 30000, 0, 1, 3, -2000, 60000},
      {0, 0, 1 << 22, 1 << 22, 1, 0, 1 << 22, 0, -1, -1, 65535},  // the largest walked
      {0, 0, (1 << 22) + 1, 0, 0, 0, 0, 0, -1, -1, 65535},        // too large to walk
      {kMax - 500, 0, 100000, kMin + 99499, 0, kMax - 500, 100000, 0, -1, -1, 60000},
      {0, kMin + 30, 70000, 70000, kMin + 30, 70000, kMin + 30, 1, -1, -1, 65535},
  };
  for (int32_t r = -2; r <= 40; ++r)
    arcs.push_back({5, 5, r, 5 + r, 5, 5, 5 + r, r & 1, -1, -1, 7});
  for (int32_t r : {97, 1000, 4095, 33333, 123457}) {
    arcs.push_back({-r, r, r, 0, r, -r, 0, 0, -1, -1, 2 * r});
    arcs.push_back({-r, r, r, -r, 2 * r, -2 * r, r, 1, 2, -2, r});
  }
  return arcs;
}

TEST(ArcWalkReference, WalkEndsWhereTheStepByStepWalkDoes) {
  for (const Arc& a : Arcs()) {
    WalkEnd reference = ReferenceWalk(a, kTolerance).Run();
    reference.closed = reference.penX != a.targetX || reference.penY != a.targetY;
    const int64_t walkedSteps = reference.steps;
    // At large scales every step of a large circle is drawn in full: slow, and no jump.
    const std::vector<float> scales = Abs64(a.radius) > 50000
                                          ? std::vector<float>{0.0001f, 0.01f}
                                          : std::vector<float>{0.0001f, 0.01f, 0.3f, 2.0f};
    for (float scale : scales) {
      for (bool simulating : {false, true}) {
        if (Abs64(a.radius) > kMaxWalkedRadius) {
          EXPECT_FALSE(DrawnArc(a, scale, simulating, true).startFound);
          continue;
        }
        const WalkEnd drawn = DrawnArc(a, scale, simulating, reference.closed);
        reference.steps = simulating ? walkedSteps : -1;
        if (reference.closed) reference.accZ = drawn.accZ;  // the closing move's
        EXPECT_EQ(drawn, reference)
            << "arc about " << a.cx << "," << a.cy << " radius " << a.radius << " from " << a.startX
            << "," << a.startY << " to " << a.targetX << "," << a.targetY << " direction " << a.dir
            << ", scale " << scale << ", simulating " << simulating;
      }
    }
  }
}

}  // namespace
}  // namespace rodida

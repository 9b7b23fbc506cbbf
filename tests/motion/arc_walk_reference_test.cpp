// The arc walk against the unit-step reference, which makes every probe step one by one: the
// walk jumps over stretches before the start is met and between the events after it, and must
// leave the probe, the ideal point, the decision, the helical feed, the pen, the step count and
// the closing move exactly where the unit-step walk leaves them, for many radii, both
// directions, starts and ends met, met at a distance or never, and circles that wrap at the
// 32-bit edges; and it must note the same extents of the path and of the cut.
#include <gtest/gtest.h>

#include <cstdint>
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
#include "support/unit_step_reference.h"

namespace rodida {
namespace {

using Arc = testing::ArcCase;

// One walker of an arc: a machine set up for it at the given scale, on a canvas that keeps only
// the pen; `unitSteps`: DrawArc hands the arc to the unit-step reference.
struct ArcWalker {
  ArcWalker(const Arc& a, float scale, bool simulating, bool unitSteps)
      : canvas(880, 496),
        host("50", CompensationSide::kOff),
        ctx(m, canvas, host, log, drawing, words),
        reference(ctx) {
    FormCreate(m);
    m.RunMode = true;
    m.Scale = scale;
    m.OffsetX = Sub32(a.cx, 2 * a.radius);
    m.OffsetY = Sub32(a.cy, 2 * a.radius);
    m.UnitFactor = 100;
    m.CutterRadius = 500;  // a match tolerance of 3
    m.Simulating = simulating;
    m.CutPenColor = kRed;
    m.CutPenWidth = 1000;
    drawing.passingReadout = host.ShowsPassingPositions();  // as a run takes it
    if (unitSteps) ctx.substitute = &reference;
    ctx.extents = &extents;
    reference.extents = &extents;
    SetPen(ctx, kRed, 1000);
    testing::StartArcCase(ctx, a);
    DrawArc(ctx, a.endZ);
  }

  Machine m;
  PenStateCanvas canvas;
  HeadlessHost host;
  SimLog log;  // never opened: the lines go nowhere
  StepDrawing drawing;
  LineWordCache words;
  RunContext ctx;
  testing::UnitStepReference reference;
  PathExtents extents;
};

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

TEST(ArcWalkReference, WalkEndsWhereTheUnitStepWalkDoes) {
  for (const Arc& a : Arcs()) {
    // At large scales every step of a large circle is drawn in full: slow, and no jump.
    const std::vector<float> scales = Abs64(a.radius) > 50000
                                          ? std::vector<float>{0.0001f, 0.01f}
                                          : std::vector<float>{0.0001f, 0.01f, 0.3f, 2.0f};
    for (float scale : scales) {
      for (bool simulating : {false, true}) {
        const ArcWalker walked(a, scale, simulating, false);
        const ArcWalker unitSteps(a, scale, simulating, true);
        EXPECT_TRUE(walked.m.PenX == a.targetX && walked.m.PenY == a.targetY);
        EXPECT_EQ(testing::StateDifference(walked.m, unitSteps.m), "")
            << "arc about " << a.cx << "," << a.cy << " radius " << a.radius << " from " << a.startX
            << "," << a.startY << " to " << a.targetX << "," << a.targetY << " direction " << a.dir
            << ", scale " << scale << ", simulating " << simulating;
        EXPECT_EQ(walked.extents.path, unitSteps.extents.path);
        EXPECT_EQ(walked.extents.cut, unitSteps.extents.cut);
        EXPECT_TRUE(walked.canvas.X() == unitSteps.canvas.X() &&
                    walked.canvas.Y() == unitSteps.canvas.Y() &&
                    walked.canvas.PenColor() == unitSteps.canvas.PenColor() &&
                    walked.canvas.PenWidth() == unitSteps.canvas.PenWidth());
        if (Abs64(a.radius) > kMaxWalkedRadius) {
          EXPECT_FALSE(walked.m.ArcStartFound);
        }
      }
    }
  }
}

}  // namespace
}  // namespace rodida

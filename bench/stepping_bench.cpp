// Unit stepping: bare (a canvas that keeps only the pen) and onto the raster canvas with a wide
// cutting pen.
#include <benchmark/benchmark.h>

#include "core/context.h"
#include "log/sim_log.h"
#include "motion/arc_stepper.h"
#include "motion/line_stepper.h"
#include "motion/step_pen.h"
#include "raster/raster_canvas.h"
#include "reader/line_words.h"
#include "run/headless_host.h"
#include "support/recording_canvas.h"

namespace rodida {
namespace {

constexpr float kTypicalScale = 0.07f;  // a 5 mm cutter (1000 units wide) is 70 pixels
constexpr int32_t kMove = 1000000;

// The simulation pass as a run makes it: Simulating, RUN mode, cutting below Z = 0.
void PrepareCut(Machine& m) {
  FormCreate(m);
  m.Simulating = true;
  m.RunMode = true;
  m.NoPause = true;
  m.UnitFactor = 100;
  m.Scale = kTypicalScale;
  m.CutPenColor = kRed;
  m.CutPenWidth = 1000;
  m.PenZ = -1;
  m.FirstCutSeen = true;
}

template <typename CanvasT>
void StepLines(benchmark::State& state, CanvasT& canvas) {
  Machine m;
  PrepareCut(m);
  HeadlessHost host("50", CompensationSide::kOff);
  SimLog log;
  StepDrawing drawing;
  LineWordCache lineWords;
  Context ctx(m, canvas, host, log, drawing, lineWords);
  SetPen(ctx, kRed, 1000);
  int64_t steps = 0;
  for (auto _ : state) {
    // Back and forth across the view at a slant, as a pocket's moves go.
    MoveLine(ctx, kMove, kMove / 3, -1);
    MoveLine(ctx, 0, 0, -1);
    steps += 2 * kMove;
  }
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

void BM_BareMoveLine(benchmark::State& state) {
  PenStateCanvas canvas(880, 496);
  StepLines(state, canvas);
}
BENCHMARK(BM_BareMoveLine)->Unit(benchmark::kMillisecond);

void BM_RasterMoveLine70px(benchmark::State& state) {
  RasterCanvas canvas(880, 496);
  StepLines(state, canvas);
}
BENCHMARK(BM_RasterMoveLine70px)->Unit(benchmark::kMillisecond);

void BM_BareDrawArc(benchmark::State& state) {
  PenStateCanvas canvas(880, 496);
  Machine m;
  PrepareCut(m);
  HeadlessHost host("50", CompensationSide::kOff);
  SimLog log;
  StepDrawing drawing;
  LineWordCache lineWords;
  Context ctx(m, canvas, host, log, drawing, lineWords);
  constexpr int32_t kRadius = 100000;
  int64_t steps = 0;
  for (auto _ : state) {
    m.PenX = m.ArcStartX = m.TargetX = kRadius;
    m.PenY = m.ArcStartY = m.TargetY = 0;
    m.CenterX = m.CenterY = 0;
    m.ArcRadius = kRadius;
    m.ArcDir = 0;
    m.MaxDelta = 565487;
    const int64_t before = m.StepCount;
    DrawArc(ctx, -1);
    steps += m.StepCount - before;
  }
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareDrawArc)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rodida

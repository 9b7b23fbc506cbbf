// The straight-move loop the stepping benchmarks share, on any canvas.
#pragma once

#include <benchmark/benchmark.h>

#include "log/sim_log.h"
#include "motion/line_stepper.h"
#include "motion/step_pen.h"
#include "reader/line_words.h"
#include "run/headless_host.h"
#include "run/run_context.h"

namespace rodida::bench {

constexpr float kTypicalScale = 0.07f;  // a 5 mm cutter (1000 units wide) is 70 pixels
constexpr int32_t kMove = 1000000;

// The simulation pass as a run makes it: Simulating, RUN mode, cutting below Z = 0.
inline void PrepareCut(Machine& m) {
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

// A machine prepared to cut, with everything a stepper's context refers to, on `canvas`.
struct CutRun {
  explicit CutRun(Canvas& canvas) : ctx(m, canvas, host, log, drawing, lineWords) { PrepareCut(m); }
  Machine m;
  HeadlessHost host{"50", CompensationSide::kOff};
  SimLog log;
  StepDrawing drawing;
  LineWordCache lineWords;
  RunContext ctx;
};

template <typename CanvasT>
void StepLines(benchmark::State& state, CanvasT& canvas) {
  CutRun run(canvas);
  RunContext& ctx = run.ctx;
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

}  // namespace rodida::bench

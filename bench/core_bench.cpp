// The simulator without a window or a picture, so it builds without Qt: unit stepping on a
// canvas that keeps only the pen, and whole headless DRAW runs (log included) on that canvas.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "motion/arc_stepper.h"
#include "motion/step_drawing.h"
#include "programs.h"
#include "reader/line_words.h"
#include "run/headless_host.h"
#include "run/headless_run.h"
#include "stepping.h"
#include "support/recording_canvas.h"

namespace rodida {
namespace {

void BM_BareMoveLine(benchmark::State& state) {
  PenStateCanvas canvas(880, 496);
  bench::StepLines(state, canvas);
}
BENCHMARK(BM_BareMoveLine)->Unit(benchmark::kMillisecond);

void BM_BareDrawArc(benchmark::State& state) {
  PenStateCanvas canvas(880, 496);
  bench::CutRun run(canvas);
  Machine& m = run.m;
  RunContext& ctx = run.ctx;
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

// A whole DRAW with its log; the canvas only follows the pen.
void BareDraw(benchmark::State& state, const std::vector<std::string>& program) {
  const auto logPath = std::filesystem::temp_directory_path() / "rodida-bench-core.LOG";
  int64_t lines = 0;
  for (auto _ : state) {
    HeadlessSettings settings;
    settings.programPath = "bench.cnc";
    settings.programLines = program;
    settings.logPath = logPath.string();
    PenStateCanvas canvas(settings.width, settings.height);
    RunHeadless(std::move(settings), canvas);
    lines += static_cast<int64_t>(program.size());
  }
  std::filesystem::remove(logPath);
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}

void BM_BareDrawPocket200k(benchmark::State& state) {
  BareDraw(state, bench::PocketProgram(200000));
}
BENCHMARK(BM_BareDrawPocket200k)->Unit(benchmark::kMillisecond);

void BM_BareDrawArcs5000UnderG41(benchmark::State& state) {
  BareDraw(state, bench::ArcProgram(5000));
}
BENCHMARK(BM_BareDrawArcs5000UnderG41)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rodida

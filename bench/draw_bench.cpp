// The whole headless DRAW (view fitting, preview, simulation with its log, return, overlay) of
// generated programs on the raster canvas.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "log/sim_log.h"
#include "motion/step_drawing.h"
#include "passes/contour.h"
#include "passes/view_fit.h"
#include "programs.h"
#include "raster/picture_run.h"
#include "reader/line_words.h"
#include "run/headless_host.h"
#include "run/run_context.h"

namespace rodida {
namespace {

// `keepsRelief`: the canvas keeps the relief of the cut too.
void Draw(benchmark::State& state, const std::vector<std::string>& program, CompensationSide side,
          bool keepsRelief = false) {
  const auto logPath = std::filesystem::temp_directory_path() / "rodida-bench.LOG";
  int64_t steps = 0;
  int64_t lines = 0;
  for (auto _ : state) {
    HeadlessSettings settings;
    settings.programPath = "bench.cnc";
    settings.programLines = program;
    settings.side = side;
    settings.logPath = logPath.string();
    RasterCanvas canvas(settings.width, settings.height);
    canvas.KeepRelief(keepsRelief);
    steps += RunHeadlessPicture(std::move(settings), canvas).run.Steps;
    lines += static_cast<int64_t>(program.size());
  }
  std::filesystem::remove(logPath);
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}

void BM_DrawPocket200k(benchmark::State& state) {
  Draw(state, bench::PocketProgram(200000), CompensationSide::kOff);
}
BENCHMARK(BM_DrawPocket200k)->Unit(benchmark::kMillisecond);

// The same DRAW keeping the relief; run.sh sets its cost beside the DRAW without it.
void BM_DrawPocket200kWithRelief(benchmark::State& state) {
  Draw(state, bench::PocketProgram(200000), CompensationSide::kOff, true);
}
BENCHMARK(BM_DrawPocket200kWithRelief)->Unit(benchmark::kMillisecond);

void BM_DrawArcs5000UnderG41(benchmark::State& state) {
  Draw(state, bench::ArcProgram(5000), CompensationSide::kOff);
}
BENCHMARK(BM_DrawArcs5000UnderG41)->Unit(benchmark::kMillisecond);

// Four circles of 2 and 4 m radius: millions of arc steps in a few lines.
void BM_DrawBigCircles(benchmark::State& state) {
  Draw(state, bench::BigCircleProgram(), CompensationSide::kOff);
}
BENCHMARK(BM_DrawBigCircles)->Unit(benchmark::kMillisecond);

// The same circles as helices: every Z step is logged and ends a stretch of quiet steps.
void BM_DrawBigHelices(benchmark::State& state) {
  Draw(state, bench::BigHelixProgram(), CompensationSide::kOff);
}
BENCHMARK(BM_DrawBigHelices)->Unit(benchmark::kMillisecond);

// The part of that DRAW that the contour takes: view fitting, the preview and the overlay (with
// its approach), as a run makes them; run.sh sets it beside the whole DRAW.
void BM_ContourOfBigCircles(benchmark::State& state) {
  const ProgramText program = bench::BigCircleProgram();
  for (auto _ : state) {
    Machine m;
    FormCreate(m);
    m.ProgramLines = program;
    RasterCanvas canvas(880, 496);
    HeadlessHost host("50", CompensationSide::kOff);
    SimLog log;
    StepDrawing drawing;
    LineWordCache lineWords;
    lineWords.Reset(program.size());
    RunContext ctx(m, canvas, host, log, drawing, lineWords);
    FitView(ctx);
    DrawContour(ctx, ContourKind::kPreview);
    DrawContour(ctx, ContourKind::kOverlay);
    benchmark::DoNotOptimize(canvas.Picture());
  }
}
BENCHMARK(BM_ContourOfBigCircles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rodida

// The whole headless DRAW (view fitting, preview, simulation with its log, return, overlay) of
// generated programs on the raster canvas.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/context.h"
#include "log/sim_log.h"
#include "programs.h"
#include "raster/raster_canvas.h"
#include "run/draw_run.h"
#include "run/headless_host.h"

namespace rodida {
namespace {

void Draw(benchmark::State& state, const std::vector<std::string>& program, CompensationSide side) {
  const auto logPath = std::filesystem::temp_directory_path() / "rodida-bench.LOG";
  int64_t steps = 0;
  int64_t lines = 0;
  for (auto _ : state) {
    Machine m;
    FormCreate(m);
    m.FileName = "bench.cnc";
    m.ProgramLines = program;
    m.RunMode = true;
    RasterCanvas canvas(880, 496);
    HeadlessHost host("50", side);
    SimLog log;
    log.SetPathOverride(logPath.string());
    Context ctx(m, canvas, host, log);
    steps += LineButtonClick(ctx).Steps;
    canvas.Flush();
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

void BM_DrawArcs5000UnderG41(benchmark::State& state) {
  Draw(state, bench::ArcProgram(5000), CompensationSide::kOff);
}
BENCHMARK(BM_DrawArcs5000UnderG41)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rodida

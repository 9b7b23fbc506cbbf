// The whole headless DRAW (view fitting, preview, simulation with its log, return, overlay) of
// generated programs on the raster canvas.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "programs.h"
#include "raster/picture_run.h"

namespace rodida {
namespace {

void Draw(benchmark::State& state, const std::vector<std::string>& program, CompensationSide side) {
  const auto logPath = std::filesystem::temp_directory_path() / "rodida-bench.LOG";
  int64_t steps = 0;
  int64_t lines = 0;
  for (auto _ : state) {
    HeadlessSettings settings;
    settings.programPath = "bench.cnc";
    settings.programLines = program;
    settings.side = side;
    settings.logPath = logPath.string();
    steps += RunHeadlessPicture(std::move(settings)).run.Steps;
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

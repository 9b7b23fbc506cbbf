// Encoding the finished picture of the 200,000-line pocket as PNG, as rodida-sim --png and the
// window's picture saving make it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "programs.h"
#include "raster/picture_run.h"
#include "raster/png_encoder.h"

namespace rodida {
namespace {

void BM_PngOfPocket200kPicture(benchmark::State& state) {
  HeadlessSettings settings;
  settings.programPath = "bench.cnc";
  settings.programLines = bench::PocketProgram(200000);
  const auto logPath = std::filesystem::temp_directory_path() / "rodida-picture-bench.LOG";
  settings.logPath = logPath.string();
  RasterCanvas canvas(settings.width, settings.height);
  RunHeadlessPicture(std::move(settings), canvas);
  std::filesystem::remove(logPath);
  const PictureView picture = canvas.Picture();
  int64_t bytes = 0;
  for (auto _ : state) bytes += PngOf(picture).size();
  state.counters["PNG bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PngOfPocket200kPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rodida

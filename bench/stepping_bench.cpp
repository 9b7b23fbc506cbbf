// Unit stepping onto the raster canvas with a wide cutting pen (bare stepping is in
// core_bench.cpp).
#include <benchmark/benchmark.h>

#include "raster/raster_canvas.h"
#include "stepping.h"

namespace rodida {
namespace {

void BM_RasterMoveLine70px(benchmark::State& state) {
  RasterCanvas canvas(880, 496);
  bench::StepLines(state, canvas);
}
BENCHMARK(BM_RasterMoveLine70px)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rodida

// Unit stepping onto the raster canvas with a wide cutting pen, and the cost of the window's
// message pump when nothing is pending (bare stepping is in core_bench.cpp).
#include <benchmark/benchmark.h>

#include "gui/raster_canvas.h"
#include "gui/view_main.h"
#include "stepping.h"

namespace rodida {
namespace {

void BM_RasterMoveLine70px(benchmark::State& state) {
  RasterCanvas canvas(880, 496);
  bench::StepLines(state, canvas);
}
BENCHMARK(BM_RasterMoveLine70px)->Unit(benchmark::kMillisecond);

void BM_QtProcessMessagesIdle(benchmark::State& state) {
  TForm1 form;
  for (auto _ : state) form.ProcessMessages();
}
BENCHMARK(BM_QtProcessMessagesIdle);

}  // namespace
}  // namespace rodida

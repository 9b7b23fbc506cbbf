// The cost of the window's message pump when nothing is pending: the steppers call it at
// every step.
#include <benchmark/benchmark.h>

#include "gui/view_main.h"

namespace rodida {
namespace {

void BM_QtProcessMessagesIdle(benchmark::State& state) {
  TForm1 form;
  for (auto _ : state) form.ProcessMessages();
}
BENCHMARK(BM_QtProcessMessagesIdle);

}  // namespace
}  // namespace rodida

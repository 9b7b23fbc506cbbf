// The log's own share of a run: the lines that the moves of a 200,000-line pocket write (the
// three block dumps of each move and its "LineTo:" and "PenPos:" lines), formatted and written
// to a file, and the integer field the log and the readouts write most.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/machine.h"
#include "log/format.h"
#include "log/sim_log.h"

namespace rodida {
namespace {

constexpr int32_t kMoves = 200000;
constexpr int32_t kRow = 200;  // moves of 0.5 mm along X, then the next row back

void BM_LogPocketLines(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / "rodida-bench-log.LOG";
  SimLog log;
  log.SetPathOverride(path.string());
  for (auto _ : state) {
    log.Create("pocket.cnc");
    TBlock window[3];
    for (int32_t move = 0; move < kMoves; ++move) {
      const int32_t row = move / kRow;
      const int32_t x = (row % 2 == 0 ? move % kRow : kRow - move % kRow) * 50;
      window[0] = window[1];
      window[0].Code |= kConsumed;
      window[1] = window[2];
      window[2] = TBlock{CodeOf('G', 1), row % 2 == 0 ? 0.0f : 3.1415927f, x, row * 50, -1};
      log.Block("Data[1] ", window[0]);
      log.Block("Data[2] ", window[1]);
      log.Block("Data[3] ", window[2]);
      log.Position("LineTo:", row % 2 == 0 ? 50 : -50, 0, 0);
      log.Position("PenPos:", x, row * 50, -1);
    }
    log.Close();
  }
  state.SetItemsProcessed(state.iterations() * kMoves);
  std::filesystem::remove(path);
}
BENCHMARK(BM_LogPocketLines)->Unit(benchmark::kMillisecond);

void BM_WriteIntField(benchmark::State& state) {
  char field[kMaxField];
  int64_t value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(WriteInt(field, value, 6));
    value = value < 200000 ? value + 37 : -99999;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteIntField);

}  // namespace
}  // namespace rodida

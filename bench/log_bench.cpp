// The log's own share of a run: the lines that the moves of a 200,000-line pocket write (the
// three block dumps of each move and its "LineTo:" and "PenPos:" lines), formatted and written
// to a file, the integer field the log and the readouts write most, and the floor of writing
// the pocket's log: its 49 MB in the log's pieces, to a new file and over an old one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/machine.h"
#include "core/output_file.h"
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

// Arg 0: the log's name is free (a first run); 1: it holds the log of the run before.
void BM_WritePocketLogText(benchmark::State& state) {
  constexpr size_t kLogBytes = 49 << 20;
  constexpr size_t kPiece = 1 << 18;  // what the log hands its writer at a time
  const auto path = std::filesystem::temp_directory_path() / "rodida-bench-floor.LOG";
  const std::string piece(kPiece, 'x');
  const bool overOld = state.range(0) == 1;
  for (auto _ : state) {
    if (!overOld) {
      state.PauseTiming();
      std::filesystem::remove(path);
      state.ResumeTiming();
    }
    OutputFile file = OutputFile::Open(path.string(), {});
    file.Lock();
    file.WriteOver();
    for (size_t written = 0; written < kLogBytes; written += kPiece) file.Write(piece);
    file.Close();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLogBytes));
  std::filesystem::remove(path);
}
BENCHMARK(BM_WritePocketLogText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

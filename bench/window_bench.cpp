// The window during a run: the cost of its message pump when nothing is pending (the steppers
// call it every few drawn steps), and how long it takes from a click on STOP to the end of the
// run, on programs whose steps are cheap.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "gui/view_main.h"
#include "programs.h"

namespace rodida {
namespace {

void BM_QtProcessMessagesIdle(benchmark::State& state) {
  TForm1 form;
  for (auto _ : state) form.ProcessMessages();
}
BENCHMARK(BM_QtProcessMessagesIdle);

// The window, timing the stretches between the calls of its pump: a click waits at most the
// longest stretch (and the pump's own millisecond) before the window handles it.
class TimedForm : public TForm1 {
 public:
  void ProcessMessages() override {
    const qint64 now = clock_.nsecsElapsed();
    if (pumped_) longest = std::max(longest, now - last_);
    pumped_ = true;
    last_ = now;
    TForm1::ProcessMessages();
  }
  void RunStarted() override {
    TForm1::RunStarted();
    clock_.start();
    pumped_ = false;
  }
  qint64 longest = 0;

 private:
  QElapsedTimer clock_;
  bool pumped_ = false;
  qint64 last_ = 0;
};

// STOP clicked `afterMs` into a RUN of the program: the longest time to the run's end (which
// still draws the contour), and the longest stretch of the run without a pump.
void StopLatency(benchmark::State& state, const ProgramText& program, int afterMs) {
  const auto path = std::filesystem::temp_directory_path() / "rodida-bench-stop.cnc";
  {
    std::ofstream file(path, std::ios::binary);
    for (std::string_view line : program) file << line << "\r\n";
  }
  TimedForm form;
  form.LoadFile(QString::fromStdString(path.string()));
  form.ToggleRunMode();  // RUN
  qint64 longest = 0;
  for (auto _ : state) {
    QElapsedTimer sinceStop;
    QTimer::singleShot(afterMs, &form, [&] {
      sinceStop.start();
      form.Stop();
    });
    form.Draw();
    if (sinceStop.isValid()) longest = std::max(longest, sinceStop.nsecsElapsed());
  }
  std::filesystem::remove(path);
  std::filesystem::remove(std::filesystem::path(path).replace_extension(".LOG"));
  state.counters["stop_ms"] = static_cast<double>(longest) / 1e6;
  state.counters["unpumped_ms"] = static_cast<double>(form.longest) / 1e6;
}

void BM_StopDuringPocket200k(benchmark::State& state) {
  StopLatency(state, bench::PocketProgram(200000), 60);
}
BENCHMARK(BM_StopDuringPocket200k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StopDuringBigCircles(benchmark::State& state) {
  StopLatency(state, bench::BigCircleProgram(), 40);
}
BENCHMARK(BM_StopDuringBigCircles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace rodida

// The window against the headless runner, and the window during a run. The message pump's
// cost when nothing is pending (the steppers call it every few drawn steps); the whole DRAW of
// the 200,000-line pocket in the main window with every panel shown (listing, findings, status
// bar, the path record) beside the same DRAW headless: the window's goal is at most 1.2 times the
// headless time (also told against a headless run that follows the readout as the window
// does); and how long it takes from a click on STOP to the end of a run.
//
// A window's DRAW is timed as the user waits for it: from DRAW until the run's end is on the
// screen (the status bar's "Finished" painted, the drawing for the form alone) and the window
// has handled what the run's end left it to do, with the window settled before the first one.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "gui/main_window.h"
#include "gui/paint_box.h"
#include "gui/view_main.h"
#include "log/sim_log.h"
#include "motion/step_drawing.h"
#include "programs.h"
#include "raster/picture_run.h"
#include "reader/line_words.h"
#include "run/draw_run.h"
#include "run/headless_host.h"

namespace rodida {
namespace {

void BM_QtProcessMessagesIdle(benchmark::State& state) {
  TForm1 form;
  for (auto _ : state) form.RunHost().ProcessMessages();
}
BENCHMARK(BM_QtProcessMessagesIdle);

// The pocket as a file in a folder of its own, for both runs.
class PocketFile {
 public:
  PocketFile() : lines_(bench::PocketProgram(200000)) {
    QFile file(dir_.filePath("pocket.cnc"));
    file.open(QIODevice::WriteOnly);
    for (std::string_view line : lines_) {
      file.write(line.data(), static_cast<qint64>(line.size()));
      file.write("\r\n");
    }
  }
  std::string Path() const { return QFile::encodeName(dir_.filePath("pocket.cnc")).toStdString(); }
  std::string LogPath(const char* name) const {
    return QFile::encodeName(dir_.filePath(name)).toStdString();
  }
  const ProgramText& Lines() const { return lines_; }

 private:
  QTemporaryDir dir_;
  ProgramText lines_;
};

void BM_HeadlessDrawPocket200k(benchmark::State& state) {
  const PocketFile pocket;
  for (auto _ : state) {
    HeadlessSettings settings;
    settings.programPath = pocket.Path();
    settings.programLines = pocket.Lines();
    settings.logPath = pocket.LogPath("headless.LOG");
    RunHeadlessPicture(std::move(settings));
  }
}
BENCHMARK(BM_HeadlessDrawPocket200k)->Unit(benchmark::kMillisecond)->UseRealTime();

// The headless host keeps only the last position, so its run passes whole units without
// stopping; the window shows the readout at each of them. The same headless DRAW with a host
// that follows the readout as the window does (told each position as numbers, keeping the
// last) tells the window's own cost apart from that.
class FollowingHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  bool ShowsPassingPositions() override { return true; }
  bool TakesToolPositions() override { return true; }
  void ShowToolPosition(const ToolPosition& at) override { last = at; }
  ToolPosition last;
};

void BM_HeadlessFollowingDrawPocket200k(benchmark::State& state) {
  const PocketFile pocket;
  for (auto _ : state) {
    Machine m;
    FormCreate(m);
    m.FileName = pocket.Path();
    m.ProgramLines = pocket.Lines();
    m.RunMode = true;
    RasterCanvas canvas(880, 496);
    FollowingHost host("50", CompensationSide::kOff);
    SimLog log;
    log.SetPathOverride(pocket.LogPath("following.LOG"));
    StepDrawing drawing;
    LineWordCache words;
    RunContext ctx(m, canvas, host, log, drawing, words);
    LineButtonClick(ctx);
    canvas.Flush();
  }
}
BENCHMARK(BM_HeadlessFollowingDrawPocket200k)->Unit(benchmark::kMillisecond)->UseRealTime();

// Lets the window handle its events for `ms` milliseconds: the docks' animations, the layout
// and the first paints of a window just shown or of a program just loaded.
void Settle(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Watches a widget for the paint that shows a run's end: the DRAW the user sees as done.
class EndShown : public QObject {
 public:
  EndShown(TForm1& form, QWidget& shows) : shows_(shows) {
    connect(&form, &TForm1::runEnded, this, [this] { ended_ = true; });
    shows_.installEventFilter(this);
  }
  // From the DRAW until the end is painted and the window has handled all that was left
  // pending then (the check's findings of the run, the repaints they ask for).
  void Draw(TForm1& form) {
    ended_ = shown_ = false;
    form.Draw();
    QElapsedTimer waited;
    waited.start();
    // The wait wakes for every event; a paint that never comes ends it after a while.
    while (!shown_ && waited.elapsed() < kMostWaitMs) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
    for (int pass = 0; pass < kMostPasses && events->processEvents(QEventLoop::AllEvents); ++pass) {
    }
  }
  bool Shown() const { return shown_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &shows_ && event->type() == QEvent::Paint && ended_) shown_ = true;
    return false;
  }

 private:
  static constexpr qint64 kMostWaitMs = 5000;
  static constexpr int kMostPasses = 100;
  QWidget& shows_;
  bool ended_ = false;
  bool shown_ = false;
};

// The form alone, as a top-level window of its designed size: until the drawing shows the end.
void BM_FormDrawPocket200k(benchmark::State& state) {
  const PocketFile pocket;
  TForm1 form;
  form.show();
  Settle(300);
  form.LoadFile(pocket.Path());
  form.Controls().RunModeButton().click();  // RUN: no pauses
  Settle(100);
  EndShown end(form, form.Controls().Drawing());
  for (auto _ : state) {
    end.Draw(form);
    if (!end.Shown()) state.SkipWithError("the drawing was not painted after the run");
  }
}
BENCHMARK(BM_FormDrawPocket200k)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main window, until the status bar shows "Finished".
void BM_WindowDrawPocket200k(benchmark::State& state) {
  const PocketFile pocket;
  QTemporaryDir settingsDir;
  QSettings settings(settingsDir.filePath("settings.ini"), QSettings::IniFormat);
  MainWindow window(settings);
  window.show();
  Settle(300);
  window.Open(pocket.Path());
  window.Form().Controls().RunModeButton().click();  // RUN: no pauses
  Settle(100);
  auto* runState = window.findChild<QLabel*>("RunState");
  if (runState == nullptr) {
    state.SkipWithError("the status bar has no run state");
    return;
  }
  EndShown end(window.Form(), *runState);
  for (auto _ : state) {
    end.Draw(window.Form());
    if (!end.Shown()) state.SkipWithError("the status bar did not show the end of the run");
  }
}
BENCHMARK(BM_WindowDrawPocket200k)->Unit(benchmark::kMillisecond)->UseRealTime();

// The form's host, timing the stretches between the calls of its pump: a click waits at most
// the longest stretch (and the pump's own millisecond) before the window handles it.
class TimedHost : public Host {
 public:
  explicit TimedHost(FormHost& host) : host_(host) {}
  void ProcessMessages() override {
    const qint64 now = clock_.nsecsElapsed();
    if (pumped_) longest = std::max(longest, now - last_);
    pumped_ = true;
    last_ = now;
    host_.ProcessMessages();
  }
  void RunStarted() override {
    host_.RunStarted();
    clock_.start();
    pumped_ = false;
  }
  std::string CutterRadiusText() override { return host_.CutterRadiusText(); }
  CompensationSide CompensationChoice() override { return host_.CompensationChoice(); }
  char DecimalSeparator() override { return host_.DecimalSeparator(); }
  void ShowPosition(const std::string& text) override { host_.ShowPosition(text); }
  bool TakesToolPositions() override { return host_.TakesToolPositions(); }
  void ShowToolPosition(const ToolPosition& at) override { host_.ShowToolPosition(at); }
  bool ShowsPassingPositions() override { return host_.ShowsPassingPositions(); }
  void ClearArcStatus() override { host_.ClearArcStatus(); }
  void AppendArcStatus(const std::string& mark) override { host_.AppendArcStatus(mark); }
  void RunEnded() override { host_.RunEnded(); }
  void BlockExecuted(int32_t programLine) override { host_.BlockExecuted(programLine); }
  int64_t PumpInterval() override { return host_.PumpInterval(); }
  void WaitForMessages() override { host_.WaitForMessages(); }
  qint64 longest = 0;

 private:
  FormHost& host_;
  QElapsedTimer clock_;
  bool pumped_ = false;
  qint64 last_ = 0;
};

// A DRAW of the form's program as its DRAW button runs it, with the timed host.
void TimedDraw(TForm1& form, TimedHost& host, SimLog& log) {
  StepDrawing drawing;
  LineWordCache lineWords;
  RunContext ctx(form.machine(), form.canvas(), host, log, drawing, lineWords);
  LineButtonClick(ctx);
  form.RunHost().ShowPicture();
}

// STOP clicked `afterMs` into a RUN of the program: the longest time to the run's end (which
// still draws the contour), and the longest stretch of the run without a pump.
void StopLatency(benchmark::State& state, const ProgramText& program, int afterMs) {
  const auto path = std::filesystem::temp_directory_path() / "rodida-bench-stop.cnc";
  {
    std::ofstream file(path, std::ios::binary);
    for (std::string_view line : program) file << line << "\r\n";
  }
  TForm1 form;
  TimedHost host(form.RunHost());
  SimLog log;
  form.LoadFile(QString::fromStdString(path.string()));
  form.ToggleRunMode();  // RUN
  qint64 longest = 0;
  for (auto _ : state) {
    QElapsedTimer sinceStop;
    QTimer::singleShot(afterMs, &form, [&] {
      sinceStop.start();
      form.Stop();
    });
    TimedDraw(form, host, log);
    if (sinceStop.isValid()) longest = std::max(longest, sinceStop.nsecsElapsed());
  }
  std::filesystem::remove(path);
  std::filesystem::remove(std::filesystem::path(path).replace_extension(".LOG"));
  state.counters["stop_ms"] = static_cast<double>(longest) / 1e6;
  state.counters["unpumped_ms"] = static_cast<double>(host.longest) / 1e6;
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

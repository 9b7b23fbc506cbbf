// The window against the headless runner. The message pump's cost when nothing is pending (the
// steppers call it at every step), and the whole DRAW of the 200,000-line pocket in the main
// window with every panel shown (listing, findings, status bar, the path record) beside the
// same DRAW headless: the window's goal is at most 1.2 times the headless time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <string>

#include "gui/main_window.h"
#include "gui/view_main.h"
#include "programs.h"
#include "raster/picture_run.h"

namespace rodida {
namespace {

void BM_QtProcessMessagesIdle(benchmark::State& state) {
  TForm1 form;
  for (auto _ : state) form.ProcessMessages();
}
BENCHMARK(BM_QtProcessMessagesIdle);

// The pocket as a file in a folder of its own, for both runs.
class PocketFile {
 public:
  PocketFile() : lines_(bench::PocketProgram(200000)) {
    QFile file(dir_.filePath("pocket.cnc"));
    file.open(QIODevice::WriteOnly);
    for (const std::string& line : lines_) file.write((line + "\r\n").c_str());
  }
  std::string Path() const { return QFile::encodeName(dir_.filePath("pocket.cnc")).toStdString(); }
  std::string LogPath(const char* name) const {
    return QFile::encodeName(dir_.filePath(name)).toStdString();
  }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  QTemporaryDir dir_;
  std::vector<std::string> lines_;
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

// The form alone, as a top-level window of its designed size.
void BM_FormDrawPocket200k(benchmark::State& state) {
  const PocketFile pocket;
  TForm1 form;
  form.show();
  QApplication::processEvents();
  form.LoadFile(pocket.Path());
  form.findChild<QPushButton*>("Button2")->click();  // RUN: no pauses
  for (auto _ : state) form.Draw();
}
BENCHMARK(BM_FormDrawPocket200k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowDrawPocket200k(benchmark::State& state) {
  const PocketFile pocket;
  QTemporaryDir settingsDir;
  QSettings settings(settingsDir.filePath("settings.ini"), QSettings::IniFormat);
  MainWindow window(settings);
  window.show();
  QApplication::processEvents();
  window.Open(pocket.Path());
  auto* runMode = window.findChild<QPushButton*>("Button2");
  runMode->click();  // RUN: no pauses
  for (auto _ : state) {
    window.Form().Draw();
    state.PauseTiming();
    QApplication::processEvents();  // what the window does after the run, not timed
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WindowDrawPocket200k)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rodida

// A machine with a recording canvas, a scripted host and a log in a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "log/sim_log.h"
#include "motion/step_drawing.h"
#include "reader/line_words.h"
#include "reader/program_loader.h"
#include "run/headless_host.h"
#include "run/run_context.h"
#include "support/recording_canvas.h"
#include "support/unprivileged.h"

namespace rodida::testing {

// A host whose message pump and wait run test code.
class ScriptedHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void ProcessMessages() override {
    ++pumps;
    if (onPump) onPump();
  }
  // The scripts count the pumps of single steps.
  int64_t PumpInterval() override { return 1; }
  void WaitForMessages() override {
    ++waits;
    if (onWait) onWait();
  }
  void ShowPosition(const std::string& text) override {
    HeadlessHost::ShowPosition(text);
    ++positionShows;
  }
  // The scripts follow the readout as the window does.
  bool ShowsPassingPositions() override { return true; }
  void RunStarted() override {
    HeadlessHost::RunStarted();
    ++runsStarted;
  }
  void RunEnded() override {
    HeadlessHost::RunEnded();
    ++runsEnded;
    if (onRunEnded) onRunEnded();
  }
  void BlockExecuted(int32_t programLine) override {
    executedLines.push_back(programLine);
    if (onBlock) onBlock(programLine);
  }
  void ContourMoved(const ContourMove& move) override {
    if (onContour) onContour(move);
  }
  std::function<void()> onPump;
  std::function<void(int32_t programLine)> onBlock;
  std::function<void(const ContourMove&)> onContour;
  std::function<void()> onWait;
  std::function<void()> onRunEnded;
  int pumps = 0;
  int waits = 0;
  int positionShows = 0;
  int runsStarted = 0;
  int runsEnded = 0;
  std::vector<int32_t> executedLines;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The log's lines without their CR LF ends.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

class SimFixture : public ::testing::Test {
 protected:
  SimFixture()
      : canvas(880, 496), host("50", CompensationSide::kOff), ctx{m,   canvas,  host,
                                                                  log, drawing, lineWords} {
    // A parameterised test's name holds a "/": the folder is one, not a folder in another.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir = std::filesystem::temp_directory_path() /
          ("rodida-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::create_directories(dir);
    FormCreate(m);
    m.FileName = (dir / "TEIL.CNC").string();
    m.RunMode = true;
  }
  ~SimFixture() override {
    // The log first: its writer would bring a deleted log back while the folder goes.
    log.Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void SetProgram(const std::string& text) { m.ProgramLines = SplitProgramText(text); }

  // Starts a log and returns the lines written until now (after "Log of:").
  void StartLog() { log.Create(m.FileName); }
  std::vector<std::string> LogLines() {
    log.Flush();
    std::vector<std::string> lines = SplitLines(ReadFile(log.Path()));
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
  }

  // The canvas points of the LineTo records, as (column, row).
  std::vector<std::pair<int64_t, int64_t>> DrawnPoints() const {
    std::vector<std::pair<int64_t, int64_t>> points;
    for (const auto& r : canvas.records) {
      if (r.op == RecordingCanvas::Op::kLineTo) points.emplace_back(r.x, r.y);
    }
    return points;
  }

  std::filesystem::path dir;
  Machine m;
  RecordingCanvas canvas;
  ScriptedHost host;
  SimLog log;
  StepDrawing drawing;
  LineWordCache lineWords;
  RunContext ctx;
};

}  // namespace rodida::testing

// libFuzzer target: arbitrary bytes as a part program, with an arbitrary radius text and
// compensation entry, through a whole headless DRAW (set up as RunHeadless sets it up, with a
// host and a canvas of the target's own that stop a slow run).
//
// Input layout: byte 0 chooses the compensation entry (mod 3) and the picture's size (the
// rest); the bytes up to the first newline are the radius text; the rest is the program file's
// text.
//
// Slow units are bounded so that the rate of runs holds as the corpus grows: the picture is
// 32 to 144 pixels wide and 18 to 81 high (the run draws only the steps that change a pixel, so
// a small picture takes a fraction of the time of the window's), only the first 3072 bytes are
// read (a run's time grows with its program, and a longer one reaches no other code), a run
// that has taken 15 ms is stopped as the window's STOP stops it (long or huge moves, arcs walked
// round again, every Z step of a helix logged, steps the quiet box cannot take together), and a
// unit that took longer than that is run but not kept in the corpus, so that the fuzzer does not
// breed from it. Where a run is stopped depends on the machine's speed: an input that fails only
// after its first 15 ms shows its failure again with a larger kLongestRun.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "log/sim_log.h"
#include "motion/step_drawing.h"
#include "reader/line_words.h"
#include "reader/program_loader.h"
#include "run/draw_run.h"
#include "run/headless_host.h"
#include "run/run_context.h"
#include "support/recording_canvas.h"
#include "unit_rejection.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kLongestInput = 3072;
constexpr std::chrono::milliseconds kLongestRun{15};
// The drawn steps a run takes at most between two pumps. A window lets as many pass between two
// pumps of its messages; the steps of a straight move or an octant that change no pixel are
// still taken together, up to this many at a time.
constexpr int64_t kStepsBetweenPumps = 65536;

// Presses STOP once the run has taken kLongestRun. The time is looked at in every pump (after
// each move of the simulation and at least every kStepsBetweenPumps drawn steps) and at every
// line drawn, so that the contour passes, which do not pump, stop too: their walks end on STOP
// as the simulation's do. A simulating walk in the unseen region (left of or below the view)
// draws nothing but pumps as drawn steps do, so it stops too.
class RunBudget {
 public:
  RunBudget(rodida::Machine& m, Clock::time_point start) : m_(m), start_(start) {}
  void Look() {
    if (Clock::now() - start_ > kLongestRun) m_.StopRequested = true;
  }

 private:
  rodida::Machine& m_;
  const Clock::time_point start_;
};

class BudgetHost : public rodida::HeadlessHost {
 public:
  BudgetHost(RunBudget& budget, std::string radius, rodida::CompensationSide side)
      : HeadlessHost(std::move(radius), side), budget_(budget) {}
  void ProcessMessages() override { budget_.Look(); }
  int64_t PumpInterval() override { return kStepsBetweenPumps; }

 private:
  RunBudget& budget_;
};

class BudgetCanvas : public rodida::PenStateCanvas {
 public:
  BudgetCanvas(RunBudget& budget, int width, int height)
      : PenStateCanvas(width, height), budget_(budget) {}
  void LineTo(int64_t x, int64_t y) override {
    PenStateCanvas::LineTo(x, y);
    budget_.Look();
  }

 private:
  RunBudget& budget_;
};

// One DRAW of the unit, all it made gone when it returns.
void RunDraw(const uint8_t* data, size_t size, Clock::time_point start) {
  using namespace rodida;
  size = std::min(size, kLongestInput);
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t newline = input.find('\n');
  const std::string radius = newline == std::string::npos ? "50" : input.substr(0, newline);
  const std::string text = newline == std::string::npos ? input : input.substr(newline + 1);

  Machine m;
  FormCreate(m);
  m.FileName = "fuzz.cnc";
  m.ProgramLines = SplitProgramText(text);
  m.RunMode = true;
  RunBudget budget(m, start);
  BudgetHost host(budget, radius, static_cast<CompensationSide>(data[0] % 3));
  const int picture = data[0] / 3;
  BudgetCanvas canvas(budget, 32 + picture % 8 * 16, 18 + picture / 8 % 8 * 9);
  SimLog log;
  log.SetPathOverride("/dev/null");
  StepDrawing drawing;
  LineWordCache lineWords;
  RunContext ctx(m, canvas, host, log, drawing, lineWords);
  LineButtonClick(ctx);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto start = Clock::now();
  RunDraw(data, size, start);
  if (Clock::now() - start > kLongestRun) RejectUnit();
  return 0;
}

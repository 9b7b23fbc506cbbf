#include "check/program_walk.h"

#include <utility>

#include "check/run_findings.h"
#include "log/sim_log.h"
#include "motion/arc_stepper.h"
#include "motion/step_drawing.h"
#include "run/draw_run.h"
#include "run/headless_host.h"
#include "run/headless_run.h"
#include "run/run_context.h"

namespace rodida {

namespace {

// A canvas of the runner's default size that keeps nothing: every stroke is a no-op, so the
// step drawing may take the steps between strokes together as it does on the raster canvas.
class NothingKept : public Canvas {
 public:
  NothingKept() : Canvas(HeadlessSettings{}.width, HeadlessSettings{}.height) {}
  void MoveTo(int64_t, int64_t) override {}
  void LineTo(int64_t, int64_t) override {}
  void FillRect(int, int, int, int) override {}
  bool RepeatedLineToIsNoOp() const override { return true; }
};

// The walk's moves. A straight move always ends with the pen on its target (every axis makes
// exactly its distance in steps, a long move jumps there), and nothing the run decides later
// reads how it got there: only arcs decide anything on their way, by meeting their start and
// end points or not. So a straight move goes to its end at once, and an arc is walked by the
// run's own arc stepper, step by step, as in a DRAW (its straight moves stepped as ever).
class StraightMovesAtOnce : public StepperSubstitute {
 public:
  explicit StraightMovesAtOnce(StepContext& ctx) : ctx_(ctx) { ctx_.substitute = this; }
  StraightMovesAtOnce(const StraightMovesAtOnce&) = delete;
  StraightMovesAtOnce& operator=(const StraightMovesAtOnce&) = delete;
  ~StraightMovesAtOnce() override { ctx_.substitute = nullptr; }

  void MoveLine(int32_t x, int32_t y, int32_t z) override {
    ctx_.m.PenX = x;
    ctx_.m.PenY = y;
    ctx_.m.PenZ = z;
  }
  void DrawArc(int32_t endZ) override {
    ctx_.substitute = nullptr;
    rodida::DrawArc(ctx_, endZ);
    ctx_.substitute = this;
  }

 private:
  StepContext& ctx_;
};

}  // namespace

RunLeftovers WalkProgram(const LoadedProgram& program, ProgramText lines,
                         const std::string& cutterRadiusText, CompensationSide side) {
  Machine m;
  FormCreate(m);
  m.ProgramLines = std::move(lines);
  m.RunMode = true;
  RunFindings found;
  ArcStatusHost host(
      m, [&found](const Machine& at, const std::string& mark) { found.Record(at, mark); },
      cutterRadiusText, side);
  SimLog log;
  log.Silence();
  StepDrawing drawing;
  LineWordCache words;
  NothingKept canvas;
  RunContext ctx(m, canvas, host, log, drawing, words);
  ctx.drawsContour = false;
  {
    StraightMovesAtOnce moves(ctx);
    LineButtonClick(ctx);
  }
  return RunLeftovers{std::move(m.ProgramLines), std::move(words), found.Findings(program)};
}

}  // namespace rodida

#include "check/program_walk.h"

#include <utility>

#include "check/run_findings.h"
#include "run/headless_run.h"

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

}  // namespace

RunLeftovers WalkProgram(const LoadedProgram& program, ProgramText lines,
                         const std::string& cutterRadiusText, CompensationSide side) {
  HeadlessSettings settings;
  settings.programLines = std::move(lines);
  settings.cutterRadiusText = cutterRadiusText;
  settings.side = side;
  settings.walkOnly = true;
  RunFindings found;
  settings.onArcStatus = [&found](const Machine& m, const std::string& mark) {
    found.Record(m, mark);
  };
  NothingKept canvas;
  HeadlessOutcome outcome = RunHeadless(std::move(settings), canvas);
  return RunLeftovers{std::move(outcome.programLines), std::move(outcome.lineWords),
                      found.Findings(program)};
}

}  // namespace rodida

#include "run/headless_run.h"

#include <utility>

#include "log/sim_log.h"
#include "motion/step_drawing.h"
#include "reader/line_words.h"
#include "run/headless_host.h"
#include "run/run_context.h"

namespace rodida {

namespace {

// The headless host, passing on what the run appends to the arc status.
class ObservedHost : public HeadlessHost {
 public:
  ObservedHost(const Machine& m, HeadlessSettings& settings)
      : HeadlessHost(std::move(settings.cutterRadiusText), settings.side,
                     settings.decimalSeparator),
        m_(m),
        onArcStatus_(std::move(settings.onArcStatus)) {}
  void AppendArcStatus(const std::string& mark) override {
    HeadlessHost::AppendArcStatus(mark);
    if (onArcStatus_) onArcStatus_(m_, mark);
  }

 private:
  const Machine& m_;
  std::function<void(const Machine&, const std::string&)> onArcStatus_;
};

}  // namespace

HeadlessOutcome RunHeadless(HeadlessSettings settings, Canvas& canvas) {
  Machine m;
  FormCreate(m);
  m.FileName = std::move(settings.programPath);
  m.ProgramLines = std::move(settings.programLines);
  m.RunMode = true;
  ObservedHost host(m, settings);
  SimLog log;
  log.SetPathOverride(std::move(settings.logPath));
  if (settings.walkOnly) log.Silence();
  StepDrawing drawing;
  LineWordCache lineWords;
  RunContext ctx(m, canvas, host, log, drawing, lineWords);
  ctx.drawsContour = !settings.walkOnly;
  ctx.drawsPreview = settings.drawsPreview;

  HeadlessOutcome outcome;
  if (settings.keepsExtents) ctx.extents = &outcome.extents;
  outcome.run = LineButtonClick(ctx);
  outcome.unitFactor = m.UnitFactor;
  outcome.arcStatus = std::move(host.arcStatus);
  outcome.position = std::move(host.position);
  outcome.ended = !host.running;
  outcome.logPath = log.Path();
  outcome.logWriteFailed = log.WriteFailed();
  if (outcome.logWriteFailed) {
    outcome.logProblem =
        log.Problem().empty() ? "the log " + log.Path() + " could not be written" : log.Problem();
  }
  outcome.programLines = std::move(m.ProgramLines);
  outcome.lineWords = std::move(ctx.lineWords);
  return outcome;
}

}  // namespace rodida

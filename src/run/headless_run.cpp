#include "run/headless_run.h"

#include <utility>

#include "core/context.h"
#include "log/sim_log.h"
#include "motion/step_drawing.h"
#include "reader/line_words.h"
#include "run/headless_host.h"

namespace rodida {

HeadlessOutcome RunHeadless(HeadlessSettings settings, Canvas& canvas) {
  Machine m;
  FormCreate(m);
  m.FileName = std::move(settings.programPath);
  m.ProgramLines = std::move(settings.programLines);
  m.RunMode = true;
  HeadlessHost host(std::move(settings.cutterRadiusText), settings.side, settings.decimalSeparator);
  SimLog log;
  log.SetPathOverride(std::move(settings.logPath));
  StepDrawing drawing;
  LineWordCache lineWords;
  Context ctx(m, canvas, host, log, drawing, lineWords);

  HeadlessOutcome outcome;
  outcome.run = LineButtonClick(ctx);
  outcome.arcStatus = std::move(host.arcStatus);
  outcome.position = std::move(host.position);
  outcome.ended = !host.running;
  outcome.logPath = log.Path();
  outcome.logWriteFailed = log.WriteFailed();
  if (outcome.logWriteFailed) {
    outcome.logProblem =
        log.Problem().empty() ? "the log " + log.Path() + " could not be written" : log.Problem();
  }
  return outcome;
}

}  // namespace rodida

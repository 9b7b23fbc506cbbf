/*
 * Builds a machine, host, log and drawing state for one run, lets LineButtonClick execute the
 * program against them, then moves the results into the outcome. An exception from the run passes
 * through, and the caller then gets no outcome.
 */
#include "run/headless_run.h"

#include <utility>

#include "log/sim_log.h"
#include "motion/step_drawing.h"
#include "reader/line_words.h"
#include "run/headless_host.h"
#include "run/run_context.h"

namespace rodida {

HeadlessOutcome RunHeadless(HeadlessSettings settings, Canvas& canvas) {
  Machine m;
  FormCreate(m);
  m.FileName = std::move(settings.programPath);
  m.ProgramLines = std::move(settings.programLines);
  m.RunMode = true;
  ArcStatusHost host(m, std::move(settings.onArcStatus), std::move(settings.cutterRadiusText),
                     settings.side, settings.decimalSeparator);
  SimLog log;
  // Has to come before the run, because StartRun creates the log.
  log.SetPathOverride(std::move(settings.logPath));
  if (settings.walkOnly) log.Silence();
  StepDrawing drawing;
  LineWordCache lineWords;
  RunContext ctx(m, canvas, host, log, drawing, lineWords);
  // With walkOnly set this drops the preview too, whatever drawsPreview says: Preview needs both
  // flags.
  ctx.drawsContour = !settings.walkOnly;
  ctx.drawsPreview = settings.drawsPreview;

  HeadlessOutcome outcome;
  if (settings.keepsExtents) ctx.extents = &outcome.extents;
  outcome.run = LineButtonClick(ctx);
  outcome.unitFactor = m.UnitFactor;
  outcome.arcStatus = std::move(host.arcStatus);
  outcome.position = std::move(host.position);
  // RunEnd in LineButtonClick has called RunEnded by the time the click returns.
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

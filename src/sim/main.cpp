// rodida-sim: one DRAW of a part program without a window, in RUN mode.
#include <QString>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "check/finding_list.h"
#include "check/program_check.h"
#include "core/context.h"
#include "gui/raster_canvas.h"
#include "log/sim_log.h"
#include "reader/program_loader.h"
#include "run/draw_run.h"
#include "run/headless_host.h"
#include "run/summary.h"
#include "sim/arguments.h"
#include "sim/findings_output.h"

namespace {

constexpr int kUsageError = 2;

char LocaleDecimalSeparator() {
  std::setlocale(LC_ALL, "");
  const char* point = std::localeconv()->decimal_point;
  const char separator = point != nullptr && point[0] != '\0' ? point[0] : '.';
  std::setlocale(LC_ALL, "C");
  return separator;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace rodida;
  std::string error;
  const auto options = ParseArguments(argc, argv, error);
  if (!options) {
    if (error.empty()) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    std::fprintf(stderr, "rodida-sim: %s (see --help)\n", error.c_str());
    return kUsageError;
  }
  if (options->checkOnly) return CheckPrograms(*options);
  LoadedProgram program = LoadProgram(options->program);
  if (!program.complete()) {
    PrintFindings(options->program, CheckProgram(program, options->radius, options->comboIndex),
                  options->quiet);
    return kUsageError;
  }

  Machine machine;
  FormCreate(machine);
  machine.FileName = std::filesystem::absolute(options->program).string();
  machine.ProgramLines = std::move(program.lines);
  machine.RunMode = true;
  RasterCanvas canvas(options->width, options->height);
  FindingsHost host(machine, options->radius, options->comboIndex, LocaleDecimalSeparator());
  SimLog log;
  log.SetPathOverride(options->logPath);
  Context ctx{machine, canvas, host, log};
  const RunOutcome outcome = LineButtonClick(ctx);

  std::puts(RunSummary(outcome, host.label3).c_str());
  // Checked after the run, with the lines and the words the run has read: the check then
  // need not copy the lines or read their numbers again.
  const std::vector<Finding> findings = MergeFindings(
      CheckProgram(program, options->radius, options->comboIndex,
                   RunLeftovers{std::move(machine.ProgramLines), std::move(ctx.lineWords)}),
      host.run.Findings(program));
  PrintFindings(options->program, findings, options->quiet);
  int status = 0;
  if (log.WriteFailed()) {
    std::fprintf(stderr, "rodida-sim: warning: the log %s could not be written\n",
                 log.Path().c_str());
    status = 1;
  }
  if (!options->pngPath.empty() && !canvas.SavePng(QString::fromStdString(options->pngPath))) {
    std::fprintf(stderr, "rodida-sim: warning: the picture %s could not be written\n",
                 options->pngPath.c_str());
    status = 1;
  }
  if (status == 0 && options->strict && HasWarningOrError(findings)) status = kFindingsStatus;
  return status;
}

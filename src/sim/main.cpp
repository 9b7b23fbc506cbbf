// rodida-sim: one DRAW of a part program without a window, in RUN mode.
#include <QString>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "core/context.h"
#include "gui/raster_canvas.h"
#include "log/sim_log.h"
#include "reader/program_loader.h"
#include "run/draw_run.h"
#include "run/headless_host.h"
#include "run/summary.h"
#include "sim/arguments.h"
#include "sim/import_run.h"

namespace {

constexpr int kUsageError = 2;

char LocaleDecimalSeparator() {
  std::setlocale(LC_ALL, "");
  const char* point = std::localeconv()->decimal_point;
  const char separator = point != nullptr && point[0] != '\0' ? point[0] : '.';
  std::setlocale(LC_ALL, "C");
  return separator;
}

// The program's lines: as they are, or, with --import, translated.
rodida::LoadedProgram LoadOrImport(const rodida::SimOptions& options) {
  if (!options.import) return rodida::LoadProgram(options.program);
  rodida::LoadedProgram program;
  auto lines = rodida::ImportForRun(options);
  program.complete = lines.has_value();
  if (lines) program.lines = std::move(*lines);
  return program;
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
  if (options->import && !options->importOut.empty()) return WriteImport(*options);
  LoadedProgram program = LoadOrImport(*options);
  if (!program.complete) {
    if (!options->import)
      std::fprintf(stderr, "rodida-sim: cannot read %s\n", options->program.c_str());
    return kUsageError;
  }

  Machine machine;
  FormCreate(machine);
  machine.FileName = std::filesystem::absolute(options->program).string();
  machine.ProgramLines = std::move(program.lines);
  machine.RunMode = true;
  RasterCanvas canvas(options->width, options->height);
  HeadlessHost host(options->radius, options->comboIndex, LocaleDecimalSeparator());
  SimLog log;
  log.SetPathOverride(options->logPath);
  Context ctx{machine, canvas, host, log};
  const RunOutcome outcome = LineButtonClick(ctx);

  std::puts(RunSummary(outcome, host.label3).c_str());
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
  return status;
}

// rodida-sim: one DRAW of a part program without a window, in RUN mode.
#include <clocale>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <utility>

#include "core/context.h"
#include "gui/raster_canvas.h"
#include "log/sim_log.h"
#include "raster/picture_file.h"
#include "reader/program_loader.h"
#include "run/draw_run.h"
#include "run/headless_host.h"
#include "run/summary.h"
#include "sim/arguments.h"
#include "sim/radius_warning.h"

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

int Simulate(int argc, char** argv) {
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
  if (options->version) {
    std::puts("rodida-sim " RODIDA_VERSION);
    return 0;
  }
  if (const std::string warning = RadiusWarning(options->radius); !warning.empty()) {
    std::fprintf(stderr, "rodida-sim: warning: %s\n", warning.c_str());
  }
  LoadedProgram program = LoadProgram(options->program);
  if (!program.complete) {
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
    const std::string problem =
        log.Problem().empty() ? "the log " + log.Path() + " could not be written" : log.Problem();
    std::fprintf(stderr, "rodida-sim: warning: %s\n", problem.c_str());
    status = 1;
  }
  if (!options->pngPath.empty()) {
    const std::string problem =
        SavePicture(canvas.Image(), options->pngPath,
                    {{machine.FileName, "the part program"}, {log.Path(), "the log"}});
    if (!problem.empty()) {
      std::fprintf(stderr, "rodida-sim: warning: %s\n", problem.c_str());
      status = 1;
    }
  }
  return status;
}

int main(int argc, char** argv) {
  // A file size limit then fails the write, which is reported, instead of killing the run.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    return Simulate(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("rodida-sim: out of memory: the program is too large for this machine\n", stderr);
    return kUsageError;
  }
}

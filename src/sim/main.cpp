// rodida-sim: one DRAW of a part program without a window, in RUN mode.
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "raster/picture_run.h"
#include "reader/program_loader.h"
#include "run/summary.h"
#include "sim/arguments.h"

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
  LoadedProgram program = LoadProgram(options->program);
  if (!program.complete) {
    std::fprintf(stderr, "rodida-sim: cannot read %s\n", options->program.c_str());
    return kUsageError;
  }

  HeadlessSettings settings;
  settings.programPath = std::filesystem::absolute(options->program).string();
  settings.programLines = std::move(program.lines);
  settings.cutterRadiusText = options->radius;
  settings.side = options->side;
  settings.width = options->width;
  settings.height = options->height;
  settings.logPath = options->logPath;
  settings.picturePath = options->pngPath;
  settings.decimalSeparator = LocaleDecimalSeparator();
  const HeadlessOutcome outcome = RunHeadlessPicture(std::move(settings));

  std::puts(RunSummary(outcome.run, outcome.arcStatus).c_str());
  int status = 0;
  if (outcome.logWriteFailed) {
    std::fprintf(stderr, "rodida-sim: warning: the log %s could not be written\n",
                 outcome.logPath.c_str());
    status = 1;
  }
  if (outcome.pictureWriteFailed) {
    std::fprintf(stderr, "rodida-sim: warning: the picture %s could not be written\n",
                 options->pngPath.c_str());
    status = 1;
  }
  return status;
}

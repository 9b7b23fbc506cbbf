// rodida-sim: one DRAW of a part program without a window, in RUN mode.
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "check/finding_list.h"
#include "check/program_check.h"
#include "check/run_findings.h"
#include "core/signal_cleanup.h"
#include "raster/picture_run.h"
#include "reader/program_loader.h"
#include "run/extents_text.h"
#include "run/summary.h"
#include "sim/arguments.h"
#include "sim/findings_output.h"
#include "sim/import_run.h"

namespace {

constexpr int kUsageError = 2;

// The user's decimal separator, from the numbers' part of the locale alone (loading the whole
// locale opens a dozen files).
char LocaleDecimalSeparator() {
  std::setlocale(LC_NUMERIC, "");
  const char* point = std::localeconv()->decimal_point;
  const char separator = point != nullptr && point[0] != '\0' ? point[0] : '.';
  std::setlocale(LC_NUMERIC, "C");
  return separator;
}

// The program check on a thread of its own while this one goes on; on this thread where the
// system has no thread to give. Findings waits for it and rethrows what it threw.
class ChecksBeside {
 public:
  explicit ChecksBeside(std::function<std::vector<rodida::Finding>()> check) {
    try {
      pending_ = std::async(std::launch::async, check);
    } catch (const std::system_error&) {
      findings_ = check();
    }
  }
  std::vector<rodida::Finding> Findings() {
    return pending_.valid() ? pending_.get() : std::move(findings_);
  }

 private:
  std::future<std::vector<rodida::Finding>> pending_;
  std::vector<rodida::Finding> findings_;
};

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
    SetMessageLanguage(SimOptions{});
    std::fprintf(stderr, "rodida-sim: %s\n", Message(error + " (see --help)").c_str());
    return kUsageError;
  }
  SetMessageLanguage(*options);
  if (options->version) {
    std::puts("rodida-sim " RODIDA_VERSION);
    return 0;
  }
  if (options->checkOnly) return CheckPrograms(*options);
  if (options->import && !options->importOut.empty()) return WriteImport(*options);
  // With --import the translated program, whose lines know the original's lines.
  std::optional<LoadedProgram> loaded =
      options->import ? ImportForRun(*options) : LoadProgram(options->program);
  if (!loaded) return kUsageError;  // the import's findings have said why
  LoadedProgram& program = *loaded;
  if (!program.complete()) {
    PrintFindings(options->program, CheckProgram(program, options->radius, options->side),
                  options->quiet);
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
  settings.keepsExtents = options->extents;
  settings.drawsPreview = false;  // the picture is seen only once the run has ended
  settings.decimalSeparator = LocaleDecimalSeparator();
  RunFindings runFindings;
  settings.onArcStatus = [&](const Machine& m, const std::string& mark) {
    runFindings.Record(m, mark);
  };
  std::optional<RasterCanvas> picture;
  try {
    picture.emplace(settings.width, settings.height);
    if (!options->reliefPath.empty() || !options->depthPath.empty()) picture->KeepRelief(true);
  } catch (const std::bad_alloc&) {
    // The picture's own size, not the program, is what does not fit.
    const std::string size = std::to_string(settings.width) + "x" + std::to_string(settings.height);
    std::fprintf(stderr, "rodida-sim: %s\n",
                 Message("out of memory: a picture of " + size +
                         " pixels is too large for this machine (see --size)")
                     .c_str());
    return kUsageError;
  }
  RasterCanvas& canvas = *picture;
  const std::string programPath = settings.programPath;
  HeadlessOutcome outcome = RunHeadless(std::move(settings), canvas);

  std::puts(RunSummary(outcome.run, outcome.arcStatus).c_str());
  if (options->extents) std::puts(ExtentsLine(outcome.extents, outcome.unitFactor).c_str());
  // The result line is what a script reads: one that could not be written (a full disk, a
  // closed pipe) is an error, not a success without it.
  const bool summaryLost = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  const int summaryError = errno;
  // Checked after the run, with the lines and the words the run has read (the check then
  // need not copy the lines or read their numbers again), beside the saving of the picture:
  // the two share nothing, and the findings are printed once both are done.
  ChecksBeside check([&] {
    return CheckProgram(program, options->radius, options->side,
                        RunLeftovers{std::move(outcome.programLines), std::move(outcome.lineWords),
                                     runFindings.Findings(program)});
  });
  const RunFileProblems saved =
      SaveRunFiles(canvas, {options->pngPath, options->reliefPath, options->depthPath}, programPath,
                   outcome.logPath);
  const std::vector<Finding> findings = check.Findings();
  PrintFindings(options->program, findings, options->quiet);
  int status = 0;
  if (summaryLost) {
    std::fprintf(
        stderr, "rodida-sim: error: %s\n",
        Message(std::string("the result line could not be written: ") + std::strerror(summaryError))
            .c_str());
    status = 1;
  }
  if (!outcome.logProblem.empty()) {
    std::fprintf(stderr, "rodida-sim: warning: %s\n", Message(outcome.logProblem).c_str());
    status = 1;
  }
  for (const std::string* problem : {&saved.picture, &saved.relief, &saved.depth}) {
    if (problem->empty()) continue;
    std::fprintf(stderr, "rodida-sim: warning: %s\n", Message(*problem).c_str());
    status = 1;
  }
  if (status == 0 && options->strict && HasWarningOrError(findings)) status = kFindingsStatus;
  return status;
}

int main(int argc, char** argv) {
  // A file size limit then fails the write, which is reported, instead of killing the run.
  std::signal(SIGXFSZ, SIG_IGN);
  rodida::CleanUpOnSignals();
  try {
    return Simulate(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("rodida-sim: out of memory: the program is too large for this machine\n", stderr);
    return kUsageError;
  }
}

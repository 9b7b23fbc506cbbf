/*
 * Prints the program check's findings in one language shared by the whole process, and runs the
 * batch check on top of that. SetMessageLanguage has to come before the first Message or
 * PrintFindings, which otherwise use English.
 */
#include "sim/findings_output.h"

#include <cstdio>

#include "check/finding_list.h"
#include "check/program_check.h"
#include "reader/program_loader.h"

namespace rodida {

namespace {

MessageLanguage messageLanguage = MessageLanguage::kEnglish;

}  // namespace

void SetMessageLanguage(const SimOptions& options) {
  messageLanguage =
      options.language.empty() ? LanguageOfEnvironment() : LanguageNamed(options.language);
}

std::string Message(const std::string& english) {
  return Translated(english, messageLanguage);
}

bool ParseFindingsOption(const std::string& arg, SimOptions& options) {
  if (arg == "--strict") {
    options.strict = true;
  } else if (arg == "--quiet") {
    options.quiet = true;
  } else if (arg == "--check") {
    options.checkOnly = true;
  } else {
    return false;
  }
  return true;
}

void PrintFindings(const std::string& program, const std::vector<Finding>& findings, bool quiet) {
  for (const Finding& f : findings) {
    // Quiet filters only what is printed; callers judge the exit status from the full list.
    if (quiet && f.severity != Severity::Error) continue;
    const std::string line = f.line > 0 ? ":" + std::to_string(f.line) : "";
    // The severity stays as editors and scripts read it ("FILE:LINE: warning: ").
    std::fprintf(stderr, "%s%s: %s: %s\n", program.c_str(), line.c_str(), SeverityName(f.severity),
                 Message(f.text).c_str());
  }
}

int CheckPrograms(const SimOptions& options) {
  int status = 0;
  for (const std::string& path : options.checkPrograms) {
    const std::vector<Finding> findings =
        CheckProgram(LoadProgram(path), options.radius, options.side);
    PrintFindings(path, findings, options.quiet);
    // Set once and never reset, so a later program without findings cannot hide an earlier one's,
    // and the remaining programs are still checked.
    if (HasWarningOrError(findings)) status = kFindingsStatus;
  }
  return status;
}

}  // namespace rodida

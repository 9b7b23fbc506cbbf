// The program check in rodida-sim: its options, the findings on standard error as
// "PROGRAM:LINE: warning: TEXT" (error:, note:; no LINE for the whole file) and the batch check
// of --check.
#pragma once

#include <string>
#include <vector>

#include "check/finding.h"
#include "check/message_language.h"
#include "sim/arguments.h"

namespace rodida {

// Exit status of --strict and --check when a program has a warning or an error.
inline constexpr int kFindingsStatus = 3;

// --strict, --quiet, --check: sets the option and returns true, or returns false for any
// other argument.
bool ParseFindingsOption(const std::string& arg, SimOptions& options);

// The language of the findings and messages rodida-sim prints: --lang, else the environment's.
void SetMessageLanguage(const SimOptions& options);
// A message of rodida-sim in that language.
std::string Message(const std::string& english);

// Prints the findings of `program` to standard error; --quiet leaves only the errors.
void PrintFindings(const std::string& program, const std::vector<Finding>& findings, bool quiet);

// --check: every program checked under the options' radius and side, nothing run or written.
// 3 when any has a warning or an error, else 0.
int CheckPrograms(const SimOptions& options);

}  // namespace rodida

// Parts of the program check's findings, for the tests of one kind: the check walks the program
// as a DRAW does, and an arc the walk misses (A-, E-) is told beside what the words or the
// geometry say of the same line.
#pragma once

#include <string>
#include <vector>

#include "check/finding.h"
#include "check/finding_list.h"
#include "check/program_check.h"
#include "reader/program_loader.h"

namespace rodida::testing {

// The findings as lines "LINE: SEVERITY: TEXT", for comparisons and failure messages.
inline std::string Describe(const std::vector<Finding>& findings) {
  std::string all;
  for (const Finding& f : findings) {
    all += std::to_string(f.line) + ": " + SeverityName(f.severity) + ": " + f.text + "\n";
  }
  return all;
}

inline bool FromTheWalk(const Finding& f) {
  return f.text.rfind("the arc walk never met", 0) == 0;
}

// The check's findings of a program text without those of its walk.
inline std::vector<Finding> FindingsWithoutTheWalk(const std::string& program,
                                                   const std::string& radius,
                                                   CompensationSide side) {
  std::vector<Finding> kept;
  for (Finding& f : CheckProgram(SplitProgram(program), radius, side)) {
    if (!FromTheWalk(f)) kept.push_back(std::move(f));
  }
  return kept;
}

// Only the gouges among the check's findings of a program text.
inline std::vector<Finding> GougesOf(const std::string& program, const std::string& radius,
                                     CompensationSide side) {
  std::vector<Finding> kept;
  for (Finding& f : CheckProgram(SplitProgram(program), radius, side)) {
    if (f.text.find("gouge") != std::string::npos) kept.push_back(std::move(f));
  }
  return kept;
}

}  // namespace rodida::testing

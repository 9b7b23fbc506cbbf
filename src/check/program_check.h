// The program check: findings, at the editor's line numbers, for everything the reader or the
// run drops, reinterprets or wraps of what a program says, and for what makes a program
// unreadable. It reads the program with the run's own decoder in a pass of its own, without
// drawing or logging, so it never changes a run's log or picture.
//
// What only the run can tell (an arc walk that never meets its start or end point) comes from
// the run itself: see run_findings.h.
#pragma once

#include <string>
#include <vector>

#include "check/finding.h"
#include "reader/program_loader.h"

namespace rodida {

// The findings of a loaded program (or of one that could not be loaded) under the window's
// settings: the cutter radius text as typed and the compensation choice (0 "Links", 1 "keine",
// 2 "Rechts"), ordered by line, whole-file findings first.
std::vector<Finding> CheckProgram(const LoadedProgram& program, const std::string& cutterRadiusText,
                                  int compensationChoice);

}  // namespace rodida

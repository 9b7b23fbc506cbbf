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
#include "core/host.h"
#include "reader/line_words.h"
#include "reader/program_loader.h"

namespace rodida {

// The findings of a loaded program (or of one that could not be loaded) under the window's
// settings: the cutter radius text as typed and the compensation side, ordered by line, whole-file
// findings first.
std::vector<Finding> CheckProgram(const LoadedProgram& program, const std::string& cutterRadiusText,
                                  CompensationSide side);

// What a finished run of the program leaves that spares the check work: its lines
// (Machine::ProgramLines, which the loaded program then need not hold any more) and the words
// it has read (Context::lineWords), moved in.
struct RunLeftovers {
  ProgramText lines;
  LineWordCache words;
};

// The same findings, with the run's leftovers instead of a copy of the lines and a second
// reading of their numbers: the check then adds little to a run.
std::vector<Finding> CheckProgram(const LoadedProgram& program, const std::string& cutterRadiusText,
                                  CompensationSide side, RunLeftovers leftovers);

}  // namespace rodida

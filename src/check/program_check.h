// The program check: findings, at the editor's line numbers, for everything the reader or the
// run drops, reinterprets or wraps of what a program says, and for what makes a program
// unreadable. It reads the program with the run's own decoder in a pass of its own, and walks
// it as a DRAW does (program_walk.h), without drawing or logging, so that it finds what a run
// finds and never changes a run's log or picture.
#pragma once

#include <string>
#include <vector>

#include "check/finding.h"
#include "check/program_walk.h"
#include "core/host.h"
#include "reader/line_words.h"
#include "reader/program_loader.h"

namespace rodida {

// The findings of a loaded program (or of one that could not be loaded) under the window's
// settings: the cutter radius text as typed and the compensation side, ordered by line, whole-file
// findings first. The program's lines are copied for the walk.
std::vector<Finding> CheckProgram(const LoadedProgram& program, const std::string& cutterRadiusText,
                                  CompensationSide side);

// The same, for a program that is only checked: its lines are moved to the walk instead of
// copied, so that the check holds no more than a DRAW of it.
std::vector<Finding> CheckProgram(LoadedProgram&& program, const std::string& cutterRadiusText,
                                  CompensationSide side);

// The same findings after a DRAW of the program with these settings: the run's leftovers
// stand in for the walk (a DRAW finds what the walk would).
std::vector<Finding> CheckProgram(const LoadedProgram& program, const std::string& cutterRadiusText,
                                  CompensationSide side, RunLeftovers leftovers);

}  // namespace rodida

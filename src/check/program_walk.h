// The check's run: the program walked as a DRAW walks it, step by step, with nothing drawn,
// logged or shown, for the findings that only a run can make (an arc walk that never meets its
// start or end point). The walk is the DRAW run itself, on a canvas that keeps nothing and with
// a log that writes nothing; it leaves out only the contour's two passes, which draw and
// change nothing the simulation pass reads, and the unit steps of straight moves, which end on
// their target whatever steps they take. So it finds exactly what a DRAW with the same
// settings finds, at any size of the picture.
#pragma once

#include <string>
#include <vector>

#include "check/finding.h"
#include "core/host.h"
#include "reader/line_words.h"
#include "reader/program_loader.h"

namespace rodida {

// What a run of the program leaves for the rest of the check: its lines
// (Machine::ProgramLines, which the loaded program then need not hold any more), the words it
// has read (ReadContext::lineWords), and the findings only a run makes (RunFindings), at the editor
// lines of the program.
struct RunLeftovers {
  ProgramText lines;
  LineWordCache words;
  std::vector<Finding> findings;
};

// Walks `lines`, the lines of `program`, under the settings; returns them with the rest of
// what the walk leaves.
RunLeftovers WalkProgram(const LoadedProgram& program, ProgramText lines,
                         const std::string& cutterRadiusText, CompensationSide side);

}  // namespace rodida

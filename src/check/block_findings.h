// The check's pass over the decoded blocks: the decoder of the run reads every line once, in
// order, as view fitting does (every block counts as done, so the window always shifts), and
// each new block is compared with what its line says and with the block before it.
#pragma once

#include <string>
#include <vector>

#include "check/finding_list.h"
#include "core/host.h"
#include "reader/line_words.h"
#include "reader/program_loader.h"

namespace rodida {

// `lines` are the program's lines for the decoder, `decoded` what a run has read of them (or
// nothing).
void BlockFindings(const LoadedProgram& program, const std::string& cutterRadiusText,
                   CompensationSide side, ProgramText lines, LineWordCache decoded,
                   FindingList& out);

}  // namespace rodida

// The check's pass over the decoded blocks: the decoder of the run reads every line once, in
// order, as view fitting does (every block counts as done, so the window always shifts), and
// each new block is compared with what its line says and with the block before it.
#pragma once

#include <string>

#include "check/finding_list.h"
#include "reader/program_loader.h"

namespace rodida {

void BlockFindings(const LoadedProgram& program, const std::string& cutterRadiusText,
                   int compensationChoice, FindingList& out);

}  // namespace rodida

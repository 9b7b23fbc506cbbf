// rodida-sim --import: the translation of a program in the common G-code dialect, with its
// findings on standard error at the original's lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reader/program_loader.h"
#include "sim/arguments.h"

namespace rodida {

// The translated program for a run, each line with the original's editor line (0 for lines
// the translation added), or nothing when the program cannot be imported (its findings say
// why).
std::optional<LoadedProgram> ImportForRun(const SimOptions& options);

// --out: writes the translation only; the exit status.
int WriteImport(const SimOptions& options);

}  // namespace rodida

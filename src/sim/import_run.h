// rodida-sim --import: the translation of a program in the common G-code dialect, with its
// findings on standard error at the original's lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/arguments.h"

namespace rodida {

// The translated program's lines for a run, or nothing when the program cannot be imported
// (its findings say why).
std::optional<std::vector<std::string>> ImportForRun(const SimOptions& options);

// --out: writes the translation only; the exit status.
int WriteImport(const SimOptions& options);

}  // namespace rodida

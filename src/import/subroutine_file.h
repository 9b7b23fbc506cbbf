// Files of O-word subroutines: a file that defines subroutines and has no program end is not a
// program to open but a library that another program calls, and rs274 says only that the file
// "ended with no percent sign or program end". The import says what the file is instead; and a
// subroutine that a call does not find is told at the call.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "import/imported_program.h"

namespace rodida {

inline constexpr const char* kSubroutinesOnlyText =
    "this file defines subroutines only: open the program that calls it";

// The error for a file that defines subroutines ("O<NAME> SUB") and has no M2, M30 or "%" outside
// them, at the first definition's line; none for any other file.
std::optional<Finding> SubroutinesOnly(std::string_view text);

// Adds, to an import that is complete and makes no move, the warning that says why nothing is
// drawn.
void TellNoMove(std::string_view text, ImportedProgram& program);

// Puts rs274's error of a subroutine that its call did not find ("EOF in file:PATH seeking
// o-word: o<name> from line: N"), where the call is in the program at `path`, at the call's line.
void PlaceMissingSubroutine(const std::string& path, ImportedProgram& program);

}  // namespace rodida

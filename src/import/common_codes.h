// What the import does with the G numbers and word letters of the common dialect that it does
// not translate into a move or a command: those it stops at, and those it drops (with the text
// that reports them, "%w" standing for the words). G numbers are counted in tenths (G90.1 is
// 901), so that the dotted ones are told apart.
#pragma once

#include <optional>

namespace rodida {

// Why a G number cannot be translated line by line; `flattenable` when an interpreter run
// turns it into plain moves.
struct Untranslatable {
  const char* what;
  bool flattenable;
};

std::optional<Untranslatable> UntranslatableG(int tenths);

// The report of a G number dropped as having no meaning here; null for the others.
const char* DroppedG(int tenths);

// The report of a word dropped by its letter (axes A to C and U to W move the machine, so that
// drop is a warning).
const char* DroppedWordText(char letter);

}  // namespace rodida

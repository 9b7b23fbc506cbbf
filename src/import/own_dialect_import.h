// The import of a program that is in this dialect already (GuessDialect) but that loading would
// not read as an editor shows it: lines that end at an LF alone, which loading runs together
// with the next, or words in lower case, which the reader does not find. The import makes every
// line end CR LF and the letters of the words up to the end line capitals, and changes nothing
// else: each editor line stays one line at its own number, comments stay as written, and no
// word is translated (as common G-code, G70 and G71 would be lathe cycles).
#pragma once

#include <string>
#include <string_view>

#include "import/dialect_guess.h"
#include "import/imported_program.h"

namespace rodida {

// `guess` is GuessDialect(text), with thisDialect true. A program that runs as written comes
// back line for line, with a note that it needs no import.
ImportedProgram ImportOwnDialect(std::string_view text, const DialectGuess& guess);

// How a program of this dialect that does not run as written is written: "with LF line ends",
// "with LF and CR LF line ends", "in lower case", "with LF line ends and in lower case".
std::string HowItIsWritten(const DialectGuess& guess);
// What its import changes: "converts its line ends to CR LF", "writes its letters in capitals",
// or both joined by "and".
std::string WhatTheImportChanges(const DialectGuess& guess);

}  // namespace rodida

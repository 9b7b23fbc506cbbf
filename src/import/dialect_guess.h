// Whether a program is already in this program's dialect, so that the window offers to import
// only programs that are not (and a program of this dialect is run exactly as it is).
#pragma once

#include <string_view>

namespace rodida {

// True when every program line, as loading reads it (lines end at CR, ";" comments cut), is one
// this dialect reads as written: a G word of a move or modal command (G1, G2, G3, G40, G41,
// G42, G70, G71, G90, G91) in upper case followed only by X, Y, Z, I, J and R words, the
// placeholder "G4?", or an end line beginning with E (after which nothing is read). Blanks
// anywhere count for nothing. A line feed inside a line, lower case, another G number or any
// other letter make it false.
bool IsThisProgramsDialect(std::string_view text);

}  // namespace rodida

// Line-by-line translation of the common G-code dialect into this program's dialect.
//
// Each editor line is read as one block with the common dialect's modal state (motion mode,
// absolute or relative distances and arc centres, plane, units, tools) and written as the
// moves and commands of this dialect, one G word per line, in the order the common dialect
// executes a block's words: units, compensation, distance mode, motion, program end. Words with
// no meaning here are dropped and reported once per kind with their lines. What only an
// interpreter can translate (parameters, expressions, O-words, canned cycles, offsets, homing)
// stops the import at its line and marks the program for flattening; what cannot be shown
// faithfully at all (arcs outside the XY plane, probing) stops it for good.
#pragma once

#include <string_view>

#include "import/imported_program.h"

namespace rodida {

ImportedProgram TranslateCommonText(std::string_view text);

}  // namespace rodida

// Findings in the words of one program line: what the decoder reads differently from what the
// line says. The line's first character is its block's letter and its first word the command;
// a line that is neither a G block of the dialect nor the end is not executed, and only that is
// said of it. Of an executed line every word the dialect does not read, every word that is read
// otherwise than written (a second X, a malformed number, a folded G number) is named.
#pragma once

#include "check/check_line.h"
#include "check/finding_list.h"

namespace rodida {

void WordFindings(const CheckLine& line, FindingList& out);

}  // namespace rodida

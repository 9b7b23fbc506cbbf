/*
 * Scans the lines from the top for G words that set the unit factor, stopping at the first line
 * that begins, after spaces, with kEndLetter.
 */
#include "gui/program_unit.h"

#include "core/dialect.h"
#include "reader/words.h"

namespace rodida {

int32_t ProgramUnitFactor(const ProgramText& lines) {
  int32_t factor = kNoUnitFactor;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) continue;  // a line of blanks is no block
    if (line[first] == kEndLetter) break;
    if (line[first] != kBlockLetter) continue;
    const DialectWord& word = GWordOf(ScaledWord(ReadLineWords(line).number, 1));
    // No break here, as a later command replaces an earlier one.
    if (word.state == ModalState::kUnitFactor && word.atDecode) factor = word.value;
  }
  return factor;
}

}  // namespace rodida

// One program line as the check reads it: its text without blanks, as the decoder reads it,
// and where it stands in the editor.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "reader/line_words.h"
#include "reader/program_loader.h"

namespace rodida {

struct CheckLine {
  const LoadedProgram& program;
  int32_t index;          // program line, from 0
  std::string_view text;  // without blanks
  // The singles the decoder read from the line (its command number, X, Y, Z), or nullptr.
  const LineWords* words = nullptr;

  // The editor line of the character at `offset` of `text`: a line feed inside a program line
  // ends an editor line (and survives the blank removal).
  int32_t EditorLineAt(size_t offset) const {
    const int32_t start = program.editorLines[static_cast<size_t>(index)];
    const std::string_view before = text.substr(0, offset);
    return start + static_cast<int32_t>(std::count(before.begin(), before.end(), '\n'));
  }
  int32_t EditorLine() const { return program.editorLines[static_cast<size_t>(index)]; }
};

}  // namespace rodida

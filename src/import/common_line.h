// One editor line of the common G-code dialect (the one LinuxCNC, grbl and CAM post-processors
// write), taken apart into words and comments. Letters are read without regard to case, blanks
// and tabs between and inside words are ignored, "( )" and ";" comments are collected. What only
// an interpreter can evaluate (parameters, expressions, O-words) is named, not read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/numeric.h"

namespace rodida {

struct CommonWord {
  char letter = 0;        // upper case
  Ext value = 0;          // the number as written
  std::string_view text;  // letter and number as written, upper case ("G01", "X-.5"), in `code`
};

// The words point into the line's code: a line is neither copied nor moved, and reading the
// next line into it replaces them.
struct CommonLine {
  CommonLine() = default;
  explicit CommonLine(std::string_view text);
  CommonLine(const CommonLine&) = delete;
  CommonLine& operator=(const CommonLine&) = delete;

  std::vector<CommonWord> words;
  std::string comment;       // the line's comments joined by a blank, without "( )" or ";"
  bool percent = false;      // the line is a "%" line
  bool blockDelete = false;  // the line begins with "/"
  // Non-empty when the line holds what only an interpreter can evaluate, named by its whole
  // words: "parameter #1=5", "expression X[1+2]", "O-word O<NAME> CALL", "polar coordinate @1.5".
  std::string needsInterpreter;
  // Non-empty when the line cannot be read: what is wrong with it.
  std::string malformed;
  // The line's code, upper case, without comments, blanks or tabs (what precedes a "(" that is
  // not closed).
  std::string code;
};

// The text without the blanks and tabs at either end.
std::string_view Trimmed(std::string_view text);

CommonLine ParseCommonLine(std::string_view text);
// The same into `line`, which keeps the room its lists and texts had: a long program is read a
// line at a time into one. Returns `line`.
const CommonLine& ParseCommonLine(std::string_view text, CommonLine& line);

// The line's code as ParseCommonLine reads it: upper case, without comments, blanks or tabs
// (what precedes a "(" that is not closed).
std::string CommonCode(std::string_view text);
// The same into `code`, which keeps its room from line to line.
void CommonCode(std::string_view text, std::string& code);

}  // namespace rodida

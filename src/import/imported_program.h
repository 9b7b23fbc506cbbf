// The result of importing a program of the common G-code dialect: the translated program in
// this program's dialect, line by line with the original's editor line each came from, and the
// findings that say what the translation did.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "import/dialect_guess.h"
#include "reader/editor_lines.h"
#include "reader/program_loader.h"

namespace rodida {

enum class ImportRoute {
  Normalised,  // in this dialect already: only its line ends and letters made as loading reads
  Direct,      // translated line by line
  Flattened,   // interpreted by rs274 first; its canonical moves translated
};

struct TranslatedLine {
  // A program line ("G1 X10.00 Y0.00 Z-1", "G41", "E"), possibly with a ";" comment after it,
  // or a comment line (begins with ";"). It points into the list that gave it.
  std::string_view text;
  // Editor line of the original, from 1; 0 for a line with no source line of its own (the
  // leading unit line, and every move of a flattened program).
  int originalLine = 0;
};

// The lines of a translation, kept as the file they make: every line's text followed by CR LF
// in one text, with where each line ends. A long program's lines then need no room of their
// own, and the file is written as it stands.
class TranslatedLines {
 public:
  class Iterator {
   public:
    Iterator(const TranslatedLines& lines, size_t i) : lines_(&lines), i_(i) {}
    TranslatedLine operator*() const { return (*lines_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return i_ == other.i_; }

   private:
    const TranslatedLines* lines_;
    size_t i_;
  };

  // Room for about this many lines and bytes of text, so that a long translation is not moved
  // as it grows (room never written takes no memory).
  void Reserve(size_t lines, size_t bytes) {
    ends_.reserve(lines);
    text_.reserve(bytes);
  }
  // Appends a line; `text` holds no line end.
  void push_back(std::string_view text, int originalLine) {
    text_ += text;
    ends_.push_back(text_.size());
    originalLines_.push_back(originalLine);
    text_.push_back('\r');
    text_.push_back('\n');
  }

  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  TranslatedLine operator[](size_t i) const {
    const size_t start = i == 0 ? 0 : ends_[i - 1] + 2;
    return {std::string_view(text_).substr(start, ends_[i] - start), originalLines_[i]};
  }
  TranslatedLine back() const { return (*this)[size() - 1]; }
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, size()}; }

  // The lines as a file of this dialect: each followed by CR LF.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::vector<size_t> ends_;   // for each line, where its CR LF begins in text_
  EditorLines originalLines_;  // as runs: most lines follow the line before in the original
};

// A cutter radius that the program itself gives (a D word with G41.1/G42.1, a tool radius set
// with G10 L1 for the tool that G41/G42 uses), offered for the cutter radius field.
struct CutterRadiusOffer {
  double millimetres = 0;
  // The radius field's value: tenths of a millimetre, rounded. It may lie outside the up-down
  // control's 1 to 99; the field itself takes any number.
  int fieldValue = 0;
  int line = 0;  // the original's line that gave it
};

struct ImportedProgram {
  ImportRoute route = ImportRoute::Direct;
  TranslatedLines lines;
  std::vector<Finding> findings;  // by line; line 0 (the whole file) first
  // True when the whole program was translated; false when an error finding stopped the
  // import (the lines up to that point are kept).
  bool complete = false;
  // Direct route: the first line that only an interpreter can translate (parameters, O-words,
  // canned cycles, ...), 0 when there is none. Flattening through rs274 may translate it.
  int needsFlatteningLine = 0;
  std::optional<CutterRadiusOffer> cutterRadius;
  // How the original stands to this dialect: what the Normalised route changed.
  DialectGuess dialect;
};

// The translation as a file of this dialect: its lines joined by CR LF.
std::string TranslationText(const ImportedProgram& program);

// The program lines that loading the translation keeps (comments cut, lines then empty dropped),
// and for each of them the original's editor line: what goes into the machine and the program view.
std::vector<std::string> ProgramLinesOf(const ImportedProgram& program);
std::vector<int> OriginalLinesOf(const ImportedProgram& program);

// The translation as the loaded program that both front ends run and check: its program lines,
// each at the original's editor line.
LoadedProgram LoadedProgramOf(const ImportedProgram& program);

}  // namespace rodida

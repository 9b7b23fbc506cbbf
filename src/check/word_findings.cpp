#include "check/word_findings.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "check/plain_line.h"
#include "core/number_text.h"
#include "core/numeric.h"

namespace rodida {

namespace {

struct Word {
  char letter;
  std::string_view number;  // the run of "+-.,0123456789" after the letter
  size_t offset;
  std::string_view Written(std::string_view text) const {
    return text.substr(offset, number.size() + 1);
  }
};

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool InNumberSet(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',';
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The line's words, and what belongs to no word: text in parentheses (no comment here) and
// other characters, the first of each kind.
struct SplitLine {
  std::vector<Word> words;
  size_t parenthesis = std::string_view::npos;
  size_t parenthesisEnd = 0;
  size_t stray = std::string_view::npos;
};

// Splits `t` into `split`, whose room is kept from line to line.
void SplitWords(std::string_view t, SplitLine& split) {
  split.words.clear();
  split.parenthesis = std::string_view::npos;
  split.stray = std::string_view::npos;
  for (size_t i = 0; i < t.size();) {
    const char c = t[i];
    if (IsUpper(c) || IsLower(c)) {
      size_t j = i + 1;
      while (j < t.size() && InNumberSet(t[j])) ++j;
      split.words.push_back(Word{c, t.substr(i + 1, j - i - 1), i});
      i = j;
    } else if (c == '(' && i > 0) {
      const size_t close = std::min(t.find(')', i), t.size() - 1);
      if (split.parenthesis == std::string_view::npos) {
        split.parenthesis = i;
        split.parenthesisEnd = close + 1;
      }
      i = close + 1;
    } else {
      if (c != '\n' && c != '\0' && i > 0 && split.stray == std::string_view::npos) split.stray = i;
      ++i;
    }
  }
}

void OddTextFindings(const CheckLine& line, const SplitLine& split, FindingList& out) {
  const std::string_view t = line.text;
  if (split.parenthesis != std::string_view::npos) {
    const size_t at = split.parenthesis;
    out.Warn(line.EditorLineAt(at), "parentheses are no comment here (only \";\" starts one): \"" +
                                        std::string(t.substr(at, split.parenthesisEnd - at)) +
                                        "\" is read as program text");
  }
  if (split.stray != std::string_view::npos) {
    const size_t at = split.stray;
    out.Warn(line.EditorLineAt(at), "the character \"" + std::string(t.substr(at, 1)) +
                                        "\" is not part of this dialect: it is passed over");
  }
}

// A number text as the decoder takes it: an optional sign, digits, one point (a "," counts as
// a point), at least one digit.
bool WellFormed(std::string_view number) {
  size_t i = 0;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
  bool digit = false;
  bool point = false;
  for (; i < number.size(); ++i) {
    const char c = number[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if ((c == '.' || c == ',') && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

float ValueOf(std::string_view number) {
  std::string text(number);
  for (char& c : text) c = c == ',' ? '.' : c;
  return ParseSingle(text);
}

void CheckNumber(const CheckLine& line, const Word& w, FindingList& out) {
  if (WellFormed(w.number)) {
    // Beyond the range of a single the word is infinite, and an infinite value counts 0.
    if (w.number.size() < 39 || std::isfinite(ValueOf(w.number))) return;
    out.Warn(line.EditorLineAt(w.offset),
             Quoted(w.Written(line.text)) + " is beyond the range of a number: it is read as 0");
    return;
  }
  const std::string written = Quoted(w.Written(line.text));
  out.Warn(line.EditorLineAt(w.offset),
           w.number.empty() ? written + " has no number: it is read as 0"
                            : written + " is not a well-formed number: it is read as " +
                                  UnitsText(ValueOf(w.number)));
}

// The first character when it is not a word: the line is no block of the dialect.
void NotAWord(const CheckLine& line, FindingList& out) {
  const char c = line.text[0];
  std::string first;
  std::string why;
  if (c == '(') {
    first = "\"(\"";
    why = " (parentheses are no comment here, only \";\" starts one)";
  } else if (c == '%') {
    first = "\"%\"";
    why = " (\"%\" is not part of this dialect)";
  } else if (c == '\t') {
    first = "a tab";
    why = " (only blanks are removed)";
  } else if (c == '\n') {
    first = "an LF";
    why = " (the editor line before it is empty, and LF ends no line here)";
  } else if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) {
    first = "the byte " + std::to_string(static_cast<unsigned char>(c));
  } else {
    first = Quoted(line.text.substr(0, 1));
  }
  out.Warn(line.EditorLine(),
           "the line starts with " + first + ", not with G or E: it is not executed" + why);
}

std::string NotExecutedText(const std::string& written, int64_t n) {
  if (n == 0)
    return written +
           " is not a move here (only G1, G2 and G3 move the tool): the tool does not go there";
  std::string hint;
  if (n == 20) hint = " (inch is G70 here)";
  if (n == 21) hint = " (metric is G71 here)";
  return written + " is neither a move nor a command of this dialect" + hint +
         ": the block is not executed";
}

// The G word that opens the line: its number as the decoder reads it. Returns the number
// (low 8 bits), or -1 when the block is not executed.
int CommandFindings(const CheckLine& line, const Word& g, FindingList& out) {
  CheckNumber(line, g, out);
  const float value = line.words != nullptr ? line.words->number : ValueOf(g.number);
  const int64_t rounded = Round(value);
  const int n = static_cast<int>(rounded & 0xFF);
  if (std::fabs(value) >= 0x1p63f) {  // rounding gives its out-of-range value, not the number
    out.Warn(line.EditorLine(), Quoted(g.Written(line.text)) +
                                    " is too large for a block number: it is read as G" +
                                    std::to_string(n) + ", and the block is not executed");
    return -1;
  }
  const auto written = [&] { return Quoted(g.Written(line.text)); };
  if (rounded != value && WellFormed(g.number)) {
    out.Warn(line.EditorLine(),
             written() + " is read as G" + std::to_string(n) + " (the number is rounded)");
  } else if (rounded != n) {
    out.Warn(line.EditorLine(), written() + " is read as G" + std::to_string(n) +
                                    " (the number keeps its low 8 bits)");
  }
  if (!IsExecutedNumber(n)) {
    out.Warn(line.EditorLine(), NotExecutedText(written(), rounded));
    return -1;
  }
  return n;
}

std::string IgnoredText(int n, const std::string& written, char letter) {
  if (letter == 'G') return "only the first word is the line's command: " + written + " is ignored";
  if (n >= 40 && (letter == 'X' || letter == 'Y' || letter == 'Z')) {
    return written + " is ignored on a command line: the block keeps the previous position";
  }
  if (letter == 'I' || letter == 'J' || letter == 'R') {
    return written + " is ignored: only arcs (G2, G3) read I, J and R";
  }
  return written + " is not part of this dialect: it is ignored";
}

void LaterWordFindings(const CheckLine& line, int n, const SplitLine& split, FindingList& out) {
  OddTextFindings(line, split, out);
  const std::vector<Word>& words = split.words;
  bool seen[26] = {};
  for (size_t k = 1; k < words.size(); ++k) {
    const Word& w = words[k];
    const auto written = [&] { return Quoted(w.Written(line.text)); };
    const auto at = [&] { return line.EditorLineAt(w.offset); };
    if (IsLower(w.letter)) {
      out.Warn(at(), "lower-case " + written() + " is not read: only capital letters are");
    } else if (!Reads(n, w.letter)) {
      out.Warn(at(), IgnoredText(n, written(), w.letter));
    } else if (seen[w.letter - 'A']) {
      out.Warn(at(), "the second " + written() + " is ignored: the first " +
                         std::string(1, w.letter) + " word counts");
    } else {
      seen[w.letter - 'A'] = true;
      CheckNumber(line, w, out);
    }
  }
}

}  // namespace

struct WordFindings::Room {
  SplitLine split;
};

WordFindings::WordFindings() : room_(std::make_unique<Room>()) {}
WordFindings::~WordFindings() = default;

unsigned WordFindings::Check(const CheckLine& line, FindingList& out) {
  if (line.text.empty()) return 0;
  PlainLine plain;
  if (ScanPlainLine(line.text, plain)) return Letters(plain);
  SplitLine& split = room_->split;
  SplitWords(line.text, split);
  if (split.words.empty() || split.words[0].offset != 0) {
    NotAWord(line, out);
    return kUnknownLetters;
  }
  const Word& first = split.words[0];
  if (first.letter == 'E') return kUnknownLetters;
  if (IsLower(first.letter)) {
    out.Warn(line.EditorLine(), "lower-case " + Quoted(first.Written(line.text)) +
                                    ": only capital letters are read, so this line is "
                                    "neither a move nor a command");
    return kUnknownLetters;
  }
  if (first.letter != 'G') {
    out.Warn(line.EditorLine(), "the line starts with " + Quoted(first.Written(line.text)) +
                                    ", not with G or E: it is not executed");
    return kUnknownLetters;
  }
  const int n = CommandFindings(line, first, out);
  if (n >= 0) LaterWordFindings(line, n, split, out);
  return kUnknownLetters;
}

}  // namespace rodida

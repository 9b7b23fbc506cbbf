// The common program line, told in one quick scan: a G command of the dialect in plain digits,
// then only the words that command reads, each once, with well-formed numbers ("G1 X12.5 Y3
// Z-1"). Such a line has no finding of its words. The scan passes over blanks wherever they
// stand, as the decoder's copy of the line drops them, so it reads a program line as it is
// and needs no copy of it. It runs on every line of a program: it is inline.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/dialect.h"

namespace rodida {

struct PlainLine {
  int number = 0;        // the G number, as written
  unsigned letters = 0;  // LetterBit of every letter on the line, G included
  // Every number has at most seven digits before its point, so that no unit factor makes it
  // leave the 32-bit range.
  bool smallNumbers = true;
};

namespace plain_scan {

// The characters of a line with its blanks passed over.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) { SkipBlanks(); }
  bool AtEnd() const { return at_ == text_.size(); }
  // The character at the cursor; '\0' at the end (tell the two apart with AtEnd).
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  void Advance() {
    ++at_;
    SkipBlanks();
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  std::string_view text_;
  size_t at_ = 0;
};

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

// An optional sign, digits, one optional point and more digits, at least one digit, followed
// by a capital letter or the end. A number of 39 digits or more may be beyond the range of a
// single: not the common case.
inline bool PlainNumber(Cursor& c, bool& small) {
  if (c.Peek() == '+' || c.Peek() == '-') c.Advance();
  bool digit = false;
  bool point = false;
  int whole = 0;
  for (;; c.Advance()) {
    const char ch = c.Peek();
    if (IsDigit(ch)) {
      digit = true;
      whole += point ? 0 : 1;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  small = small && whole <= 7;
  return digit && whole < 39 && (c.AtEnd() || IsUpper(c.Peek()));
}

}  // namespace plain_scan

// Whether `text` (blanks anywhere) is a plain line; fills `line` where it is.
inline bool ScanPlainLine(std::string_view text, PlainLine& line) {
  plain_scan::Cursor c(text);
  if (c.Peek() != kBlockLetter) return false;
  c.Advance();
  int n = 0;
  int digits = 0;
  for (; plain_scan::IsDigit(c.Peek()) && n < 1000; c.Advance(), ++digits) {
    n = n * 10 + (c.Peek() - '0');
  }
  if (digits == 0 || !IsExecutedG(n)) return false;
  unsigned seen = LetterBit(kBlockLetter);
  bool small = true;
  while (!c.AtEnd()) {
    const char letter = c.Peek();
    if (!plain_scan::IsUpper(letter) || !ReadsWord(n, letter) || (seen & LetterBit(letter)) != 0) {
      return false;
    }
    seen |= LetterBit(letter);
    c.Advance();
    if (!plain_scan::PlainNumber(c, small)) return false;
  }
  line.number = n;
  line.letters = seen;
  line.smallNumbers = small;
  return true;
}

}  // namespace rodida

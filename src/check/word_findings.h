// Findings in the words of one program line: what the decoder reads differently from what the
// line says. The line's first character is its block's letter and its first word the command;
// a line that is neither a G block of the dialect nor the end is not executed, and only that is
// said of it. Of an executed line every word the dialect does not read, every word that is read
// otherwise than written (a second X, a malformed number, a folded G number) is named. What
// follows an LF inside a line is the line-end finding's, not told word by word.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "check/check_line.h"
#include "check/finding_list.h"
#include "check/plain_line.h"

namespace rodida {

class WordFindings {
 public:
  WordFindings();
  ~WordFindings();
  // The line's findings. Returns a bit for each capital letter on the line (1 << (letter -
  // 'A')) where a quick scan tells them, else kUnknownLetters.
  unsigned Check(const CheckLine& line, FindingList& out);
  // Beside the letters: every number on the line has at most seven digits before its point,
  // so that no unit factor makes it leave the 32-bit range.
  static constexpr unsigned kSmallNumbers = 1u << 31;
  static constexpr unsigned kUnknownLetters = ~0u;
  // The letters of a plain line, as Check returns them.
  static unsigned Letters(const PlainLine& plain) {
    return plain.letters | (plain.smallNumbers ? kSmallNumbers : 0);
  }

  // The first editor line checked so far whose X, Y or Z word the run does not read as a move
  // (the line is no move: a G0, a command, a line of another letter), or 0; and the first such
  // whose Z word lies below 0.
  int32_t FirstUnreadMove() const;
  int32_t FirstUnreadCut() const;

  // Whether the first word of `letter` in `text` has a finding of its number: none, one that is
  // not well formed, or one beyond the range of a number.
  static bool NumberTold(std::string_view text, char letter);

 private:
  void NoteUnread(const CheckLine& line);

  struct Room;  // the words of the last line, their room kept for the next
  std::unique_ptr<Room> room_;
};

}  // namespace rodida

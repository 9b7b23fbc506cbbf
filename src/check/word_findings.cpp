/*
 * Tells, for one program line at a time, which of its words the decoder drops, reads otherwise or
 * reads as 0. Check lets a plain line through at once; it cuts any other line at its first LF,
 * splits it into words, and lets the first word decide what follows. Later words are looked at
 * only when the G word gives a block that is executed. Lines whose block is no move also go to
 * NoteUnread, which keeps two editor line numbers for the summary from call to call. The split's
 * storage is shared by all calls, and its views point into the line last split, so they must not
 * be used after that text is gone.
 */
#include "check/word_findings.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "check/plain_line.h"
#include "core/dialect.h"
#include "core/number_text.h"
#include "core/numeric.h"

namespace rodida {

namespace {

struct Word {
  char letter;
  std::string_view number;  // the run of "+-.,0123456789" after the letter
  size_t offset;
  // The text must be the one the word was split from. In "G1X-12.5" the X stands at offset 2 with
  // a number of 5 characters, so 6 characters from there give "X-12.5".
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
// Signs and points count wherever they stand, so "X1-2" stays one word with the number text "1-2",
// which WellFormed then refuses, instead of falling apart into a word and stray characters.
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
  // One past the closing parenthesis. It has a meaning only while parenthesis is not npos, and is
  // not reset between lines.
  size_t parenthesisEnd = 0;
  size_t stray = std::string_view::npos;
};

// Splits `t` into `split`, whose room is kept from line to line.
void SplitWords(std::string_view t, SplitLine& split) {
  split.words.clear();
  split.parenthesis = std::string_view::npos;
  split.stray = std::string_view::npos;
  // The loop has no step of its own: each branch must move i on, or the scan would never end.
  for (size_t i = 0; i < t.size();) {
    const char c = t[i];
    if (IsUpper(c) || IsLower(c)) {
      size_t j = i + 1;
      while (j < t.size() && InNumberSet(t[j])) ++j;
      // A letter directly followed by another gets an empty number: "GX5" gives G with no number
      // and X with "5".
      split.words.push_back(Word{c, t.substr(i + 1, j - i - 1), i});
      i = j;
    } else if (c == '(' && i > 0) {
      // Without a closing parenthesis the text runs to the end of the line: in "G1(AB" close
      // becomes 4, the last index, and parenthesisEnd 5. Letters inside the parentheses make no
      // words. A "(" at index 0 does not come here, as NotAWord tells it, so what follows it is
      // still split into words.
      const size_t close = std::min(t.find(')', i), t.size() - 1);
      if (split.parenthesis == std::string_view::npos) {
        split.parenthesis = i;
        split.parenthesisEnd = close + 1;
      }
      i = close + 1;
    } else {
      // The first character is left to NotAWord, and an LF or a NUL has findings of its own for
      // the whole program, so none of these counts as stray.
      if (c != '\n' && c != '\0' && i > 0 && split.stray == std::string_view::npos) split.stray = i;
      ++i;
    }
  }
}

void OddTextFindings(const CheckLine& line, const SplitLine& split, FindingList& out) {
  const std::string_view t = line.text;
  if (split.parenthesis != std::string_view::npos) {
    const size_t at = split.parenthesis;
    out.Repeated(
        {CauseKind::kParentheses}, line.EditorLine(),
        [&] {
          return "parentheses are no comment here (only \";\" starts one): \"" +
                 std::string(t.substr(at, split.parenthesisEnd - at)) +
                 "\" is read as program text";
        },
        Origin::kOtherControl);
  }
  if (split.stray != std::string_view::npos) {
    const size_t at = split.stray;
    // The character is part of the cause, so different stray characters are counted apart.
    out.Repeated({CauseKind::kStrayCharacter, static_cast<unsigned char>(t[at])}, line.EditorLine(),
                 [&] {
                   return "the character \"" + std::string(t.substr(at, 1)) +
                          "\" is not part of this dialect: it is passed over";
                 });
  }
}

// A number text as the decoder takes it: an optional sign, digits, one point (a "," counts as
// a point), at least one digit.
bool WellFormed(std::string_view number) {
  // "5.", "-,5" and "+3" pass; an empty text, "." and "-" fail for want of a digit, "1.2.3" for
  // its second point, and "1-2" for a sign that is not in front.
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

// A letter that programs for other controls commonly write and this dialect does not read.
bool CommonDialectLetter(char letter) {
  // This decides only the origin given to a finding, not whether there is one.
  return letter == 'M' || letter == 'F' || letter == 'S' || letter == 'T' || letter == 'N';
}

Origin OriginOf(char letter) {
  return CommonDialectLetter(letter) || IsLower(letter) ? Origin::kOtherControl : Origin::kAny;
}

void CheckNumber(const CheckLine& line, const Word& w, FindingList& out) {
  const int32_t at = line.EditorLine();
  const auto written = [&] { return Quoted(w.Written(line.text)); };
  // The largest single is about 3.4e38, a number of 39 digits. A well-formed text of fewer than 39
  // characters is therefore below 1e38 and finite, and needs no parsing.
  if (WellFormed(w.number)) {
    // Beyond the range of a single the word is infinite, and an infinite value counts 0.
    if (w.number.size() < 39 || std::isfinite(ValueOf(w.number))) return;
    out.Repeated({CauseKind::kBeyondSingle, static_cast<unsigned char>(w.letter)}, at,
                 [&] { return written() + " is beyond the range of a number: it is read as 0"; });
  } else if (w.number.empty()) {
    out.Repeated({CauseKind::kNoNumber, static_cast<unsigned char>(w.letter)}, at,
                 [&] { return written() + " has no number: it is read as 0"; });
  } else {
    out.Repeated({CauseKind::kMalformedNumber, static_cast<unsigned char>(w.letter)}, at, [&] {
      return written() + " is not a well-formed number: it is read as " +
             UnitsText(ValueOf(w.number));
    });
  }
}

// The first character when it is not a word: the line is no block of the dialect.
void NotAWord(const CheckLine& line, FindingList& out) {
  // Needs at least one character. Check therefore passes the uncut line: one that starts with its
  // LF would be empty after the cut.
  const char c = line.text[0];
  std::string first;
  std::string why;
  Origin origin = Origin::kAny;
  if (c == '(') {
    first = "\"(\"";
    why = " (parentheses are no comment here, only \";\" starts one)";
    origin = Origin::kOtherControl;
  } else if (c == '%') {
    first = "\"%\"";
    why = " (\"%\" is not part of this dialect)";
    origin = Origin::kOtherControl;
  } else if (c == '\t') {
    first = "a tab";
    why = " (only blanks are removed)";
  } else if (c == '\n') {
    first = "an LF";
    why = " (the editor line before it is empty, and LF ends no line here)";
  } else if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) {
    // The cast keeps the number positive where char is signed: byte 0xE4 is told as 228, not as
    // -28.
    first = "the byte " + std::to_string(static_cast<unsigned char>(c));
  } else {
    first = Quoted(line.text.substr(0, 1));
  }
  out.Repeated(
      {CauseKind::kNotAWord, static_cast<unsigned char>(c)}, line.EditorLine(),
      [&] {
        return "the line starts with " + first + ", not with G or E: it is not executed" + why;
      },
      origin);
}

// Here n is the rounded number before it is folded to 8 bits. G276 folds to 20 but gets no hint
// about inches, since the program did not say G20.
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
  // The number the decoder has already read is used when the line carries it; otherwise the text
  // is parsed here.
  const float value = line.words != nullptr ? line.words->number : ValueOf(g.number);
  const int64_t rounded = Round(value);
  // G257 gives 1 and G-1 gives 255.
  const int n = static_cast<int>(rounded & 0xFF);
  const auto written = [&] { return Quoted(g.Written(line.text)); };
  const int32_t at = line.EditorLine();
  // This must come before the comparisons below, which would take the out-of-range result for the
  // number that was written. 2^63 is the first value above the range of int64_t.
  if (std::fabs(value) >= 0x1p63f) {  // rounding gives its out-of-range value, not the number
    out.Repeated({CauseKind::kHugeCommand}, at, [&] {
      return written() + " is too large for a block number: it is read as G" + std::to_string(n) +
             ", and the block is not executed";
    });
    return -1;
  }
  // At most one of these two findings is told. G1.4 is told as rounded to G1, and G257 as folded
  // to G1. A malformed number is not told as rounded, because CheckNumber has already said what it
  // is read as.
  if (rounded != value && WellFormed(g.number)) {
    out.Repeated({CauseKind::kRoundedCommand}, at, [&] {
      return written() + " is read as G" + std::to_string(n) + " (the number is rounded)";
    });
  } else if (rounded != n) {
    out.Repeated({CauseKind::kFoldedCommand}, at, [&] {
      return written() + " is read as G" + std::to_string(n) + " (the number keeps its low 8 bits)";
    });
  }
  if (!IsExecutedG(n)) {
    // G0 and the unit commands G20 and G21 are the common dialect's.
    const bool common = rounded == 0 || rounded == 20 || rounded == 21;
    // The cause goes by the number before folding: G0 has a kind of its own, while G256, which
    // also folds to 0, counts as an unknown command with the detail 0.
    const Cause cause = rounded == 0 ? Cause{CauseKind::kNotAMove}
                                     : Cause{CauseKind::kNotACommand, static_cast<uint32_t>(n)};
    out.Repeated(
        cause, at, [&] { return NotExecutedText(written(), rounded); },
        common ? Origin::kOtherControl : Origin::kAny);
    return -1;
  }
  return n;
}

// A word the block does not read: why, and the cause it counts to.
Cause IgnoredCause(int n, char letter) {
  // Called only for capital letters that ReadsWord refuses for n. The order of the tests counts: a
  // further G is told as a second command before its letter is compared with the axis and arc
  // sets.
  const auto detail = static_cast<unsigned char>(letter);
  if (letter == kBlockLetter) return {CauseKind::kSecondCommand};
  if (n >= kFirstCommandNumber && (kAxisWords & LetterBit(letter)) != 0)
    return {CauseKind::kCommandCoordinate, detail};
  if ((kArcWords & LetterBit(letter)) != 0) return {CauseKind::kArcWordOnLine, detail};
  if (letter == kEndLetter) return {CauseKind::kEndInside};
  return {CauseKind::kNotInDialect, detail};
}

std::string IgnoredText(const Cause& cause, const std::string& written) {
  switch (cause.kind) {
    case CauseKind::kSecondCommand:
      return "only the first word is the line's command: " + written + " is ignored";
    case CauseKind::kCommandCoordinate:
      return written + " is ignored on a command line: the block keeps the previous position";
    case CauseKind::kArcWordOnLine:
      return written + " is ignored: only arcs (G2, G3) read I, J and R";
    case CauseKind::kEndInside:
      return written + " inside a line is ignored: only a line that begins with E ends the program";
    default:
      break;
  }
  return written + " is not part of this dialect: it is ignored";
}

void LaterWordFindings(const CheckLine& line, int n, const SplitLine& split, FindingList& out) {
  OddTextFindings(line, split, out);
  const std::vector<Word>& words = split.words;
  bool seen[26] = {};
  // Word 0 is the G word, which CommandFindings has dealt with.
  for (size_t k = 1; k < words.size(); ++k) {
    const Word& w = words[k];
    const auto written = [&] { return Quoted(w.Written(line.text)); };
    const int32_t at = line.EditorLine();
    const auto detail = static_cast<unsigned char>(w.letter);
    // Lower case must be sorted out first: the branches below use the letter as an index from 'A',
    // which stays within the 26 entries only for capitals.
    if (IsLower(w.letter)) {
      out.Repeated(
          {CauseKind::kLowerCaseWord, detail}, at,
          [&] { return "lower-case " + written() + " is not read: only capital letters are"; },
          Origin::kOtherControl);
    } else if (!ReadsWord(n, w.letter)) {
      const Cause cause = IgnoredCause(n, w.letter);
      out.Repeated(
          cause, at, [&] { return IgnoredText(cause, written()); }, OriginOf(w.letter));
    } else if (seen[w.letter - 'A']) {
      // In "G1X5X7" the X7 is told here. Its number is not checked, as it has no effect on the
      // block.
      out.Repeated({CauseKind::kSecondWord, detail}, at, [&] {
        return "the second " + written() + " is ignored: the first " + std::string(1, w.letter) +
               " word counts";
      });
    } else {
      seen[w.letter - 'A'] = true;
      CheckNumber(line, w, out);
    }
  }
}

}  // namespace

struct WordFindings::Room {
  SplitLine split;
  // In both fields 0 means that no such line has been met. Check never sets them back, so they
  // hold for the life of the object.
  int32_t unreadMove = 0;
  int32_t unreadCut = 0;
};

WordFindings::WordFindings() : room_(std::make_unique<Room>()) {}
// Defined here, where Room is complete, because destroying a unique_ptr needs the full type.
WordFindings::~WordFindings() = default;

int32_t WordFindings::FirstUnreadMove() const {
  return room_->unreadMove;
}
int32_t WordFindings::FirstUnreadCut() const {
  return room_->unreadCut;
}

// Whether the number after the first `letter` in the text is one that CheckNumber has a finding
// for: missing, malformed or beyond a single. The two must keep the same conditions. A text
// without the letter gives false.
bool WordFindings::NumberTold(std::string_view text, char letter) {
  const size_t at = text.find(letter);
  if (at == std::string_view::npos) return false;
  size_t end = at + 1;
  while (end < text.size() && InNumberSet(text[end])) ++end;
  const std::string_view number = text.substr(at + 1, end - at - 1);
  return !WellFormed(number) || !std::isfinite(ValueOf(number));
}

// A line whose block is no move: whether it has X, Y or Z words (either case), and whether a
// Z below 0, is kept for the summary.
void WordFindings::NoteUnread(const CheckLine& line) {
  // Works on the words of the last split, so SplitWords must have run for this line. Only the
  // first line of each sort is kept, hence the early return once both are set.
  Room& room = *room_;
  if (room.unreadMove != 0 && room.unreadCut != 0) return;
  for (const Word& w : room.split.words) {
    const char upper = IsLower(w.letter) ? static_cast<char>(w.letter - 'a' + 'A') : w.letter;
    if (upper != 'X' && upper != 'Y' && upper != 'Z') continue;
    if (room.unreadMove == 0) room.unreadMove = line.EditorLine();
    // The value is rounded before it is compared: Z-0.4 becomes 0 and is no cut, Z-1 is one. A Z
    // also counts as a move, so the first cut is never set without a first move.
    if (upper == 'Z' && room.unreadCut == 0 && Round(ValueOf(w.number)) < 0) {
      room.unreadCut = line.EditorLine();
    }
  }
}

// Returns the letters of a plain line, 0 for an empty line, and kUnknownLetters for a line that
// had to be split.
unsigned WordFindings::Check(const CheckLine& whole, FindingList& out) {
  if (whole.text.empty()) return 0;
  PlainLine plain;
  if (ScanPlainLine(whole.text, plain)) return Letters(plain);
  // What stands after an LF belongs to the line before it (the line-end finding says so): its
  // words are not told one by one. Every word told then stands on the line's first editor line.
  const CheckLine line{whole.program, whole.index, whole.text.substr(0, whole.text.find('\n')),
                       whole.words};
  SplitLine& split = room_->split;
  SplitWords(line.text, split);
  // Having words is not enough: in "(X5)" the first word stands at offset 1, so the line does not
  // start with a word. X5 is still noted as a move that is not read.
  if (split.words.empty() || split.words[0].offset != 0) {
    NotAWord(whole, out);
    NoteUnread(line);
    return kUnknownLetters;
  }
  const Word& first = split.words[0];
  const auto written = [&] { return Quoted(first.Written(line.text)); };
  // A line that begins with E ends the program, so nothing after the E is told or noted.
  if (first.letter == kEndLetter) return kUnknownLetters;
  if (IsLower(first.letter)) {
    out.Repeated(
        {CauseKind::kLowerCaseLine}, line.EditorLine(),
        [&] {
          return "lower-case " + written() +
                 ": only capital letters are read, so this line is neither a move nor a command";
        },
        Origin::kOtherControl);
  } else if (first.letter != kBlockLetter) {
    // "N10G1X5" comes here: the N in front keeps the whole line from being executed, so it gets
    // this one finding, and X5 is noted below as an unread move.
    out.Repeated(
        {CauseKind::kStartsWithLetter, static_cast<unsigned char>(first.letter)}, line.EditorLine(),
        [&] {
          return "the line starts with " + written() + ", not with G or E: it is not executed";
        },
        OriginOf(first.letter));
  } else {
    // With -1 the block is not executed and its later words are not told one by one, but their X,
    // Y and Z are still noted. A move returns before NoteUnread because its coordinates are read.
    const int n = CommandFindings(line, first, out);
    if (n >= 0) LaterWordFindings(line, n, split, out);
    if (n >= 0 && IsMove(GKindOf(n))) return kUnknownLetters;
  }
  NoteUnread(line);
  return kUnknownLetters;
}

}  // namespace rodida

#include "import/dialect_guess.h"

#include <algorithm>
#include <string>

#include "core/dialect.h"

namespace rodida {

namespace {

constexpr char kEndOfText = 26;  // loading reads nothing after it

enum class LineEnd { None, LineFeed, CrLf, Cr };

// The editor line that starts at `start`, how it ends, and in `next` where the line after it
// starts.
LineEnd EditorLine(std::string_view text, size_t start, std::string_view& line, size_t& next) {
  const size_t end = text.find_first_of("\r\n", start);
  if (end == std::string_view::npos) {
    line = text.substr(start);
    next = text.size();
    return LineEnd::None;
  }
  line = text.substr(start, end - start);
  next = end + 1;
  if (text[end] == '\n') return LineEnd::LineFeed;
  if (next < text.size() && text[next] == '\n') {
    ++next;
    return LineEnd::CrLf;
  }
  return LineEnd::Cr;
}

// An LF alone joins the line it ends to the next one as loading reads them. After a line with
// words that changes it; after a line that loading drops (nothing before its comment) only a
// later line with words would be joined to it: `joinPending` says so.
void NoteLineEnd(LineEnd end, bool words, DialectGuess& guess, bool& joinPending) {
  if (end == LineEnd::LineFeed) {
    guess.lineFeedEnds = guess.lineFeedEnds || words;
    joinPending = joinPending || !words;
  }
  guess.crLfEnds = guess.crLfEnds || end == LineEnd::CrLf;
  guess.crEnds = guess.crEnds || end == LineEnd::Cr;
}

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == ',';
}

char Capital(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool HasLowerCase(std::string_view text) {
  for (const char c : text) {
    if (c >= 'a' && c <= 'z') return true;
  }
  return false;
}

constexpr size_t DigitsOf(int number) {
  size_t digits = 1;
  for (; number >= 10; number /= 10) ++digits;
  return digits;
}

// The most digits of a G number of this dialect: one with fewer may be written with leading
// zeros up to as many ("G01").
constexpr size_t LongestGNumber() {
  size_t longest = 1;
  for (const DialectWord& word : kGWords) longest = std::max(longest, DigitsOf(word.number));
  return longest;
}

constexpr size_t kLongestGNumber = LongestGNumber();

// Whether the number text of a G word is a G number of this dialect in plain digits.
bool IsDialectG(std::string_view number) {
  if (number.empty()) return false;
  int value = 0;
  for (const char c : number) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return IsExecutedG(value);
}

// Whether `c` (a capital) is the letter of a word that some block of this dialect reads.
bool IsReadWord(char c) {
  constexpr unsigned kRead = WordsReadByAny();
  return c >= 'A' && c <= 'Z' && (kRead & LetterBit(c)) != 0;
}

// The placeholder "G4?" anywhere: the line source replaces the whole line.
bool HasPlaceholder(std::string_view words) {
  for (size_t at = words.find("4?"); at != std::string_view::npos; at = words.find("4?", at + 1)) {
    if (at > 0 && Capital(words[at - 1]) == 'G') return true;
  }
  return false;
}

enum class LineKind { Moves, End, Other };

// What this dialect makes of a line's words (its text before the comment), read in capitals
// and, as the line source reads them, with no blanks: nothing or a G word of this dialect's
// table and words that its blocks read (Moves), an end line, or anything else. Scanned in place: a
// program of a million lines is judged when it is opened.
LineKind LineKindOf(std::string_view words) {
  size_t i = words.find_first_not_of(' ');
  if (i == std::string_view::npos) return LineKind::Moves;
  if (Capital(words[i]) == kEndLetter) return LineKind::End;
  if (HasPlaceholder(words)) return LineKind::Moves;
  if (Capital(words[i]) != kBlockLetter) return LineKind::Other;
  char number[kLongestGNumber] = {};
  size_t digits = 0;
  for (++i; i < words.size() && (words[i] == ' ' || IsNumberChar(words[i])); ++i) {
    if (words[i] == ' ') continue;
    if (digits == kLongestGNumber) return LineKind::Other;  // longer than any G number here
    number[digits++] = words[i];
  }
  if (!IsDialectG(std::string_view(number, digits))) return LineKind::Other;
  for (; i < words.size(); ++i) {
    const char c = Capital(words[i]);
    if (c != ' ' && !IsNumberChar(c) && !IsReadWord(c)) return LineKind::Other;
  }
  return LineKind::Moves;
}

}  // namespace

std::string CapitalsBeforeComment(std::string_view line) {
  std::string capitals(line);
  for (char& c : capitals) {
    if (c == ';') break;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return capitals;
}

DialectGuess GuessDialect(std::string_view text) {
  DialectGuess guess;
  text = text.substr(0, text.find(kEndOfText));
  bool joinPending = false;
  int number = 0;
  std::string_view line;
  for (size_t start = 0, next = 0; start < text.size(); start = next) {
    const LineEnd end = EditorLine(text, start, line, next);
    ++number;
    const std::string_view words = line.substr(0, line.find(';'));
    guess.lineFeedEnds = guess.lineFeedEnds || (joinPending && !words.empty());
    const LineKind kind = LineKindOf(words);
    if (kind == LineKind::Other) return {};
    if (kind == LineKind::End) {
      // Of the end line only its first letter is read.
      guess.lowerCase = guess.lowerCase || words[words.find_first_not_of(' ')] == 'e';
      guess.endLine = number;
      break;
    }
    guess.lowerCase = guess.lowerCase || HasLowerCase(words);
    NoteLineEnd(end, !words.empty(), guess, joinPending);
  }
  guess.thisDialect = true;
  return guess;
}

}  // namespace rodida

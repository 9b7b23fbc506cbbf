#include "import/dialect_guess.h"

#include <string>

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

std::string WithoutBlanks(std::string_view line) {
  std::string text;
  for (const char c : line) {
    if (c != ' ') text += c;
  }
  return text;
}

bool IsDialectG(std::string_view number) {
  static constexpr std::string_view kNumbers[] = {"1",  "01", "2",  "02", "3",  "03", "40",
                                                  "41", "42", "70", "71", "90", "91"};
  for (const std::string_view known : kNumbers) {
    if (number == known) return true;
  }
  return false;
}

// `line`: a line's words in capitals, its comment cut.
bool IsDialectLine(std::string_view line) {
  if (line.find("G4?") != std::string::npos) return true;  // the whole line is replaced
  const std::string text = WithoutBlanks(line);
  if (text.empty()) return true;
  if (text[0] != 'G') return false;
  size_t end = 1;
  while (end < text.size() && IsNumberChar(text[end])) ++end;
  if (!IsDialectG(std::string_view(text).substr(1, end - 1))) return false;
  for (size_t i = end; i < text.size(); ++i) {
    const char c = text[i];
    if (IsNumberChar(c)) continue;
    if (std::string_view("XYZIJR").find(c) == std::string_view::npos) return false;
  }
  return true;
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
    const std::string capitals = CapitalsBeforeComment(words);
    const std::string compact = WithoutBlanks(capitals);
    if (!compact.empty() && compact[0] == 'E') {
      // Of the end line only its first letter is read.
      guess.lowerCase = guess.lowerCase || WithoutBlanks(words)[0] == 'e';
      guess.endLine = number;
      break;
    }
    if (!IsDialectLine(capitals)) return {};
    guess.lowerCase = guess.lowerCase || capitals != words;
    NoteLineEnd(end, !words.empty(), guess, joinPending);
  }
  guess.thisDialect = true;
  return guess;
}

}  // namespace rodida

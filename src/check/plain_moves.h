// Which lines of a program are plain moves, told for a batch of lines at a time: a move of the
// dialect's table (core/dialect.h: G1, G2 or G3) in plain digits, then only the words that move
// reads (X, Y, Z; for an arc also I, J, R), each once, with well-formed numbers of at most seven
// digits before the point. Every such line is a plain line (plain_line.h) with small numbers; a
// line this scan does not accept may still be one, and is read the long way.
//
// The scan is a finite automaton over the line's characters, blanks passed over in every
// state, with a count of each letter seen kept beside it. A program's lines are mostly plain
// moves, and the automaton reads each character with one table look-up; four lines go through
// it side by side, so that one line's look-ups need not wait for another's. A long program's
// lines can be read ahead on a few threads, each its share of a window of lines at a time, as
// the check walks them.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "check/plain_line.h"
#include "core/dialect.h"
#include "core/program_text.h"

namespace rodida {

namespace plain_moves {

// The automaton's states.
constexpr uint8_t kReject = 0;      // no plain move: stays so
constexpr uint8_t kStart = 1;       // before the G
constexpr uint8_t kG = 2;           // the G, no digit yet
constexpr uint8_t kG0 = 3;          // G and zeros
constexpr uint8_t kLineNumber = 4;  // a straight move's number, complete
constexpr uint8_t kArcNumber = 5;   // an arc's number, complete
// Then two families of the states of a word's number, one for a straight move's words and one
// for an arc's, each numbered from its first as follows.
constexpr uint8_t kWord = 0;    // after the letter
constexpr uint8_t kSign = 1;    // after the sign
constexpr uint8_t kWhole1 = 2;  // one to seven whole digits
constexpr uint8_t kWhole7 = 8;
constexpr uint8_t kPoint = 9;      // a point, no digit yet
constexpr uint8_t kFraction = 10;  // a point and a digit
constexpr uint8_t kCount = 11;
constexpr uint8_t kLineFamily = 6;
constexpr uint8_t kArcFamily = kLineFamily + kCount;
constexpr int kStates = kArcFamily + kCount;

using Table = std::array<std::array<uint8_t, 256>, kStates>;

// The words the dialect's moves of a kind read (every move of a kind reads the same: a family
// of states serves them all).
constexpr unsigned WordsOfKind(WordKind kind) {
  unsigned letters = 0;
  for (const DialectWord& word : kGWords) letters |= word.kind == kind ? word.reads : 0;
  return letters;
}

constexpr bool EachKindReadsItsWords() {
  for (const DialectWord& word : kGWords) {
    if (IsMove(word.kind) && word.reads != WordsOfKind(word.kind)) return false;
  }
  return true;
}
static_assert(EachKindReadsItsWords(), "the moves of a kind read different words");

constexpr bool IsLetterOf(uint8_t family, char c) {
  const WordKind kind = family == kArcFamily ? WordKind::kArc : WordKind::kStraightMove;
  return c >= 'A' && c <= 'Z' && (WordsOfKind(kind) & LetterBit(c)) != 0;
}

// The state after a word's number (or the G number) is complete and `c` follows.
constexpr uint8_t AfterWord(uint8_t family, char c) {
  return IsLetterOf(family, c) ? static_cast<uint8_t>(family + kWord) : kReject;
}

// The state once the G number is the digit `d` (after the G and any zeros): a move's number is
// complete. A move numbered with more digits is read the long way.
constexpr uint8_t AfterDigit(int d) {
  const WordKind kind = GKindOf(d);
  if (kind == WordKind::kStraightMove) return kLineNumber;
  return kind == WordKind::kArc ? kArcNumber : kReject;
}

constexpr uint8_t NumberNext(uint8_t family, uint8_t number, char c) {
  const bool digit = c >= '0' && c <= '9';
  const auto to = [family](int n) { return static_cast<uint8_t>(family + n); };
  switch (number) {
    case kWord:
    case kSign:
      if (digit) return to(kWhole1);
      if (c == '.') return to(kPoint);
      return number == kWord && (c == '+' || c == '-') ? to(kSign) : kReject;
    case kPoint:
      return digit ? to(kFraction) : kReject;
    case kFraction:
      return digit ? to(kFraction) : AfterWord(family, c);
    default:  // whole digits
      if (digit) return number < kWhole7 ? to(number + 1) : kReject;
      return c == '.' ? to(kFraction) : AfterWord(family, c);
  }
}

constexpr uint8_t Next(int state, char c) {
  if (state == kReject) return kReject;
  if (c == ' ') return static_cast<uint8_t>(state);
  switch (state) {
    case kStart:
      return c == kBlockLetter ? kG : kReject;
    case kG:
    case kG0:
      if (c == '0') return kG0;
      if (c >= '1' && c <= '9') return AfterDigit(c - '0');
      // The zeros alone are the number: G0, where it is a move.
      return state == kG0 && AfterDigit(0) != kReject ? Next(AfterDigit(0), c) : kReject;
    case kLineNumber:
      return AfterWord(kLineFamily, c);
    case kArcNumber:
      return AfterWord(kArcFamily, c);
    default:
      break;
  }
  const uint8_t family = state >= kArcFamily ? kArcFamily : kLineFamily;
  return NumberNext(family, static_cast<uint8_t>(state - family), c);
}

constexpr Table MakeTable() {
  Table table{};
  for (int state = 0; state < kStates; ++state) {
    for (int c = 0; c < 256; ++c) table[state][c] = Next(state, static_cast<char>(c));
  }
  return table;
}

inline constexpr Table kNext = MakeTable();

// Whether the line ends well in `state`: after a move's number or a complete word.
constexpr bool Accepts(uint8_t state) {
  if (state == kLineNumber || state == kArcNumber) return true;
  if (state == kG0) return AfterDigit(0) != kReject;
  if (state < kLineFamily) return false;
  const int number = (state - kLineFamily) % kCount;
  return (number >= kWhole1 && number <= kWhole7) || number == kFraction;
}

// The letters a plain move may hold (its G and the words the moves read), each with a byte of
// its own in a count of the line's letters: the automaton rejects every other letter, so these
// counts tell which letters a line holds and whether one comes twice.
constexpr unsigned kMoveWords = WordsOfKind(WordKind::kStraightMove) | WordsOfKind(WordKind::kArc);
constexpr size_t kMoveLetterCount = 1 + std::popcount(kMoveWords);
static_assert(kMoveLetterCount <= 7, "a line's letters are a set of 7 bits beside kPlainBit");

constexpr std::array<char, kMoveLetterCount> MoveLetters() {
  std::array<char, kMoveLetterCount> letters{kBlockLetter};
  size_t k = 1;
  for (char c = 'A'; c <= 'Z'; ++c) {
    if ((kMoveWords & LetterBit(c)) != 0) letters[k++] = c;
  }
  return letters;
}

inline constexpr std::array<char, kMoveLetterCount> kMoveLetters = MoveLetters();

constexpr std::array<uint64_t, 256> MakeLetterCounts() {
  std::array<uint64_t, 256> counts{};
  for (size_t k = 0; k < kMoveLetters.size(); ++k) {
    counts[static_cast<unsigned char>(kMoveLetters[k])] = uint64_t{1} << (8 * k);
  }
  return counts;
}

// 1 in the letter's byte for each letter of a plain move, 0 for any other character. A line
// read here holds at most 64 characters, so no byte overflows.
inline constexpr std::array<uint64_t, 256> kLetterCounts = MakeLetterCounts();

// LetterBit of the move letters, for each set of them as a bit k for kMoveLetters[k].
constexpr std::array<unsigned, 128> MakeLetterSets() {
  std::array<unsigned, 128> sets{};
  for (unsigned set = 0; set < sets.size(); ++set) {
    for (size_t k = 0; k < kMoveLetters.size(); ++k) {
      if ((set >> k & 1) != 0) sets[set] |= LetterBit(kMoveLetters[k]);
    }
  }
  return sets;
}

inline constexpr std::array<unsigned, 128> kLetterSets = MakeLetterSets();

// One line's reading: the automaton's state and the count of each move letter seen.
struct Lane {
  uint8_t state = kReject;
  uint64_t counts = 0;
  void Read(unsigned char c) {
    state = kNext[state][c];
    counts += kLetterCounts[c];
  }
  // Whether no letter came twice.
  bool EachLetterOnce() const { return (counts & 0xFEFEFEFEFEFEFEFEull) == 0; }
  // The move letters seen as a set (bit k for kMoveLetters[k]), once each came at most once:
  // the multiplication gathers the low bit of byte k into bit 56 + k (the partial products
  // never overlap).
  uint8_t LetterSet() const {
    return static_cast<uint8_t>((counts * 0x0102040810204080ull) >> 56 & 0x7F);
  }
};

// A line's reading in one byte, for a table of a whole program: the plain move bit beside its
// set of letters.
constexpr uint8_t kPlainBit = 0x80;

// Longer lines are read the long way: no plain move is this long.
constexpr size_t kLongestLine = 64;

}  // namespace plain_moves

// The plain moves among up to 64 lines from `first`, or of a whole program read at once.
class PlainMoves {
 public:
  static constexpr int32_t kBatch = 64;

  // Whether program line `index` of `lines` is a plain move; its letters (LetterBit, G
  // included) go to `letters` where it is. Reads the batch of lines from `index` where it has not
  // yet (unless the whole program is read).
  bool Find(const ProgramText& lines, int32_t index, unsigned& letters) {
    const uint8_t line = Code(lines, index);
    letters = plain_moves::kLetterSets[line & 0x7F];
    return (line & plain_moves::kPlainBit) != 0;
  }

  // Lines read ahead at a time: a share of them far outweighs starting a thread, and their
  // table a byte a line stays small whatever the program's length.
  static constexpr size_t kWindow = size_t{1} << 16;

  PlainMoves() = default;
  PlainMoves(const PlainMoves&) = delete;
  PlainMoves& operator=(const PlainMoves&) = delete;

  // From now on reads `lines` (the lines Find is then asked about) `windowLines` at a time, on
  // `threads` threads, each a share of a window: the window after the one Find looks at is read
  // while Find goes on, so that Find mostly only looks its answer up, a byte a line. The lines
  // must stay as they are until this is destroyed. A thread the system refuses leaves its share
  // to this one.
  void ReadAhead(const ProgramText& lines, unsigned threads, size_t windowLines = kWindow) {
    lines_ = &lines;
    threads_ = std::max(1u, threads);
    windowLines_ = std::max<size_t>(1, windowLines);
  }

 private:
  // A window of lines and its table, line first + k its reading's byte.
  struct Window {
    size_t first = 0;
    std::vector<uint8_t> codes;
    bool Holds(size_t line) const { return line >= first && line - first < codes.size(); }
  };

  // The line's reading as one byte (kPlainBit, letter set).
  uint8_t Code(const ProgramText& lines, int32_t index) {
    if (lines_ != nullptr) {
      const auto line = static_cast<size_t>(index);
      if (!window_.Holds(line)) TurnTo(line);
      return window_.codes[line - window_.first];
    }
    if (index < first_ || index >= first_ + count_) Read(lines, index);
    return sets_[static_cast<size_t>(index - first_)];
  }
  // Makes the window from `line` on the one Find reads, and begins reading the next.
  void TurnTo(size_t line);
  // Begins reading `window` from `first` on, a share on each helper (helpers_): every share
  // when `ahead`, else all but the first, which this thread reads meanwhile. A share no helper
  // could be started for is read here at once.
  void ReadWindow(Window& window, size_t first, bool ahead);
  void ReadShare(Window& window, size_t from, size_t to) const;

  void Read(const ProgramText& lines, int32_t first) {
    first_ = first;
    count_ =
        static_cast<int32_t>(std::min<size_t>(kBatch, lines.size() - static_cast<size_t>(first)));
    sets_.fill(0);
    for (int32_t k = 0; k < count_; k += 4) ReadFour(lines, k);
  }

  // Lines k to k + 3 of the batch (those that are in it), side by side as far as the shortest
  // goes, then each to its end. A lane without a line (or with one too long) stays rejected,
  // whatever it reads.
  void ReadFour(const ProgramText& lines, int32_t k) {
    using namespace plain_moves;
    static constexpr char kNothing[kLongestLine] = {};
    const int n = static_cast<int>(std::min<int32_t>(4, count_ - k));
    std::array<Lane, 4> lane{};
    std::array<std::string_view, 4> text;
    text.fill(std::string_view(kNothing, kLongestLine));
    size_t common = kLongestLine;
    for (int j = 0; j < n; ++j) {
      const std::string_view line = lines[static_cast<size_t>(first_ + k + j)];
      const size_t size = line.size();
      if (size > kLongestLine) continue;
      lane[static_cast<size_t>(j)].state = kStart;
      text[static_cast<size_t>(j)] = line;
      common = std::min(common, size);
    }
    for (size_t i = 0; i < common; ++i) {
      lane[0].Read(static_cast<unsigned char>(text[0][i]));
      lane[1].Read(static_cast<unsigned char>(text[1][i]));
      lane[2].Read(static_cast<unsigned char>(text[2][i]));
      lane[3].Read(static_cast<unsigned char>(text[3][i]));
    }
    for (int j = 0; j < n; ++j) {
      Lane& l = lane[static_cast<size_t>(j)];
      const std::string_view t = text[static_cast<size_t>(j)];
      for (size_t i = common; i < t.size() && l.state != kReject; ++i) {
        l.Read(static_cast<unsigned char>(t[i]));
      }
      if (!Accepts(l.state) || !l.EachLetterOnce()) continue;
      sets_[static_cast<size_t>(k + j)] = kPlainBit | l.LetterSet();
    }
  }

  int32_t first_ = 0;
  int32_t count_ = 0;
  std::array<uint8_t, kBatch> sets_{};  // line first_ + k: its reading's byte
  // Once ReadAhead is asked for: the lines, the threads and the window's lines, the window Find
  // reads and the one after it, which the helpers read meanwhile (joined before it is used,
  // and when this goes).
  const ProgramText* lines_ = nullptr;
  unsigned threads_ = 1;
  size_t windowLines_ = kWindow;
  Window window_;
  Window ahead_;
  std::vector<std::jthread> helpers_;
};

}  // namespace rodida

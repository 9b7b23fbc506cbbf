// The dialect: every word a program line may begin with, what the run makes of it, the words it
// reads and the modal state it sets. The decoder (the modes set as a line is decoded), the run's
// dispatch (the routine of each current block), the program check (which lines are executed and
// which of their words are read) and the import's guess (which programs are this dialect's) all
// read this one table: a new G word is one row of kGWords.
//
// A block's letter is its line's first character: a G block is what its row says, a line that
// begins with E ends the program, any other letter is no block of the dialect. Beside the table
// stand the rules the decoder applies by the number alone, whatever the letter (a block numbered
// 40 or more is a command); the checks at the end keep the table within them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace rodida {

constexpr char kBlockLetter = 'G';
constexpr char kEndLetter = 'E';

// Internal units per program unit: 1 until a unit command, 39 after G70 (an internal unit is
// 1/39 inch), 100 after G71 (1/100 mm). X, Y, I, J and R are scaled by it, Z never.
constexpr int32_t kNoUnitFactor = 1;
constexpr int32_t kInchFactor = 39;
constexpr int32_t kMetricFactor = 100;

// What the run does with a block when it is current.
enum class WordKind : uint8_t {
  kNone,          // nothing: the block is passed over, never marked consumed
  kStraightMove,  // a straight move to the block's point, compensated by its corner
  kArc,           // an arc to the block's point around the centre its I and J (or R) give
  kCommand,       // a modal command: one field of the modal state set, nothing moved
  kEnd,           // the end of the program: nothing after it is read
};

constexpr bool IsMove(WordKind kind) {
  return kind == WordKind::kStraightMove || kind == WordKind::kArc;
}

// The field of the modal state that a command sets.
enum class ModalState : uint8_t { kNone, kCompSide, kUnitFactor, kRelativeMode };

// A letter's bit in a set of letters: 1 << (letter - 'A'), for a capital letter.
constexpr unsigned LetterBit(char letter) {
  return 1u << (letter - 'A');
}

constexpr unsigned kAxisWords = LetterBit('X') | LetterBit('Y') | LetterBit('Z');
constexpr unsigned kArcWords = LetterBit('I') | LetterBit('J') | LetterBit('R');

struct DialectWord {
  int number = 0;  // the G number
  WordKind kind = WordKind::kNone;
  unsigned reads = 0;      // LetterBit of each word the block reads after its own
  bool clockwise = false;  // an arc's turn
  // A command's effect: `state` := `value`. Set once more, one round ahead, as the line is
  // decoded where `atDecode` says so, so that it counts from the very next line on in every
  // pass over the program, also those that execute nothing.
  ModalState state = ModalState::kNone;
  int32_t value = 0;
  bool atDecode = false;
  std::string_view logLine;  // what the run logs when it executes the command
};

// An arc's turn, and when a command's state is set: as its block is executed, or already as it
// is decoded.
enum class Turn : bool { kCounterClockwise = false, kClockwise = true };
enum class SetAt : bool { kExecution = false, kDecoding = true };

constexpr DialectWord MoveRow(int number, unsigned reads) {
  return {number, WordKind::kStraightMove, reads, false, ModalState::kNone, 0, false, {}};
}
constexpr DialectWord ArcRow(int number, unsigned reads, Turn turn) {
  return {number, WordKind::kArc, reads, turn == Turn::kClockwise, ModalState::kNone, 0, false, {}};
}
constexpr DialectWord CommandRow(int number, ModalState state, int32_t value, SetAt at,
                                 std::string_view logLine) {
  return {number, WordKind::kCommand, 0, false, state, value, at == SetAt::kDecoding, logLine};
}

// The G words of the dialect: a move with the words it reads (an arc with its turn), a command
// with the state it sets, to what, when, and the line the run logs as it executes it.
inline constexpr DialectWord kGWords[] = {
    MoveRow(1, kAxisWords),
    ArcRow(2, kAxisWords | kArcWords, Turn::kClockwise),
    ArcRow(3, kAxisWords | kArcWords, Turn::kCounterClockwise),
    CommandRow(40, ModalState::kCompSide, 0, SetAt::kExecution, "SET Korrektur off"),
    CommandRow(41, ModalState::kCompSide, -1, SetAt::kExecution, "SET Korrektur Links"),
    CommandRow(42, ModalState::kCompSide, 1, SetAt::kExecution, "SET Korrektur Rechts"),
    CommandRow(70, ModalState::kUnitFactor, kInchFactor, SetAt::kDecoding, "SET Zoll"),
    CommandRow(71, ModalState::kUnitFactor, kMetricFactor, SetAt::kDecoding, "SET Metrisch"),
    CommandRow(90, ModalState::kRelativeMode, 0, SetAt::kDecoding, "SET Absolute Koordinaten"),
    CommandRow(91, ModalState::kRelativeMode, 1, SetAt::kDecoding, "SET Relative Koordinaten"),
};

// The rows of a block that is no word of the dialect, and of the end block.
inline constexpr DialectWord kNotInDialect{};
inline constexpr DialectWord kEndWord{0, WordKind::kEnd, 0, false, ModalState::kNone, 0, false, {}};

namespace dialect_table {

// Every number's row (kNotInDialect where the table has none), and every number's kind alone:
// one byte a number for the passes' and the check's way over every block.
constexpr std::array<const DialectWord*, 256> ByNumber() {
  std::array<const DialectWord*, 256> rows{};
  rows.fill(&kNotInDialect);
  for (const DialectWord& word : kGWords) rows[static_cast<size_t>(word.number)] = &word;
  return rows;
}
inline constexpr std::array<const DialectWord*, 256> kByNumber = ByNumber();

constexpr std::array<WordKind, 256> Kinds() {
  std::array<WordKind, 256> kinds{};
  for (size_t n = 0; n < kinds.size(); ++n) kinds[n] = kByNumber[n]->kind;
  return kinds;
}
inline constexpr std::array<WordKind, 256> kKinds = Kinds();

}  // namespace dialect_table

// The row of the G block numbered `number`, and its kind: a block keeps the low 8 bits of its
// number.
constexpr const DialectWord& GWordOf(int number) {
  return *dialect_table::kByNumber[static_cast<size_t>(number & 0xFF)];
}
constexpr WordKind GKindOf(int number) {
  return dialect_table::kKinds[static_cast<size_t>(number & 0xFF)];
}

// The row of a block by its letter (a character code; a consumed block's is 128 or more) and
// its number, and its kind.
constexpr const DialectWord& WordOf(int letter, int number) {
  if (letter == kBlockLetter) return GWordOf(number);
  return letter == kEndLetter ? kEndWord : kNotInDialect;
}
constexpr WordKind KindOf(int letter, int number) {
  if (letter == kBlockLetter) return GKindOf(number);
  return letter == kEndLetter ? WordKind::kEnd : WordKind::kNone;
}

// Whether G`number` as written (not cut to 8 bits) is a word the run executes.
constexpr bool IsExecutedG(int number) {
  return number >= 0 && number < 256 && GKindOf(number) != WordKind::kNone;
}

// Whether the block G`number` reads the word of `letter`.
constexpr bool ReadsWord(int number, char letter) {
  return number >= 0 && number < 256 && letter >= 'A' && letter <= 'Z' &&
         (GWordOf(number).reads & LetterBit(letter)) != 0;
}

// The words some block of the dialect reads.
constexpr unsigned WordsReadByAny() {
  unsigned letters = 0;
  for (const DialectWord& word : kGWords) letters |= word.reads;
  return letters;
}

// The command that sets `state` to `value` (the first row that does), or kNotInDialect.
constexpr const DialectWord& CommandSetting(ModalState state, int32_t value) {
  for (const DialectWord& word : kGWords) {
    if (word.kind == WordKind::kCommand && word.state == state && word.value == value) return word;
  }
  return kNotInDialect;
}

namespace dialect_table {

constexpr size_t UnitCommands() {
  size_t count = 0;
  for (const DialectWord& word : kGWords) count += word.state == ModalState::kUnitFactor ? 1 : 0;
  return count;
}

constexpr std::array<int32_t, 1 + UnitCommands()> UnitFactors() {
  std::array<int32_t, 1 + UnitCommands()> factors{kNoUnitFactor};
  size_t k = 1;
  for (const DialectWord& word : kGWords) {
    if (word.state == ModalState::kUnitFactor) factors[k++] = word.value;
  }
  return factors;
}

}  // namespace dialect_table

// Every unit factor a program can have: none before its first unit command, then each command's.
inline constexpr auto kUnitFactors = dialect_table::UnitFactors();

// The decoder's rules by the number alone, whatever the letter: a block numbered 40 or more is a
// command (it reads no coordinates, carries the point before it and has angle 0); a block
// numbered 0 or 1 takes the direction of its move as its angle, any other keeps the one before.
constexpr int kFirstCommandNumber = 40;
constexpr bool TakesDirection(int number) {
  return number < 2;
}

namespace dialect_table {

constexpr bool KeepsTheDecodersRules() {
  for (const DialectWord& word : kGWords) {
    if (word.number < 0 || word.number > 255) return false;
    for (const DialectWord& other : kGWords) {
      if (&other != &word && other.number == word.number) return false;
    }
    if (word.kind == WordKind::kNone || word.kind == WordKind::kEnd) return false;
    // A move must have its coordinates read, a command must not.
    if (IsMove(word.kind) != (word.number < kFirstCommandNumber)) return false;
    // Corner compensation turns by the straight move's angle.
    if (word.kind == WordKind::kStraightMove && !TakesDirection(word.number)) return false;
    if ((word.kind == WordKind::kCommand) != (word.state != ModalState::kNone)) return false;
    if (word.kind == WordKind::kCommand && (word.reads != 0 || word.logLine.empty())) return false;
    // Compensation counts from the block's execution on, not from its decoding.
    if (word.atDecode && word.state == ModalState::kCompSide) return false;
  }
  return true;
}

static_assert(KeepsTheDecodersRules(), "a row of kGWords breaks a rule the decoder keeps");

}  // namespace dialect_table

}  // namespace rodida

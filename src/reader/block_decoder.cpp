#include "reader/block_decoder.h"

#include <cmath>

#include "core/angle.h"
#include "core/dialect.h"
#include "core/numeric.h"
#include "log/sim_log.h"
#include "reader/line_source.h"
#include "reader/line_words.h"
#include "reader/words.h"

namespace rodida {

namespace {

// One load of exactly the field's width: the compiler may not join it with its neighbours.
template <typename T>
T LoadAlone(const T& field) {
  return static_cast<const volatile T&>(field);
}

// Copies a block into the slot before it field by field, each with one load of its own width.
// The blocks were written so: the Code marked consumed by the loops (a 2-byte store) just
// before they read on, the coordinates and angle one by one by the decoder. A wider load of
// memory a narrower store has just written cannot take its bytes from the pending store and
// waits for it, a stall of many cycles on every block that a whole-block copy (or the joined
// loads the compiler makes of a field-by-field one) paid.
void MoveBlock(TBlock& to, const TBlock& from) {
  to.Code = LoadAlone(from.Code);
  to.Angle = LoadAlone(from.Angle);
  to.X = LoadAlone(from.X);
  to.Y = LoadAlone(from.Y);
  to.Z = LoadAlone(from.Z);
}

void ShiftWindow(Machine& m) {
  // Neither slot consumed would freeze the window: the older block is passed over instead.
  const bool dropFirst = IsConsumed(m.Data[1]) || !IsConsumed(m.Data[2]);
  if (dropFirst) {
    MoveBlock(m.Data[1], m.Data[2]);
    m.DataLine[1] = m.DataLine[2];
  }
  MoveBlock(m.Data[2], m.Data[3]);
  m.DataLine[2] = m.DataLine[3];
}

// Fetches lines until one has text or the program has ended, into `fetched`, and returns the
// line's letter (its first character that is not a blank). The simulation logs every fetch
// without its blanks; the text is copied so into CurrentLine only where the caller reads
// CurrentLine itself (ReadContext::readsLineText). The text is handed back in the caller's
// own FetchedText, not returned in a struct around it: that copy, a wide load of the fields
// just stored one by one, stalled on every line.
char FetchLine(ReadContext& ctx, FetchedText& fetched) {
  Machine& m = ctx.m;
  for (;;) {
    const int32_t before = m.NextLineIndex;
    fetched = FetchText(ctx);
    if (ctx.readsLineText) {
      CopyWithoutBlanks(fetched.text, m.CurrentLine);
      if (m.Simulating) ctx.log.SourceLine(m.CurrentLine);
    } else if (m.Simulating) {
      ctx.log.SourceLineWithoutBlanks(fetched.text);
    }
    m.DataLine[3] = m.NextLineIndex != before ? before : -1;
    const size_t first = fetched.text.find_first_not_of(' ');
    if (first != std::string_view::npos) return fetched.text[first];
  }
}

// A command's effect on the modal state.
void SetModalState(Machine& m, const DialectWord& command) {
  switch (command.state) {
    case ModalState::kCompSide:
      m.CompSide = command.value;
      break;
    case ModalState::kUnitFactor:
      m.UnitFactor = command.value;
      break;
    case ModalState::kRelativeMode:
      m.RelativeMode = static_cast<uint8_t>(command.value);
      break;
    case ModalState::kNone:
      break;
  }
}

// The commands that count from the next line decoded on (units, coordinates): recognised by
// their whole letter, G exactly.
void ApplyDecodeTimeModes(Machine& m, char letter, int number) {
  if (letter != kBlockLetter) return;
  const DialectWord& word = GWordOf(number);
  if (word.atDecode) SetModalState(m, word);
}

constexpr bool HasCommand(OffsetSide side) {
  return CommandSetting(ModalState::kCompSide, static_cast<int32_t>(side)).kind ==
         WordKind::kCommand;
}
static_assert(HasCommand(OffsetSide::kLeft) && HasCommand(OffsetSide::kNone) &&
                  HasCommand(OffsetSide::kRight),
              "every side of the compensation has its command");

// A modal command executed: its state set, Data[2] marked consumed, its line logged.
void ExecuteCommand(ReadContext& ctx, const DialectWord& command) {
  Machine& m = ctx.m;
  SetModalState(m, command);
  Consume(m.Data[2]);
  if (m.Simulating) ctx.log.Text(command.logLine);
}

// The fetched line's command number and coordinate words, from the run's cache where this
// program line has been read before; read and kept where not, unless the text is not the
// line's own (END, or the placeholder's command, which follows the window).
LineWords WordsOfLine(ReadContext& ctx, const FetchedText& fetched) {
  const int32_t line = ctx.m.DataLine[3];
  if (fetched.known) return ctx.lineWords.Kept(line);
  const LineWords words = ReadLineWords(fetched.text);
  if (fetched.ownText) ctx.lineWords.Store(line, words);
  return words;
}

int32_t Coordinate(const Machine& m, float single, int32_t factor, int32_t held) {
  return Add32(ScaledWord(single, factor), Mul32(m.RelativeMode, held));
}

void DecodeCoordinates(ReadContext& ctx, const LineWords& words) {
  Machine& m = ctx.m;
  TBlock& next = m.Data[3];
  const TBlock& current = m.Data[2];
  next.X = Coordinate(m, words.x, m.UnitFactor, next.X);
  next.Y = Coordinate(m, words.y, m.UnitFactor, next.Y);
  next.Z = Coordinate(m, words.z, 1, next.Z);
  if (!TakesDirection(Number(next)) || Number(current) >= kFirstCommandNumber) return;
  next.Angle = ctx.lineWords.Angle(Sub32(next.Y, current.Y), Sub32(next.X, current.X),
                                   [](int32_t dy, int32_t dx) { return SingleAngle(dy, dx); });
  if (next.Z != current.Z && next.Angle == 0.0f) next.Angle = current.Angle;
}

}  // namespace

void ReadBlock(ReadContext& ctx) {
  Machine& m = ctx.m;
  ShiftWindow(m);
  FetchedText fetched;
  const char letter = FetchLine(ctx, fetched);
  const LineWords words = WordsOfLine(ctx, fetched);
  const int number = ScaledWord(words.number, 1) & 0xFF;
  TBlock& next = m.Data[3];
  next.Code = CodeOf(letter, number);
  if (letter == kEndLetter) return;
  ApplyDecodeTimeModes(m, letter, number);
  if (number >= kFirstCommandNumber) {
    next.Angle = 0.0f;
    return;
  }
  DecodeCoordinates(ctx, words);
}

void SetCompensation(ReadContext& ctx, OffsetSide side) {
  ExecuteCommand(ctx, CommandSetting(ModalState::kCompSide, static_cast<int32_t>(side)));
}

void SetCoordMode(ReadContext& ctx, int code) {
  ExecuteCommand(ctx, GWordOf(code));
}

void SetUnits(ReadContext& ctx, int code) {
  ExecuteCommand(ctx, GWordOf(code));
}

}  // namespace rodida

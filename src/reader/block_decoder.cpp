#include "reader/block_decoder.h"

#include <cmath>

#include "core/angle.h"
#include "core/numeric.h"
#include "log/sim_log.h"
#include "reader/line_source.h"
#include "reader/line_words.h"
#include "reader/words.h"

namespace rodida {

namespace {

void ShiftWindow(Machine& m) {
  // Neither slot consumed would freeze the window: the older block is passed over instead.
  const bool dropFirst = IsConsumed(m.Data[1]) || !IsConsumed(m.Data[2]);
  if (dropFirst) {
    m.Data[1] = m.Data[2];
    m.DataLine[1] = m.DataLine[2];
  }
  m.Data[2] = m.Data[3];
  m.DataLine[2] = m.DataLine[3];
}

// The next line's letter (its first character that is not a blank) and text.
struct FetchedBlock {
  char letter = 0;
  FetchedText fetched;
};

// Fetches lines until one has text or the program has ended. The simulation logs every fetch
// without its blanks; the text is copied so into CurrentLine only where the caller reads
// CurrentLine itself (ReadContext::readsLineText).
FetchedBlock FetchLine(ReadContext& ctx) {
  Machine& m = ctx.m;
  for (;;) {
    const int32_t before = m.NextLineIndex;
    const FetchedText fetched = FetchText(ctx);
    if (ctx.readsLineText) {
      CopyWithoutBlanks(fetched.text, m.CurrentLine);
      if (m.Simulating) ctx.log.SourceLine(m.CurrentLine);
    } else if (m.Simulating) {
      ctx.log.SourceLineWithoutBlanks(fetched.text);
    }
    m.DataLine[3] = m.NextLineIndex != before ? before : -1;
    const size_t first = fetched.text.find_first_not_of(' ');
    if (first != std::string_view::npos) return {fetched.text[first], fetched};
  }
}

void ApplyDecodeTimeModes(Machine& m, uint16_t code) {
  switch (code) {
    case CodeOf('G', 70):
      m.UnitFactor = 39;
      break;
    case CodeOf('G', 71):
      m.UnitFactor = 100;
      break;
    case CodeOf('G', 90):
      m.RelativeMode = 0;
      break;
    case CodeOf('G', 91):
      m.RelativeMode = 1;
      break;
    default:
      break;
  }
}

// The fetched line's command number and coordinate words, from the run's cache where this
// program line has been read before; the kept entry, or `fresh` for a text that is not the
// line's own (END, or the placeholder's command, which follows the window) and is never kept.
const LineWords& WordsOfLine(ReadContext& ctx, const FetchedText& fetched, LineWords& fresh) {
  const int32_t line = ctx.m.DataLine[3];
  if (const LineWords* kept = ctx.lineWords.Find(line)) return *kept;
  fresh = ReadLineWords(fetched.text);
  const LineWords* kept = fetched.ownText ? ctx.lineWords.Store(line, fresh) : nullptr;
  return kept != nullptr ? *kept : fresh;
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
  if (Number(next) >= 2 || Number(current) >= 40) return;
  next.Angle = ctx.lineWords.Angle(Sub32(next.Y, current.Y), Sub32(next.X, current.X),
                                   [](int32_t dy, int32_t dx) { return SingleAngle(dy, dx); });
  if (next.Z != current.Z && next.Angle == 0.0f) next.Angle = current.Angle;
}

}  // namespace

void ReadBlock(ReadContext& ctx) {
  Machine& m = ctx.m;
  ShiftWindow(m);
  const FetchedBlock block = FetchLine(ctx);
  const char letter = block.letter;
  LineWords fresh;
  const LineWords& words = WordsOfLine(ctx, block.fetched, fresh);
  const int number = ScaledWord(words.number, 1) & 0xFF;
  TBlock& next = m.Data[3];
  next.Code = CodeOf(letter, number);
  if (letter == 'E') return;
  ApplyDecodeTimeModes(m, next.Code);
  if (number >= 40) {
    next.Angle = 0.0f;
    return;
  }
  DecodeCoordinates(ctx, words);
}

void SetCompensation(ReadContext& ctx, OffsetSide side) {
  Machine& m = ctx.m;
  m.CompSide = static_cast<int32_t>(side);
  Consume(m.Data[2]);
  if (!m.Simulating) return;
  ctx.log.Text(side == OffsetSide::kLeft
                   ? "SET Korrektur Links"
                   : (side == OffsetSide::kNone ? "SET Korrektur off" : "SET Korrektur Rechts"));
}

void SetCoordMode(ReadContext& ctx, int code) {
  Machine& m = ctx.m;
  m.RelativeMode = code == 91 ? 1 : 0;
  Consume(m.Data[2]);
  if (m.Simulating) {
    ctx.log.Text(code == 91 ? "SET Relative Koordinaten" : "SET Absolute Koordinaten");
  }
}

void SetUnits(ReadContext& ctx, int code) {
  Machine& m = ctx.m;
  m.UnitFactor = code == 70 ? 39 : 100;
  Consume(m.Data[2]);
  if (m.Simulating) ctx.log.Text(code == 70 ? "SET Zoll" : "SET Metrisch");
}

}  // namespace rodida

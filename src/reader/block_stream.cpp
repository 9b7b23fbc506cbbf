#include "reader/block_stream.h"

#include <bit>

#include "core/dialect.h"
#include "reader/block_decoder.h"
#include "reader/line_source.h"

namespace rodida {

namespace {

// What a kept block holds beside its header byte: a field whose bit is set is the same as in
// the state before and is left out. A line fetched right after the one before (no line of
// blanks between) is the common case too.
enum Field : uint8_t {
  kNextLine = 1,
  kSameCode = 2,
  kSameAngle = 4,
  kSameX = 8,
  kSameY = 16,
  kSameZ = 32,
  kSameModes = 64,
};

void PutVarint(std::vector<uint8_t>& out, uint32_t value) {
  for (; value >= 0x80; value >>= 7) out.push_back(static_cast<uint8_t>(value | 0x80));
  out.push_back(static_cast<uint8_t>(value));
}

uint32_t GetVarint(const std::vector<uint8_t>& in, size_t& at) {
  uint32_t value = 0;
  for (int shift = 0;; shift += 7) {
    const uint8_t byte = in[at++];
    value |= static_cast<uint32_t>(byte & 0x7F) << shift;
    if (byte < 0x80) return value;
  }
}

// A 32-bit step as a small number whatever its sign (0, -1, 1, -2, ... as 0, 1, 2, 3, ...);
// the steps wrap, as the registers do.
void PutStep(std::vector<uint8_t>& out, int32_t from, int32_t to) {
  const uint32_t step = static_cast<uint32_t>(to) - static_cast<uint32_t>(from);
  PutVarint(out, (step << 1) ^ (0u - (step >> 31)));
}

int32_t GetStep(const std::vector<uint8_t>& in, size_t& at, int32_t from) {
  const uint32_t folded = GetVarint(in, at);
  const uint32_t step = (folded >> 1) ^ (0u - (folded & 1));
  return static_cast<int32_t>(static_cast<uint32_t>(from) + step);
}

void PutWord(std::vector<uint8_t>& out, uint32_t word, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(static_cast<uint8_t>(word >> (8 * k)));
}

uint32_t GetWord(const std::vector<uint8_t>& in, size_t& at, int bytes) {
  uint32_t word = 0;
  for (int k = 0; k < bytes; ++k) word |= static_cast<uint32_t>(in[at++]) << (8 * k);
  return word;
}

uint32_t AngleBits(const TBlock& block) {
  return std::bit_cast<uint32_t>(block.Angle);
}

}  // namespace

bool BlockStream::State::operator==(const State& other) const {
  return nextLine == other.nextLine && unitFactor == other.unitFactor &&
         relativeMode == other.relativeMode && Number(next) == Number(other.next) &&
         next.X == other.next.X && next.Y == other.next.Y && next.Z == other.next.Z &&
         AngleBits(next) == AngleBits(other.next);
}

namespace {

BlockStream::State StateOf(const Machine& m) {
  return {m.NextLineIndex, m.UnitFactor, m.RelativeMode, m.Data[3]};
}

}  // namespace

void BlockStream::BeginPass(const Machine& m) {
  if (mode_ == Mode::kRecord && passBegun_) mode_ = complete_ ? Mode::kReplay : Mode::kOff;
  if (mode_ == Mode::kRecord) {
    start_ = kept_ = StateOf(m);
    passBegun_ = true;
  } else if (mode_ == Mode::kReplay) {
    kept_ = start_;
    at_ = 0;
    taken_ = false;
  }
}

void BlockStream::ReadBlock(ReadContext& ctx) {
  switch (mode_) {
    case Mode::kRecord:
      Record(ctx);
      break;
    case Mode::kReplay:
      Replay(ctx);
      break;
    case Mode::kOff:
      rodida::ReadBlock(ctx);
      break;
  }
}

void BlockStream::Stop() {
  mode_ = Mode::kOff;
  bytes_.clear();
  bytes_.shrink_to_fit();
}

// Only the decoder writes the look-ahead slot: between two blocks, the slot is the one it
// decoded last, and the modes and the next line are what is left to compare.
bool BlockStream::InStep(const Machine& m) const {
  return m.NextLineIndex == kept_.nextLine && m.UnitFactor == kept_.unitFactor &&
         m.RelativeMode == kept_.relativeMode;
}

void BlockStream::Record(ReadContext& ctx) {
  Machine& m = ctx.m;
  // A pass that logs or copies the line, a state changed between two blocks, or a line whose
  // words are not kept (the placeholder's) ends the keeping.
  if (m.Simulating || ctx.readsLineText || !InStep(m)) {
    Stop();
    rodida::ReadBlock(ctx);
    return;
  }
  rodida::ReadBlock(ctx);
  const int32_t line = m.DataLine[3];
  if (line >= 0 && !ctx.lineWords.Knows(line)) {
    Stop();
    return;
  }
  const State after = StateOf(m);
  Append(kept_, after, line);
  kept_ = after;
  // The passes read on until the end block is current: one more block after it.
  complete_ = complete_ || Letter(m.Data[3]) == kEndLetter;
}

void BlockStream::Replay(ReadContext& ctx) {
  Machine& m = ctx.m;
  if (at_ >= bytes_.size()) {
    rodida::ReadBlock(ctx);
    return;
  }
  // After a block taken from here the slot is the kept one; after one decoded here, all of the
  // state is compared.
  const bool same = !ctx.readsLineText && (taken_ ? InStep(m) : StateOf(m) == kept_);
  const int32_t first = kept_.nextLine;
  int32_t line = -1;
  Take(kept_, line);
  taken_ = same;
  if (!same) {
    rodida::ReadBlock(ctx);
    return;
  }
  ShiftWindow(m);
  if (m.Simulating) LogFetches(ctx, first, kept_.nextLine, line);
  m.DataLine[3] = line;
  m.NextLineIndex = kept_.nextLine;
  m.Data[3] = kept_.next;
  // The modes the block sets as it is decoded: the kept ones, and the compensation side where
  // a command would set it so.
  ApplyDecodeTimeModes(m, static_cast<char>(Letter(m.Data[3])), Number(m.Data[3]));
}

// What ReadBlock logs while Simulating: every line it fetched, blanks left out, and the end's
// text when it fetched past the last line. The kept lines hold no placeholder.
void BlockStream::LogFetches(ReadContext& ctx, int32_t first, int32_t next, int32_t line) {
  const ProgramText& lines = ctx.m.ProgramLines;
  for (int32_t i = first; i < next; ++i) {
    ctx.log.SourceLineWithoutBlanks(lines[static_cast<size_t>(i)]);
  }
  if (line < 0) ctx.log.SourceLineWithoutBlanks(kEndText);
}

void BlockStream::Append(const State& before, const State& after, int32_t line) {
  const TBlock& from = before.next;
  const TBlock& to = after.next;
  const bool nextLine = line == before.nextLine && after.nextLine == line + 1;
  const bool sameModes =
      after.unitFactor == before.unitFactor && after.relativeMode == before.relativeMode;
  const uint8_t header = (nextLine ? kNextLine : 0) | (to.Code == from.Code ? kSameCode : 0) |
                         (AngleBits(to) == AngleBits(from) ? kSameAngle : 0) |
                         (to.X == from.X ? kSameX : 0) | (to.Y == from.Y ? kSameY : 0) |
                         (to.Z == from.Z ? kSameZ : 0) | (sameModes ? kSameModes : 0);
  bytes_.push_back(header);
  if (!nextLine) {
    PutStep(bytes_, before.nextLine, line);
    PutStep(bytes_, before.nextLine, after.nextLine);
  }
  if ((header & kSameCode) == 0) PutWord(bytes_, to.Code, 2);
  if ((header & kSameAngle) == 0) PutWord(bytes_, AngleBits(to), 4);
  if ((header & kSameX) == 0) PutStep(bytes_, from.X, to.X);
  if ((header & kSameY) == 0) PutStep(bytes_, from.Y, to.Y);
  if ((header & kSameZ) == 0) PutStep(bytes_, from.Z, to.Z);
  if (!sameModes) {
    PutStep(bytes_, before.unitFactor, after.unitFactor);
    bytes_.push_back(after.relativeMode);
  }
}

void BlockStream::Take(State& state, int32_t& line) {
  const uint8_t header = bytes_[at_++];
  const int32_t first = state.nextLine;
  if ((header & kNextLine) != 0) {
    line = first;
    state.nextLine = first + 1;
  } else {
    line = GetStep(bytes_, at_, first);
    state.nextLine = GetStep(bytes_, at_, first);
  }
  TBlock& to = state.next;
  if ((header & kSameCode) == 0) to.Code = static_cast<uint16_t>(GetWord(bytes_, at_, 2));
  if ((header & kSameAngle) == 0) to.Angle = std::bit_cast<float>(GetWord(bytes_, at_, 4));
  if ((header & kSameX) == 0) to.X = GetStep(bytes_, at_, to.X);
  if ((header & kSameY) == 0) to.Y = GetStep(bytes_, at_, to.Y);
  if ((header & kSameZ) == 0) to.Z = GetStep(bytes_, at_, to.Z);
  if ((header & kSameModes) == 0) {
    state.unitFactor = GetStep(bytes_, at_, state.unitFactor);
    state.relativeMode = bytes_[at_++];
  }
}

void BeginSharedPass(ReadContext& ctx) {
  if (ctx.blocks != nullptr) ctx.blocks->BeginPass(ctx.m);
}

void ReadSharedBlock(ReadContext& ctx) {
  if (ctx.blocks != nullptr) {
    ctx.blocks->ReadBlock(ctx);
  } else {
    rodida::ReadBlock(ctx);
  }
}

}  // namespace rodida

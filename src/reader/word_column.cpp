#include "reader/word_column.h"

#include <algorithm>
#include <utility>

namespace rodida {

namespace {

// Few: most of a chunk's columns meet a handful of values.
constexpr size_t kFirstSlots = 16;
constexpr unsigned kWidestIndex = 16;
// Where the values are more than one in this many lines, the table of them and its hash slots
// would take more room than the singles themselves.
constexpr size_t kLinesPerValue = 8;

// Where a single's bits start their search in a table of `slots` slots (a power of two): the
// high bits of a multiplicative hash, which all of the single's bits reach (a program's values
// differ mostly in their high bits, their low mantissa bits being zero).
size_t FirstSlot(uint32_t bits, size_t slots) {
  return static_cast<size_t>((uint64_t{bits} * 0x9E3779B97F4A7C15ull) >>
                             (64 - std::countr_zero(slots)));
}

// Gives a vector's room back.
template <typename T>
void Release(std::vector<T>& room) {
  std::vector<T>().swap(room);
}

}  // namespace

void WordColumn::PutIndex(std::vector<uint8_t>& packed, size_t line, unsigned bits,
                          uint32_t index) {
  const size_t bit = line * bits;
  uint64_t word = 0;
  std::memcpy(&word, packed.data() + bit / 8, sizeof word);
  const uint64_t mask = ((uint64_t{1} << bits) - 1) << bit % 8;
  word = (word & ~mask) | (uint64_t{index} << bit % 8);
  std::memcpy(packed.data() + bit / 8, &word, sizeof word);
}

size_t WordColumn::PackedBytes(size_t lines, unsigned bits) {
  return (lines * bits + 7) / 8 + sizeof(uint64_t);
}

void WordColumn::Reset(size_t lines) {
  lines_ = lines;
  setEnd_ = 0;
  bits_ = 1;
  // A column holds a chunk of a few thousand lines (line_words.h): its indexes take room as
  // they widen, a copy of so few bytes being cheaper than room kept for the widest.
  Release(packed_);
  packed_.resize(PackedBytes(lines, bits_));
  Release(singles_);
  values_.clear();
  slots_.assign(kFirstSlots, 0);
  lastIndex_ = IndexOf(0.0f);  // index 0: what a line reads until it is set
  lastBits_ = 0;
}

void WordColumn::Set(size_t line, float value) {
  setEnd_ = std::max(setEnd_, line + 1);
  if (bits_ != 0) {
    // A word mostly repeats the line before's (a Z level, a move's number): no search then.
    const auto valueBits = std::bit_cast<uint32_t>(value);
    if (valueBits != lastBits_) {
      lastBits_ = valueBits;
      lastIndex_ = IndexOf(value);
    }
    const uint32_t index = lastIndex_;
    if (index >> bits_ != 0) Widen();
    if (bits_ != 0) {
      PutIndex(packed_, line, bits_, index);
      return;
    }
  }
  singles_[line] = value;
}

uint32_t WordColumn::IndexOf(float value) {
  const auto bits = std::bit_cast<uint32_t>(value);
  for (size_t slot = FirstSlot(bits, slots_.size());; slot = (slot + 1) & (slots_.size() - 1)) {
    const uint32_t kept = slots_[slot];
    if (kept == 0) break;
    if (std::bit_cast<uint32_t>(values_[kept - 1]) == bits) return kept - 1;
  }
  values_.push_back(value);
  if (values_.size() * 2 > slots_.size()) GrowSlots();
  // Placed after any growth, into the table as it now is.
  size_t slot = FirstSlot(bits, slots_.size());
  while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
  slots_[slot] = static_cast<uint32_t>(values_.size());
  return static_cast<uint32_t>(values_.size() - 1);
}

void WordColumn::Assign(const std::vector<float>& values) {
  Reset(values.size());
  std::vector<uint32_t> indexes(values.size());
  for (size_t line = 0; line < values.size(); ++line) {
    const auto valueBits = std::bit_cast<uint32_t>(values[line]);
    if (valueBits != lastBits_) {
      lastBits_ = valueBits;
      lastIndex_ = IndexOf(values[line]);
    }
    indexes[line] = lastIndex_;
  }
  setEnd_ = values.size();
  if (!Indexed(values_.size(), lines_)) {
    singles_ = values;
    Release(packed_);
    Release(values_);
    Release(slots_);
    bits_ = 0;
    return;
  }
  bits_ = std::max(1u, static_cast<unsigned>(std::bit_width(values_.size() - 1)));
  packed_.assign(PackedBytes(lines_, bits_), 0);
  for (size_t line = 0; line < lines_; ++line) PutIndex(packed_, line, bits_, indexes[line]);
}

bool WordColumn::Indexed(size_t values, size_t lines) {
  return values <= size_t{1} << kWidestIndex &&
         values <= std::max<size_t>(2, lines / kLinesPerValue);
}

// Twice the slots, holding every value but the one just met (IndexOf places it).
void WordColumn::GrowSlots() {
  slots_.assign(slots_.size() * 2, 0);
  for (size_t k = 0; k + 1 < values_.size(); ++k) {
    size_t slot = FirstSlot(std::bit_cast<uint32_t>(values_[k]), slots_.size());
    while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
    slots_[slot] = static_cast<uint32_t>(k + 1);
  }
}

// From the last line set to the first: each index moves to a higher bit, past the narrower
// indexes of the lines before it. The lines after the last one set read index 0 at
// any width.
void WordColumn::Widen() {
  if (bits_ < kWidestIndex && Indexed(values_.size(), lines_)) {
    packed_.resize(PackedBytes(lines_, bits_ + 1));
    for (size_t line = setEnd_; line-- > 0;) {
      PutIndex(packed_, line, bits_ + 1, IndexAt(packed_, line, bits_));
    }
    ++bits_;
    return;
  }
  singles_.assign(lines_, 0.0f);
  for (size_t line = 0; line < setEnd_; ++line)
    singles_[line] = values_[IndexAt(packed_, line, bits_)];
  Release(packed_);
  Release(values_);
  Release(slots_);
  bits_ = 0;
}

}  // namespace rodida

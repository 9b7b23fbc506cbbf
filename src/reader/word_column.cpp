#include "reader/word_column.h"

#include <utility>

namespace rodida {

namespace {

constexpr size_t kFirstSlots = 512;
// Past these many values an index no longer fits the width.
constexpr uint32_t kNibbleValues = 16;
constexpr uint32_t kByteValues = 256;
constexpr uint32_t kHalfValues = 65536;

// Where a single's bits start their search in a table of `slots` slots (a power of two).
size_t FirstSlot(uint32_t bits, size_t slots) {
  return ((bits ^ bits >> 15) * 0x9E3779B1u) & (slots - 1);
}

// Gives a vector's room back.
template <typename T>
void Release(std::vector<T>& room) {
  std::vector<T>().swap(room);
}

}  // namespace

void WordColumn::Reset(size_t lines) {
  lines_ = lines;
  width_ = Width::kNibble;
  nibbles_.assign((lines + 1) / 2, 0);
  Release(bytes_);
  Release(halves_);
  Release(singles_);
  values_.clear();
  slots_.assign(kFirstSlots, 0);
  IndexOf(0.0f);  // index 0: what a line reads until it is set
}

void WordColumn::Set(size_t line, float value) {
  if (width_ == Width::kSingle) {
    singles_[line] = value;
    return;
  }
  const uint32_t index = IndexOf(value);
  if (width_ == Width::kNibble && index >= kNibbleValues) Widen();
  if (width_ == Width::kByte && index >= kByteValues) Widen();
  if (width_ == Width::kHalf && index >= kHalfValues) Widen();
  switch (width_) {
    case Width::kNibble: {
      uint8_t& pair = nibbles_[line >> 1];
      const unsigned shift = (line & 1) * 4;
      pair = static_cast<uint8_t>((pair & ~(0xFu << shift)) | index << shift);
      break;
    }
    case Width::kByte:
      bytes_[line] = static_cast<uint8_t>(index);
      break;
    case Width::kHalf:
      halves_[line] = static_cast<uint16_t>(index);
      break;
    case Width::kSingle:
      singles_[line] = value;
      break;
  }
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

// Twice the slots, holding every value but the one just met (IndexOf places it).
void WordColumn::GrowSlots() {
  slots_.assign(slots_.size() * 2, 0);
  for (size_t k = 0; k + 1 < values_.size(); ++k) {
    size_t slot = FirstSlot(std::bit_cast<uint32_t>(values_[k]), slots_.size());
    while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
    slots_[slot] = static_cast<uint32_t>(k + 1);
  }
}

void WordColumn::Widen() {
  if (width_ == Width::kNibble) {
    bytes_.resize(lines_);
    for (size_t line = 0; line < bytes_.size(); ++line) bytes_[line] = NibbleAt(line);
    Release(nibbles_);
    width_ = Width::kByte;
    return;
  }
  if (width_ == Width::kByte) {
    halves_.assign(bytes_.begin(), bytes_.end());
    Release(bytes_);
    width_ = Width::kHalf;
    return;
  }
  singles_.resize(halves_.size());
  for (size_t line = 0; line < halves_.size(); ++line) singles_[line] = values_[halves_[line]];
  Release(halves_);
  Release(values_);
  Release(slots_);
  width_ = Width::kSingle;
}

}  // namespace rodida

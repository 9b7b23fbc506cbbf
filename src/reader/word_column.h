// One word's single for every line of a program, kept as the index of the value in a table of
// the distinct values met so far.
//
// A program repeats its values: its command numbers and Z levels are a handful, and a pocket's
// X and Y come from a grid. So a line takes half a byte while the column has met at most 16
// values, a byte up to 256, two bytes up to 65,536 values, and only a column with more keeps
// the four bytes of each single itself. A million lines of a pocket keep their four words in
// about four megabytes instead of sixteen. The table is searched by the single's bits, so that -0
// and 0, and every NaN, come back exactly as they were kept.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rodida {

class WordColumn {
 public:
  // Room for `lines` lines, no value met yet; every line reads 0 until it is set.
  void Reset(size_t lines);

  float operator[](size_t line) const {
    switch (width_) {
      case Width::kNibble:
        return values_[NibbleAt(line)];
      case Width::kByte:
        return values_[bytes_[line]];
      case Width::kHalf:
        return values_[halves_[line]];
      case Width::kSingle:
        break;
    }
    return singles_[line];
  }

  void Set(size_t line, float value);

 private:
  enum class Width : uint8_t { kNibble, kByte, kHalf, kSingle };

  // Two lines a byte, the even line in the low half.
  uint8_t NibbleAt(size_t line) const {
    return static_cast<uint8_t>(nibbles_[line >> 1] >> (line & 1) * 4 & 0xF);
  }

  // The value's index in values_, added where it is new.
  uint32_t IndexOf(float value);
  void GrowSlots();
  // To the next width, every line's value kept.
  void Widen();

  size_t lines_ = 0;
  Width width_ = Width::kNibble;
  std::vector<uint8_t> nibbles_;  // kNibble: each line's index
  std::vector<uint8_t> bytes_;    // kByte: each line's index
  std::vector<uint16_t> halves_;  // kHalf: each line's index
  std::vector<float> singles_;    // kSingle: each line's value
  std::vector<float> values_;     // the distinct values, in the order they were met
  // An open hash table over values_ by the single's bits: index + 1, 0 for a free slot; its
  // size a power of two at least twice the values'.
  std::vector<uint32_t> slots_;
};

}  // namespace rodida

// One word's single for every line of a program, kept as the index of the value in a table of
// the distinct values met so far.
//
// A program repeats its values: its command numbers and Z levels are a handful, and a pocket's
// X and Y come from a grid. So each line's index takes only the bits the count of values needs
// (1 bit for two values, 7 for 128, at most 16), packed one after another, and only a column of
// more than 65,536 values keeps the four bytes of each single itself. A million lines of a
// pocket keep their four words in about three megabytes instead of sixteen. The table is
// searched by the single's bits, so that -0 and 0, and every NaN, come back exactly as they
// were kept.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace rodida {

class WordColumn {
 public:
  // Room for `lines` lines, no value met yet; every line reads 0 until it is set.
  void Reset(size_t lines);

  float operator[](size_t line) const {
    if (bits_ == 0) return singles_[line];
    return values_[IndexAt(packed_, line, bits_)];
  }

  void Set(size_t line, float value);
  // Every line at once, `values` holding one a line: what setting each line in turn keeps, the
  // indexes packed once in the width that all the values need.
  void Assign(const std::vector<float>& values);

 private:
  static_assert(std::endian::native == std::endian::little, "the indexes are read as words");

  // The index of `line` in indexes of `bits` bits each: read from the eight bytes holding its
  // first bit (an index of up to 16 bits starts within a byte's first 8 bits).
  static uint32_t IndexAt(const std::vector<uint8_t>& packed, size_t line, unsigned bits) {
    const size_t bit = line * bits;
    uint64_t word = 0;
    std::memcpy(&word, packed.data() + bit / 8, sizeof word);
    return static_cast<uint32_t>(word >> bit % 8) & ((1u << bits) - 1);
  }
  static void PutIndex(std::vector<uint8_t>& packed, size_t line, unsigned bits, uint32_t index);
  // The bytes of `lines` indexes of `bits` bits, and the eight bytes the last one is read from.
  static size_t PackedBytes(size_t lines, unsigned bits);

  // The value's index in values_, added where it is new.
  uint32_t IndexOf(float value);
  void GrowSlots();
  // One bit more for every index, or the singles themselves past 16 bits.
  void Widen();
  // Whether `values` distinct values in `lines` lines take less room as indexes than as singles.
  static bool Indexed(size_t values, size_t lines);

  size_t lines_ = 0;
  size_t setEnd_ = 0;  // past the last line set: the lines after it all read index 0
  unsigned bits_ = 1;  // of each index; 0: singles_ holds the values
  std::vector<uint8_t> packed_;
  std::vector<float> singles_;
  std::vector<float> values_;  // the distinct values, in the order they were met
  // An open hash table over values_ by the single's bits: index + 1, 0 for a free slot; its
  // size a power of two at least twice the values'.
  std::vector<uint32_t> slots_;
  // The value set last, by its bits, and its index.
  uint32_t lastBits_ = 0;
  uint32_t lastIndex_ = 0;
};

}  // namespace rodida

// The coordinate part of a block dump, " X:     0 Y:     0 Z:  0 m: 0.000000000", kept for the
// last few blocks: every block passes through the three window slots and is dumped in each.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/machine.h"

namespace rodida {

class BlockTails {
 public:
  // The text of `block`'s coordinates and angle with `separator` as decimal separator.
  std::string_view Of(const TBlock& block, char separator);

 private:
  // " X:" and the fields before the angle take at most 51 characters; the angle's field
  // needs the room of any field.
  static constexpr size_t kRoom = 192;

  struct Entry {
    bool used = false;
    int32_t x = 0, y = 0, z = 0;
    uint32_t angleBits = 0;
    char separator = '.';
    size_t length = 0;
    char text[kRoom];
  };

  static void Write(Entry& entry);

  std::array<Entry, 4> entries_;
  size_t next_ = 0;  // the entry the next new block replaces
};

}  // namespace rodida

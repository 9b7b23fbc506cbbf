// The part of a block dump after the block's letter, ":001 X:     0 Y:     0 Z:  0 m: 0.000000000"
// and the line end, kept for the last few blocks: every block passes through the three window
// slots and is dumped in each, so its text is made once and copied twice. The letter stays out:
// it turns into "?" when the block is consumed on its way through the window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/machine.h"
#include "log/format.h"

namespace rodida {

class BlockTails {
 public:
  // The longest text Of gives, the room that CopyText may fill when copying it.
  static constexpr size_t kMostTail = 192;

  // The text of `block`'s number, coordinates and angle with `separator` as decimal separator,
  // with the line end.
  std::string_view Of(const TBlock& block, char separator);

 private:
  // ":" with the number and the fields before the angle take at most 49 characters; the
  // angle's field needs the room of any field (copied with up to 16 more), and the line end
  // follows it.
  static constexpr size_t kRoom = kMostTail;

  // What the text depends on; the letter is not part of it.
  struct Key {
    int32_t x = 0, y = 0, z = 0;
    uint32_t angleBits = 0;  // a zero angle prints its sign
    uint8_t number = 0;
    char separator = '.';
    bool operator==(const Key&) const = default;
  };

  struct Entry {
    Key key;
    size_t length = 0;  // 0 while the entry holds no text yet
    char text[kRoom];
  };

  // The angle's field of the last block written. The angle mostly stays from one block to the
  // next (every move of a straight run has it), and its field costs the most to write.
  struct Angle {
    uint32_t bits = 0;
    char separator = 0;
    size_t length = 0;  // 0 while no angle has been written
    char text[kMaxField] = {};
  };

  void Write(Entry& entry);
  char* WriteAngle(char* out, uint32_t bits, char separator);

  std::array<Entry, 4> entries_;
  size_t next_ = 0;  // the entry the next new block replaces
  Angle angle_;
};

}  // namespace rodida

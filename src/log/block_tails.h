// The part of a block dump after the block's letter, ":001 X:     0 Y:     0 Z:  0 m: 0.000000000"
// and the line end, kept for the last few blocks: every block passes through the three window
// slots and is dumped in each, so its text is made once and copied twice. The run's thread
// decides which block is kept where (RecordEncoder); the writer thread makes and keeps the
// texts. The letter stays out: it turns into "?" when the block is consumed on its way
// through the window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/machine.h"
#include "log/format.h"
#include "log/log_records.h"

namespace rodida {

class BlockTails {
 public:
  // The longest text a tail has, the room that CopyText may fill when copying it.
  static constexpr size_t kMostTail = 192;

  // Makes the text of `block`'s number, coordinates and angle with `separator` as decimal
  // separator, with the line end, and keeps it in `slot` (below log_records::kKeptBlocks).
  std::string_view Keep(size_t slot, const TBlock& block, char separator);
  // The text kept in `slot` (empty when none is).
  std::string_view Kept(size_t slot) const { return {entries_[slot].text, entries_[slot].length}; }

 private:
  // ":" with the number and the fields before the angle take at most 49 characters; the
  // angle's field needs the room of any field (copied with up to 16 more), and the line end
  // follows it.
  static constexpr size_t kRoom = kMostTail;

  struct Entry {
    size_t length = 0;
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

  char* WriteAngle(char* out, uint32_t bits, char separator);

  std::array<Entry, log_records::kKeptBlocks> entries_;
  Angle angle_;
};

}  // namespace rodida

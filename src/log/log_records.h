// The compact records that the run's thread writes the log in (RecordEncoder) and that the
// writer thread turns into the log's text (RecordExpander). Noting a block dump or a position
// line costs the run a few stores where its text would cost dozens; a dump of a block that
// was dumped a moment ago (every block passes the three window slots) costs four bytes.
//
// A record is a tag byte and its fields, unaligned, in the machine's byte order:
//   kText        u32 n, n bytes         the bytes as they stand
//   kSource      u32 n, n bytes         a line end, the bytes without their blanks, a line end
//   kLabel       u8 id, u8 n, n bytes   label `id` is these bytes from now on
//   kSeparator   char                   the decimal separator of the block dumps from now on
//   kBlock       u8 label, u8 slot, u16 code, u32 angle bits, i32 x, y, z
//                                       a block dump; its text after the letter is kept in `slot`
//   kBlockAgain  u8 label, u8 slot, u8 letter
//                                       a block dump: `letter` (the high byte of its code), then
//                                       the text kept in `slot`
//   kPosition    u8 label, i32 x, y, z  a position line
// The label kNoLabel is none: a label too long for an id goes before its record as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rodida::log_records {

enum Tag : uint8_t { kText, kSource, kLabel, kSeparator, kBlock, kBlockAgain, kPosition };

constexpr size_t kLabelIds = 8;
constexpr uint8_t kNoLabel = 0xFF;
constexpr size_t kMostLabel = 16;  // "Data[1] " and the like; longer ones go as text
constexpr size_t kKeptBlocks = 4;  // block texts kept: the window's three and one more

// The length of each record but the two with a text.
constexpr size_t kSeparatorBytes = 2;
constexpr size_t kBlockBytes = 21;
constexpr size_t kBlockAgainBytes = 4;
constexpr size_t kPositionBytes = 14;
constexpr size_t kTextHeader = 5;  // the tag and the length of kText and kSource

inline void Store32(char* out, uint32_t value) {
  std::memcpy(out, &value, 4);
}
inline uint32_t Load32(const char* in) {
  uint32_t value;
  std::memcpy(&value, in, 4);
  return value;
}

}  // namespace rodida::log_records

/*
 * Formats a block's tail into its slot's own buffer, so the view Keep returns holds until that
 * slot is written again; the angle's field is cached across slots.
 */
#include "log/block_tails.h"

#include <bit>
#include <cstring>

namespace rodida {

namespace {

char* WriteText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

std::string_view BlockTails::Keep(size_t slot, const TBlock& block, char separator) {
  Entry& entry = entries_[slot];
  char* out = WriteText(entry.text, ":");
  // At least three digits: 7 becomes "007".
  out = WriteInt(out, Number(block), 0, 3);
  out = WriteText(out, " X:");
  out = WriteInt(out, block.X, 6);
  out = WriteText(out, " Y:");
  out = WriteInt(out, block.Y, 6);
  out = WriteText(out, " Z:");
  out = WriteInt(out, block.Z, 3);
  out = WriteText(out, " m:");
  out = WriteAngle(out, std::bit_cast<uint32_t>(block.Angle), separator);
  out = WriteText(out, "\r\n");
  entry.length = static_cast<size_t>(out - entry.text);
  return {entry.text, entry.length};
}

char* BlockTails::WriteAngle(char* out, uint32_t bits, char separator) {
  // Bits are compared, not floats: 0.0 equals -0.0, yet the latter prints a minus sign.
  if (angle_.length == 0 || angle_.bits != bits || angle_.separator != separator) {
    angle_.bits = bits;
    angle_.separator = separator;
    const char* end = WriteFixed(angle_.text, std::bit_cast<float>(bits), 12, 9, separator);
    angle_.length = static_cast<size_t>(end - angle_.text);
  }
  // A 12-character field spills 4 bytes past its end; the line end overwrites two and the length
  // leaves out the rest.
  if (angle_.length <= 16) {  // the usual 12 characters: one fixed-size move
    std::memcpy(out, angle_.text, 16);
  } else {
    std::memcpy(out, angle_.text, angle_.length);
  }
  return out + angle_.length;
}

}  // namespace rodida

#include "log/block_tails.h"

#include <bit>
#include <cstring>

#include "log/format.h"

namespace rodida {

namespace {

char* WriteText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

std::string_view BlockTails::Of(const TBlock& block, char separator) {
  const Key key{block.X,
                block.Y,
                block.Z,
                std::bit_cast<uint32_t>(block.Angle),
                static_cast<uint8_t>(Number(block)),
                separator};
  for (const Entry& e : entries_) {
    if (e.length != 0 && e.key == key) return {e.text, e.length};
  }
  Entry& entry = entries_[next_];
  next_ = (next_ + 1) % entries_.size();
  entry.key = key;
  Write(entry);
  return {entry.text, entry.length};
}

void BlockTails::Write(Entry& entry) {
  const Key& key = entry.key;
  char* out = WriteText(entry.text, ":");
  out = WriteInt(out, key.number, 0, 3);
  out = WriteText(out, " X:");
  out = WriteInt(out, key.x, 6);
  out = WriteText(out, " Y:");
  out = WriteInt(out, key.y, 6);
  out = WriteText(out, " Z:");
  out = WriteInt(out, key.z, 3);
  out = WriteText(out, " m:");
  out = WriteAngle(out, key.angleBits, key.separator);
  out = WriteText(out, "\r\n");
  entry.length = static_cast<size_t>(out - entry.text);
}

char* BlockTails::WriteAngle(char* out, uint32_t bits, char separator) {
  if (angle_.length == 0 || angle_.bits != bits || angle_.separator != separator) {
    angle_.bits = bits;
    angle_.separator = separator;
    const char* end = WriteFixed(angle_.text, std::bit_cast<float>(bits), 12, 9, separator);
    angle_.length = static_cast<size_t>(end - angle_.text);
  }
  if (angle_.length <= 16) {  // the usual 12 characters: one fixed-size move
    std::memcpy(out, angle_.text, 16);
  } else {
    std::memcpy(out, angle_.text, angle_.length);
  }
  return out + angle_.length;
}

}  // namespace rodida

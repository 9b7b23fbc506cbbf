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
  const uint32_t angleBits = std::bit_cast<uint32_t>(block.Angle);
  for (const Entry& e : entries_) {
    if (e.used && e.x == block.X && e.y == block.Y && e.z == block.Z && e.angleBits == angleBits &&
        e.separator == separator) {
      return {e.text, e.length};
    }
  }
  Entry& entry = entries_[next_];
  next_ = (next_ + 1) % entries_.size();
  entry.used = true;
  entry.x = block.X;
  entry.y = block.Y;
  entry.z = block.Z;
  entry.angleBits = angleBits;
  entry.separator = separator;
  Write(entry);
  return {entry.text, entry.length};
}

void BlockTails::Write(Entry& entry) {
  char* out = WriteText(entry.text, " X:");
  out = WriteInt(out, entry.x, 6);
  out = WriteText(out, " Y:");
  out = WriteInt(out, entry.y, 6);
  out = WriteText(out, " Z:");
  out = WriteInt(out, entry.z, 3);
  out = WriteText(out, " m:");
  out = WriteFixed(out, std::bit_cast<float>(entry.angleBits), 12, 9, entry.separator);
  entry.length = static_cast<size_t>(out - entry.text);
}

}  // namespace rodida

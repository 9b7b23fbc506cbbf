#include "log/record_expander.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/machine.h"
#include "log/copy_text.h"
#include "log/format.h"

namespace rodida {

using namespace log_records;

namespace {

// The most text one record of fixed length gives: the label and a block dump's letter and
// tail, or a position's fields (the last of which may fill all of its room).
constexpr size_t kMostLineText = kMostLabel + std::max(1 + BlockTails::kMostTail, 3 * kMaxField);

// The bytes of `word` that are blanks, each as its high bit (exact: no carry crosses a byte).
uint64_t BlankBytes(uint64_t word) {
  constexpr uint64_t kBlanks = 0x2020202020202020;
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
  const uint64_t zeroIsBlank = word ^ kBlanks;
  return ~(((zeroIsBlank & kLow7) + kLow7) | zeroIsBlank | kLow7);
}

// `line` without its blanks at `out`, which has room for 8 bytes more than the line. Eight
// characters at a time are stored whole, and the line goes on after the first blank among
// them: a program line has a few words, so a few such steps copy it.
char* CopyWithoutBlanks(char* out, std::string_view line) {
  const char* in = line.data();
  const char* const end = in + line.size();
  if constexpr (std::endian::native == std::endian::little) {
    while (end - in >= 8) {
      uint64_t word;
      std::memcpy(&word, in, 8);
      std::memcpy(out, &word, 8);
      const uint64_t blanks = BlankBytes(word);
      const int kept = blanks == 0 ? 8 : std::countr_zero(blanks) / 8;
      out += kept;
      in += blanks == 0 ? 8 : kept + 1;
    }
  }
  for (; in != end; ++in) {
    *out = *in;
    out += *in != ' ';
  }
  return out;
}

char* WriteLetter(char* out, uint8_t letter) {
  *out = letter >= 127 ? '?' : static_cast<char>(letter);
  return out + 1;
}

char* WritePosition(char* out, int32_t x, int32_t y, int32_t z) {
  out = WriteInt(out, x, 6);
  out = WriteInt(out, y, 6);
  out = WriteInt(out, z, 3);
  std::memcpy(out, "\r\n", 2);  // three 32-bit fields leave far more room than that
  return out + 2;
}

int32_t LoadInt(const char* in) {
  int32_t value;
  std::memcpy(&value, in, 4);
  return value;
}

}  // namespace

void RecordExpander::Reset() {
  labels_ = {};
  separator_ = '.';
}

std::string_view RecordExpander::LabelOf(char id) const {
  const Label& label = labels_[std::min<size_t>(static_cast<uint8_t>(id), kLabelIds)];
  return {label.text, label.length};
}

size_t RecordExpander::Expand(std::string_view records, LogBuffer& out, size_t used) {
  const char* in = records.data();
  const char* const end = in + records.size();
  while (in != end) {
    // Room for the longest text this record can give.
    const bool hasText = *in == kText || *in == kSource;
    const size_t most = hasText ? Load32(in + 1) + 12 : kMostLineText;
    if (out.size() - used < most) out.Reserve(std::max(2 * out.size(), used + most), used);
    char* text = out.data() + used;
    switch (*in) {
      case kText: {
        const std::string_view bytes(in + kTextHeader, Load32(in + 1));
        text = CopyText(text, bytes);
        in += kTextHeader + bytes.size();
        break;
      }
      case kSource: {
        const std::string_view line(in + kTextHeader, Load32(in + 1));
        std::memcpy(text, "\r\n", 2);
        text = CopyWithoutBlanks(text + 2, line);
        std::memcpy(text, "\r\n", 2);
        text += 2;
        in += kTextHeader + line.size();
        break;
      }
      case kLabel: {
        Label& label = labels_[static_cast<uint8_t>(in[1])];
        label.length = static_cast<uint8_t>(in[2]);
        std::memcpy(label.text, in + 3, label.length);
        in += 3 + label.length;
        break;
      }
      case kSeparator:
        separator_ = in[1];
        in += kSeparatorBytes;
        break;
      case kBlock: {
        TBlock block;
        std::memcpy(&block.Code, in + 3, 2);
        block.Angle = std::bit_cast<float>(Load32(in + 5));
        block.X = LoadInt(in + 9);
        block.Y = LoadInt(in + 13);
        block.Z = LoadInt(in + 17);
        text = CopyText(text, LabelOf(in[1]));
        text = WriteLetter(text, static_cast<uint8_t>(block.Code >> 8));
        text = CopyText(text, tails_.Keep(static_cast<uint8_t>(in[2]), block, separator_));
        in += kBlockBytes;
        break;
      }
      case kBlockAgain:
        text = CopyText(text, LabelOf(in[1]));
        text = WriteLetter(text, static_cast<uint8_t>(in[3]));
        text = CopyText(text, tails_.Kept(static_cast<uint8_t>(in[2])));
        in += kBlockAgainBytes;
        break;
      default:  // kPosition
        text = CopyText(text, LabelOf(in[1]));
        text = WritePosition(text, LoadInt(in + 2), LoadInt(in + 6), LoadInt(in + 10));
        in += kPositionBytes;
        break;
    }
    used = static_cast<size_t>(text - out.data());
  }
  return used;
}

}  // namespace rodida

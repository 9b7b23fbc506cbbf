#include "log/record_encoder.h"

#include <algorithm>
#include <bit>

namespace rodida {

using namespace log_records;

void RecordEncoder::Reset() {
  labels_ = {};
  nextLabel_ = 0;
  nextLabelGuess_ = 0;
  keptCount_ = 0;
  nextKept_ = 0;
  separator_ = '.';
}

// A group longer than the buffer (a program line of megabytes) widens it.
void RecordEncoder::Grow(size_t count) {
  const size_t used = Used();
  buffer_->Reserve(std::max(2 * buffer_->size(), used + count), used);
  begin_ = buffer_->data();
  out_ = begin_ + used;
  limit_ = begin_ + buffer_->size();
}

// The few labels of a run take the ids in turn.
uint8_t RecordEncoder::NewLabel(std::string_view label) {
  CloseText();
  const auto id = static_cast<uint8_t>(nextLabel_);
  nextLabel_ = (nextLabel_ + 1) % labels_.size();
  labels_[id] = KeyOf(label);
  char* out = Room(3 + label.size());
  out[0] = kLabel;
  out[1] = static_cast<char>(id);
  out[2] = static_cast<char>(label.size());
  out_ = CopyText(out + 3, label);
  return id;
}

void RecordEncoder::NewSeparator(char separator) {
  CloseText();
  separator_ = separator;
  char* out = Room(kSeparatorBytes);
  out[0] = kSeparator;
  out[1] = separator;
  out_ += kSeparatorBytes;
}

// A block not among the kept ones takes the slots in turn: the oldest text goes.
void RecordEncoder::NewBlock(uint8_t label, const TBlock& block, char separator) {
  const size_t slot = nextKept_;
  nextKept_ = (nextKept_ + 1) % kept_.size();
  keptCount_ = std::max(keptCount_, slot + 1);
  kept_[slot] = KeyOf(block, separator);
  char* out = Room(kBlockBytes);
  out[0] = kBlock;
  out[1] = static_cast<char>(label);
  out[2] = static_cast<char>(slot);
  std::memcpy(out + 3, &block.Code, 2);
  const auto angle = std::bit_cast<uint32_t>(block.Angle);
  std::memcpy(out + 5, &angle, 4);
  std::memcpy(out + 9, &block.X, 4);
  std::memcpy(out + 13, &block.Y, 4);
  std::memcpy(out + 17, &block.Z, 4);
  out_ += kBlockBytes;
}

// The line's bytes as they stand: the writer leaves its blanks out.
void RecordEncoder::SourceWithoutBlanks(std::string_view line) {
  CloseText();
  char* out = Room(kTextHeader + line.size());
  out[0] = kSource;
  Store32(out + 1, static_cast<uint32_t>(line.size()));
  out_ = CopyText(out + kTextHeader, line);
}

}  // namespace rodida

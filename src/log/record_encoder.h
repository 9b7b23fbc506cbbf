// The run's side of the log: its lines noted as compact records (log_records.h) in a buffer
// that the writer thread expands into text later. Text is copied as it stands; what costs
// formatting (block dumps, position lines, a program line's blanks) is noted as numbers and
// bytes.
//
// The encoder remembers what the writer's expander will know when it reaches the records
// (the labels by id, the kept block texts by slot, the decimal separator): both start afresh
// with a new log and see the same records in the same order.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/machine.h"
#include "log/copy_text.h"
#include "log/log_buffer.h"
#include "log/log_records.h"

namespace rodida {

class RecordEncoder {
 public:
  // A new log: no labels, no kept blocks, the separator '.'.
  void Reset();
  // The records go on into `buffer` from its start; it must hold at least a few hundred bytes.
  void StartIn(LogBuffer& buffer) {
    buffer_ = &buffer;
    begin_ = out_ = buffer.data();
    limit_ = begin_ + buffer.size();
    textOpen_ = false;
  }
  // Ends the text record being written: the records fill the first Finish() bytes.
  size_t Finish() {
    CloseText();
    return Used();
  }
  size_t Used() const { return static_cast<size_t>(out_ - begin_); }

  // Room for `count` bytes of text at the end of the records; Commit takes what was written
  // there, up to `end`.
  char* TextRoom(size_t count) {
    if (textOpen_) return Room(count);
    char* out = Room(log_records::kTextHeader + count);
    *out = log_records::kText;
    textLength_ = Used() + 1;
    textOpen_ = true;
    out_ += log_records::kTextHeader;
    return out_;
  }
  void Commit(char* end) { out_ = end; }
  void Text(std::string_view text) {
    if (!text.empty()) Commit(CopyText(TextRoom(text.size()), text));
  }

  // A line end, `line` without its blanks, a line end.
  void SourceWithoutBlanks(std::string_view line);
  void Block(std::string_view label, const TBlock& block, char separator) {
    const uint8_t id = LabelId(label);
    if (separator != separator_) NewSeparator(separator);
    CloseText();
    const BlockKey key = KeyOf(block, separator);
    for (size_t slot = 0; slot < keptCount_; ++slot) {
      if (kept_[slot] == key) {
        char* out = Room(log_records::kBlockAgainBytes);
        out[0] = log_records::kBlockAgain;
        out[1] = static_cast<char>(id);
        out[2] = static_cast<char>(slot);
        out[3] = static_cast<char>(block.Code >> 8);
        out_ += log_records::kBlockAgainBytes;
        return;
      }
    }
    NewBlock(id, block, separator);
  }
  void Position(std::string_view label, int32_t x, int32_t y, int32_t z) {
    const uint8_t id = LabelId(label);
    CloseText();
    char* out = Room(log_records::kPositionBytes);
    out[0] = log_records::kPosition;
    out[1] = static_cast<char>(id);
    std::memcpy(out + 2, &x, 4);
    std::memcpy(out + 6, &y, 4);
    std::memcpy(out + 10, &z, 4);
    out_ += log_records::kPositionBytes;
  }

 private:
  // A label of up to kMostLabel bytes as two words that overlap to cover it, and its length:
  // comparing the keys compares the texts.
  struct LabelKey {
    uint64_t head = 0;
    uint64_t tail = 0;
    size_t size = SIZE_MAX;  // no label has this key
    bool operator==(const LabelKey&) const = default;
  };
  // What a block's kept text depends on: its angle (whose bits hold a zero's sign), X, Y, Z,
  // number and the separator; the letter is not part of it.
  struct BlockKey {
    uint64_t angleX = 0;
    uint64_t yz = 0;
    uint16_t numberSeparator = 0;
    bool operator==(const BlockKey&) const = default;
  };
  static BlockKey KeyOf(const TBlock& block, char separator) {
    static_assert(offsetof(TBlock, X) == offsetof(TBlock, Angle) + 4 &&
                  offsetof(TBlock, Z) == offsetof(TBlock, Y) + 4);
    BlockKey key;
    std::memcpy(&key.angleX, &block.Angle, 4);
    std::memcpy(reinterpret_cast<char*>(&key.angleX) + 4, &block.X, 4);
    std::memcpy(&key.yz, &block.Y, 4);
    std::memcpy(reinterpret_cast<char*>(&key.yz) + 4, &block.Z, 4);
    key.numberSeparator =
        static_cast<uint16_t>(Number(block) | static_cast<unsigned char>(separator) << 8);
    return key;
  }

  char* Room(size_t count) {
    if (static_cast<size_t>(limit_ - out_) < count) Grow(count);
    return out_;
  }
  void Grow(size_t count);
  void CloseText() {
    if (!textOpen_) return;
    const size_t length = Used() - textLength_ - 4;
    log_records::Store32(begin_ + textLength_, static_cast<uint32_t>(length));
    textOpen_ = false;
  }
  static LabelKey KeyOf(std::string_view label) {
    LabelKey key;
    const char* text = label.data();
    key.size = label.size();
    if (key.size >= 8) {
      std::memcpy(&key.head, text, 8);
      std::memcpy(&key.tail, text + key.size - 8, 8);
    } else if (key.size >= 4) {
      uint32_t head, tail;
      std::memcpy(&head, text, 4);
      std::memcpy(&tail, text + key.size - 4, 4);
      key.head = head;
      key.tail = tail;
    } else {
      for (size_t i = 0; i < key.size; ++i) {
        key.head |= uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
      }
    }
    return key;
  }
  // The id of `label`, defined by a record first when it has none; kNoLabel, with the label
  // written as text, when it is too long for one.
  uint8_t LabelId(std::string_view label) {
    if (label.size() > log_records::kMostLabel) {
      Text(label);
      return log_records::kNoLabel;
    }
    // The labels mostly come in the order they took their ids (a block's three dumps, then
    // its positions): the id after the last one is looked at first.
    const LabelKey key = KeyOf(label);
    size_t id = nextLabelGuess_;
    if (labels_[id] != key) {
      for (id = 0; id < labels_.size() && labels_[id] != key; ++id) {
      }
      if (id == labels_.size()) [[unlikely]]
        id = NewLabel(label);
    }
    nextLabelGuess_ = (id + 1) % labels_.size();
    return static_cast<uint8_t>(id);
  }
  // Both make their key again: the look-ups before them need not keep theirs.
  uint8_t NewLabel(std::string_view label);
  void NewSeparator(char separator);
  void NewBlock(uint8_t label, const TBlock& block, char separator);

  LogBuffer* buffer_ = nullptr;
  char* begin_ = nullptr;  // the buffer's bytes: the records so far, then room up to limit_
  char* out_ = nullptr;
  char* limit_ = nullptr;
  bool textOpen_ = false;  // the last record is a kText record that goes on
  size_t textLength_ = 0;  // where its length stands
  std::array<LabelKey, log_records::kLabelIds> labels_;
  size_t nextLabel_ = 0;       // the id a new label takes
  size_t nextLabelGuess_ = 0;  // the id after the one looked up last
  std::array<BlockKey, log_records::kKeptBlocks> kept_;
  size_t keptCount_ = 0;  // the slots below it hold a block text
  size_t nextKept_ = 0;   // the slot a new block text takes
  char separator_ = '.';  // the expander's separator
};

}  // namespace rodida

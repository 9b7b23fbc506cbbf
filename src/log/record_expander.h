// The writer's side of the log: the records the run noted (log_records.h) turned into the
// log's text.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "log/block_tails.h"
#include "log/log_buffer.h"
#include "log/log_records.h"

namespace rodida {

class RecordExpander {
 public:
  // A new log, as RecordEncoder::Reset.
  void Reset();
  // Appends the text of the whole records `records` to `out`, whose first `used` bytes are
  // kept; returns the new length of the text in `out`.
  size_t Expand(std::string_view records, LogBuffer& out, size_t used);

 private:
  struct Label {
    size_t length = 0;
    char text[log_records::kMostLabel];
  };

  std::string_view LabelOf(char id) const;

  std::array<Label, log_records::kLabelIds + 1> labels_;  // the last one is kNoLabel's
  BlockTails tails_;
  char separator_ = '.';
};

}  // namespace rodida

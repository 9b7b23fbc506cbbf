// A text's editor lines one at a time, as EditorLineTexts (reader/editor_lines.h) lists them:
// a line ends at CR LF, LF or CR, and a text that ends with a line end has no empty line after
// it. A long program is translated line by line without a list of all its lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace rodida {

class EditorLineWalk {
 public:
  explicit EditorLineWalk(std::string_view text)
      : text_(text), cr_(text.find('\r')), lf_(text.find('\n')) {}

  // The next line, without its line end, into `line`; false after the last.
  bool Next(std::string_view& line) {
    if (at_ >= text_.size()) return false;
    // CR and LF are each looked for once over the text (a file with LF ends has no CR to
    // look for again); a position found stays until the lines have passed it.
    if (cr_ < at_) cr_ = text_.find('\r', at_);
    if (lf_ < at_) lf_ = text_.find('\n', at_);
    const size_t end = std::min({cr_, lf_, text_.size()});
    line = text_.substr(at_, end - at_);
    at_ = end + (end == cr_ && end + 1 == lf_ ? 2 : 1);
    return true;
  }

 private:
  std::string_view text_;
  // The first CR at or after where it was last looked for (npos: there is none), looked for
  // again once the lines have passed it; the same for LF.
  size_t cr_;
  size_t lf_;
  size_t at_ = 0;
};

}  // namespace rodida

// A text's editor lines one at a time, as EditorLineTexts (reader/editor_lines.h) lists them:
// a line ends at CR LF, LF or CR, and a text that ends with a line end has no empty line after
// it. A long program is translated line by line without a list of all its lines.
#pragma once

#include <cstddef>
#include <string_view>

namespace rodida {

class EditorLineWalk {
 public:
  explicit EditorLineWalk(std::string_view text) : text_(text) {}

  // The next line, without its line end, into `line`; false after the last.
  bool Next(std::string_view& line) {
    if (at_ >= text_.size()) return false;
    size_t end = at_;
    while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
    line = text_.substr(at_, end - at_);
    const bool crLf = end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n';
    at_ = end + (crLf ? 2 : 1);
    return true;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace rodida

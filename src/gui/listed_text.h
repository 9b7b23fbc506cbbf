// A part program's file as the program view lists it: the reader's editor lines of its whole
// text (reader/editor_lines.h), so that the numbers are those the findings and an editor use,
// decoded as UTF-8 where the whole text is UTF-8, else as Latin-1. The text is shared with the
// form that loaded it, and a line is decoded only when it is shown.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rodida {

class ListedText {
 public:
  // No file: no line.
  ListedText() = default;
  explicit ListedText(std::shared_ptr<const std::string> text);

  // An empty file is one empty line, as an editor shows it.
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // Editor line `row` + 1, `row` below LineCount().
  QString Line(int row) const;
  // The most characters a line may have: its bytes (a character takes one byte or more), up to
  // kWidestLine, beyond which a view does not scroll (a file without line ends is one line).
  static constexpr int kWidestLine = 100000;
  int LongestLine() const { return longest_; }

 private:
  std::shared_ptr<const std::string> text_;
  std::vector<std::string_view> lines_;  // into *text_
  bool utf8_ = true;
  int longest_ = 0;
};

}  // namespace rodida

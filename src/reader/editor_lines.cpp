#include "reader/editor_lines.h"

#include <algorithm>

namespace rodida {

namespace {

// Where the line end that begins at `end` is over: CR LF is one line end.
size_t AfterLineEnd(std::string_view text, size_t end) {
  return end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
}

// The line ends one after another. CR and LF are each looked for once over the whole text
// (find_first_of would test every character against both, a call a character); a position
// found stays until the lines have passed it.
class LineEnds {
 public:
  explicit LineEnds(std::string_view text)
      : text_(text), cr_(text.find('\r')), lf_(text.find('\n')) {}
  // The next line end at or after `from`, npos for none.
  size_t Next(size_t from) {
    if (cr_ < from) cr_ = text_.find('\r', from);
    if (lf_ < from) lf_ = text_.find('\n', from);
    return std::min(cr_, lf_);
  }

 private:
  std::string_view text_;
  size_t cr_;
  size_t lf_;
};

}  // namespace

std::vector<std::string_view> EditorLineTexts(std::string_view text) {
  std::vector<std::string_view> lines;
  LineEnds ends(text);
  size_t start = 0;
  for (size_t end = ends.Next(0); end != std::string_view::npos; end = ends.Next(start)) {
    lines.push_back(text.substr(start, end - start));
    start = AfterLineEnd(text, end);
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

int32_t EditorLineBreaks(std::string_view text) {
  LineEnds ends(text);
  int32_t breaks = 0;
  for (size_t end = ends.Next(0); end != std::string_view::npos;
       end = ends.Next(AfterLineEnd(text, end))) {
    ++breaks;
  }
  return breaks;
}

}  // namespace rodida

#include "reader/editor_lines.h"

namespace rodida {

namespace {

// Where the line end that begins at `end` is over: CR LF is one line end.
size_t AfterLineEnd(std::string_view text, size_t end) {
  return end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
}

// The next line end at or after `from`, npos for none.
size_t NextLineEnd(std::string_view text, size_t from) {
  return text.find_first_of("\r\n", from);
}

}  // namespace

std::vector<std::string_view> EditorLineTexts(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t end = NextLineEnd(text, 0); end != std::string_view::npos;
       end = NextLineEnd(text, start)) {
    lines.push_back(text.substr(start, end - start));
    start = AfterLineEnd(text, end);
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

int32_t EditorLineBreaks(std::string_view text) {
  int32_t breaks = 0;
  for (size_t end = NextLineEnd(text, 0); end != std::string_view::npos;
       end = NextLineEnd(text, AfterLineEnd(text, end))) {
    ++breaks;
  }
  return breaks;
}

}  // namespace rodida

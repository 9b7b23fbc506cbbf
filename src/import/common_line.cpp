#include "import/common_line.h"

#include <cctype>

#include "core/number_text.h"

namespace rodida {

namespace {

char Upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

void AddComment(CommonLine& line, std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return;
  if (!line.comment.empty()) line.comment += ' ';
  line.comment += text;
}

// The line without its comments and blanks, the comments collected into `line`.
std::string StripComments(std::string_view text, CommonLine& line) {
  std::string code;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ';') {
      AddComment(line, text.substr(i + 1));
      break;
    }
    if (c == '(') {
      const size_t close = text.find(')', i + 1);
      if (close == std::string_view::npos) {
        line.malformed = "a comment \"(\" is not closed on its line";
        return code;
      }
      AddComment(line, text.substr(i + 1, close - i - 1));
      i = close;
      continue;
    }
    if (c == ' ' || c == '\t') continue;
    code += Upper(c);
  }
  return code;
}

// The number text at `pos` (sign, digits, point, digits); its end, or `pos` when there is none.
size_t NumberEnd(const std::string& code, size_t pos) {
  size_t i = pos;
  if (i < code.size() && (code[i] == '+' || code[i] == '-')) ++i;
  bool digits = false;
  while (i < code.size() && IsDigit(code[i])) ++i, digits = true;
  if (i < code.size() && code[i] == '.') {
    ++i;
    while (i < code.size() && IsDigit(code[i])) ++i, digits = true;
  }
  return digits ? i : pos;
}

void ReadWords(const std::string& code, CommonLine& line) {
  for (size_t i = 0; i < code.size();) {
    const char c = code[i];
    if (c == '#') {
      line.needsInterpreter = "parameter " + code.substr(i, 8);
      return;
    }
    if (c == '[') {
      line.needsInterpreter = "expression " + code.substr(i, 12);
      return;
    }
    if (c == '@' || c == '^') {
      line.needsInterpreter = "polar coordinate " + code.substr(i, 8);
      return;
    }
    if (!IsLetter(c)) {
      line.malformed = std::string("\"") + c + "\" where a word's letter was expected";
      return;
    }
    if (c == 'O') {
      line.needsInterpreter = "O-word " + code.substr(i, 12);
      return;
    }
    const size_t end = NumberEnd(code, i + 1);
    if (end == i + 1) {
      if (i + 1 < code.size() && (code[i + 1] == '#' || code[i + 1] == '[')) {
        line.needsInterpreter =
            std::string(code[i + 1] == '#' ? "parameter " : "expression ") + code.substr(i, 12);
      } else {
        line.malformed = std::string("the word ") + c + " has no number";
      }
      return;
    }
    CommonWord word;
    word.letter = c;
    word.text = code.substr(i, end - i);
    word.value = ParseExtended(std::string_view(code).substr(i + 1, end - i - 1));
    line.words.push_back(std::move(word));
    i = end;
  }
}

}  // namespace

std::vector<std::string_view> SplitEditorLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

CommonLine ParseCommonLine(std::string_view text) {
  CommonLine line;
  std::string code = StripComments(text, line);
  if (!line.malformed.empty()) return line;
  if (code == "%") {
    line.percent = true;
    return line;
  }
  if (!code.empty() && code[0] == '/') {
    line.blockDelete = true;
    code.erase(0, 1);
  }
  ReadWords(code, line);
  return line;
}

}  // namespace rodida

#include "import/common_line.h"

#include <array>
#include <cctype>
#include <cstdint>

#include "core/number_text.h"

namespace rodida {

namespace {

// What StripComments does with a character of the line: most are code as they stand (digits,
// capitals and signs are their own capitals in every locale), the rest are looked at more
// closely.
enum class CharClass : uint8_t { kCode, kBlank, kComment, kToUpper };

constexpr std::array<CharClass, 256> MakeCharClasses() {
  std::array<CharClass, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    if (c == ' ' || c == '\t') classes[c] = CharClass::kBlank;
    if (c == ';' || c == '(') classes[c] = CharClass::kComment;
    if ((c >= 'a' && c <= 'z') || c >= 0x80) classes[c] = CharClass::kToUpper;
  }
  return classes;
}

constexpr std::array<CharClass, 256> kCharClasses = MakeCharClasses();

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// Capitals are letters in every locale: only other characters are asked of it.
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || std::isalpha(static_cast<unsigned char>(c)) != 0;
}

void AddComment(CommonLine& line, std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return;
  if (!line.comment.empty()) line.comment += ' ';
  line.comment += text;
}

// The line without its comments and blanks into `code`, the comments collected into `line`.
// The code is never longer than the line: it is written into room made for the whole line.
void StripComments(std::string_view text, CommonLine& line, std::string& code) {
  code.resize(text.size());
  char* out = code.data();
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const CharClass kind = kCharClasses[static_cast<unsigned char>(c)];
    if (kind == CharClass::kCode || kind == CharClass::kBlank) {
      // Written either way and kept only when it is code: blanks come every few characters,
      // too irregularly for a branch to be foreseen.
      *out = c;
      out += kind == CharClass::kCode ? 1 : 0;
    } else if (kind == CharClass::kToUpper) {
      *out++ = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (c == ';') {
      AddComment(line, text.substr(i + 1));
      break;
    } else if (c == '(') {
      const size_t close = text.find(')', i + 1);
      if (close == std::string_view::npos) {
        line.malformed = "a comment \"(\" is not closed on its line";
        break;
      }
      AddComment(line, text.substr(i + 1, close - i - 1));
      i = close;
    }
  }
  code.resize(static_cast<size_t>(out - code.data()));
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

// The end of the parameter's name after the "#" at `pos`: digits, or a name in "< >".
size_t ParameterEnd(const std::string& code, size_t pos) {
  size_t i = pos + 1;
  if (i < code.size() && code[i] == '<') {
    const size_t close = code.find('>', i);
    return close == std::string::npos ? code.size() : close + 1;
  }
  while (i < code.size() && IsDigit(code[i])) ++i;
  return i;
}

// The end of the expression whose "[" is at `pos`, at its matching "]".
size_t ExpressionEnd(const std::string& code, size_t pos) {
  int depth = 0;
  for (size_t i = pos; i < code.size(); ++i) {
    if (code[i] == '[') ++depth;
    if (code[i] == ']' && --depth == 0) return i + 1;
  }
  return code.size();
}

// The end of what follows a letter or "=" at `pos`: a parameter, an expression or a number.
size_t ValueEnd(const std::string& code, size_t pos) {
  if (pos >= code.size()) return pos;
  if (code[pos] == '#') return ParameterEnd(code, pos);
  if (code[pos] == '[') return ExpressionEnd(code, pos);
  return NumberEnd(code, pos);
}

// An O-word as it names itself: "O<NAME> CALL", "O100 SUB" (its arguments left out).
std::string OWordText(const std::string& code, size_t pos) {
  size_t i = pos + 1;
  if (i < code.size() && code[i] == '<') {
    const size_t close = code.find('>', i);
    i = close == std::string::npos ? code.size() : close + 1;
  } else {
    while (i < code.size() && IsDigit(code[i])) ++i;
  }
  size_t keyword = i;
  while (keyword < code.size() && IsLetter(code[keyword])) ++keyword;
  std::string text = code.substr(pos, i - pos);
  if (keyword > i) text += " " + code.substr(i, keyword - i);
  return text;
}

// Longer texts are shortened where an expression's words meet, never within a word or a name.
constexpr size_t kShownLength = 40;

std::string Shown(const std::string& text) {
  if (text.size() <= kShownLength) return text;
  size_t cut = kShownLength;
  while (cut > 0 && (IsLetter(text[cut - 1]) || IsDigit(text[cut - 1]) || text[cut - 1] == '.' ||
                     text[cut - 1] == '_')) {
    --cut;
  }
  return text.substr(0, cut == 0 ? kShownLength : cut) + "...";
}

// What only an interpreter evaluates, named by its whole words: "parameter #1=5",
// "expression X[1+2]", "O-word O<NAME> CALL".
std::string InterpreterText(const std::string& code, size_t pos) {
  const char c = code[pos];
  if (c == 'O') return "O-word " + OWordText(code, pos);
  if (c == '#') {
    size_t end = ParameterEnd(code, pos);
    if (end < code.size() && code[end] == '=') end = ValueEnd(code, end + 1);
    return "parameter " + Shown(code.substr(pos, end - pos));
  }
  if (c == '[') return "expression " + Shown(code.substr(pos, ExpressionEnd(code, pos) - pos));
  if (c == '@' || c == '^') {
    return "polar coordinate " + code.substr(pos, NumberEnd(code, pos + 1) - pos);
  }
  // A letter whose value is a parameter or an expression.
  const std::string what = code[pos + 1] == '#' ? "parameter " : "expression ";
  return what + Shown(code.substr(pos, ValueEnd(code, pos + 1) - pos));
}

// Powers of ten up to 10^19, each exact in an extended, as is any whole number of 19 digits.
constexpr Ext kPowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
constexpr size_t kExactDigits = 19;

// The number text at `pos` as NumberEnd finds it, read in the same pass: its end, or `pos`
// when there is none, and its value as ParseExtended (core/number_text.h) reads it. A text of
// up to 19 digits is their whole number divided by a power of ten, both exact, so the one
// division rounds correctly, as ParseExtended's own quick path does; a longer one is left to it.
size_t ReadNumber(const std::string& code, size_t pos, Ext& value) {
  size_t i = pos;
  const bool negative = i < code.size() && code[i] == '-';
  if (i < code.size() && (code[i] == '+' || code[i] == '-')) ++i;
  // The digits as one whole number; beyond 19 digits it wraps (unsigned), and is not used.
  uint64_t digits = 0;
  const auto digitRun = [&] {
    const size_t first = i;
    for (; i < code.size() && IsDigit(code[i]); ++i) {
      digits = digits * 10 + static_cast<uint64_t>(code[i] - '0');
    }
    return i - first;
  };
  size_t count = digitRun();
  size_t fraction = 0;
  if (i < code.size() && code[i] == '.') {
    ++i;
    fraction = digitRun();
    count += fraction;
  }
  if (count == 0) return pos;
  if (count > kExactDigits) {
    value = ParseExtended(std::string_view(code).substr(pos, i - pos));
  } else {
    value = static_cast<Ext>(digits);
    if (fraction > 0) value /= kPowersOfTen[fraction];  // a whole number needs no division
    if (negative) value = -value;
  }
  return i;
}

void ReadWords(const std::string& code, size_t from, CommonLine& line) {
  for (size_t i = from; i < code.size();) {
    const char c = code[i];
    // Most words begin with a capital other than O: what else comes is looked at first.
    if (c < 'A' || c > 'Z' || c == 'O') {
      if (c == '#' || c == '[' || c == '@' || c == '^' || c == 'O') {
        line.needsInterpreter = InterpreterText(code, i);
        return;
      }
      if (!IsLetter(c)) {
        line.malformed = std::string("\"") + c + "\" where a word's letter was expected";
        return;
      }
    }
    Ext value = 0;
    const size_t end = ReadNumber(code, i + 1, value);
    if (end == i + 1) {
      if (i + 1 < code.size() && (code[i + 1] == '#' || code[i + 1] == '[')) {
        line.needsInterpreter = InterpreterText(code, i);
      } else {
        line.malformed = std::string("the word ") + c + " has no number";
      }
      return;
    }
    CommonWord& word = line.words.emplace_back();
    word.letter = c;
    word.text = std::string_view(code).substr(i, end - i);
    word.value = value;
    i = end;
  }
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

std::string CommonCode(std::string_view text) {
  std::string code;
  CommonCode(text, code);
  return code;
}

void CommonCode(std::string_view text, std::string& code) {
  CommonLine ignored;
  StripComments(text, ignored, code);
}

CommonLine::CommonLine(std::string_view text) {
  ParseCommonLine(text, *this);
}

CommonLine ParseCommonLine(std::string_view text) {
  return CommonLine(text);
}

const CommonLine& ParseCommonLine(std::string_view text, CommonLine& line) {
  line.words.clear();
  line.comment.clear();
  line.percent = false;
  line.blockDelete = false;
  line.needsInterpreter.clear();
  line.malformed.clear();
  StripComments(text, line, line.code);
  if (!line.malformed.empty()) return line;
  if (line.code == "%") {
    line.percent = true;
    return line;
  }
  line.blockDelete = !line.code.empty() && line.code[0] == '/';
  ReadWords(line.code, line.blockDelete ? 1 : 0, line);
  return line;
}

}  // namespace rodida

#include "reader/words.h"

#include "core/number_text.h"
#include "core/numeric.h"

namespace rodida {

namespace {

bool InNumberSet(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The number text of the word whose letter stands at `at` in `line`: of the (at most 255)
// characters after the letter, "," read as ".", the leading run of "+-.0123456789". Blanks
// are passed over, so that a program line as it stands reads like its copy without blanks.
// Built in `room`: no string is made, every pass over the program reads words of every line.
std::string_view NumberText(std::string_view line, size_t at, char (&room)[256]) {
  size_t length = 0;
  for (size_t i = at + 1; i < line.size() && length < 255; ++i) {
    const char c = line[i] == ',' ? '.' : line[i];
    if (c == ' ') continue;
    if (!InNumberSet(c)) break;
    room[length++] = c;
  }
  return {room, length};
}

// Powers of ten up to 10^8, each an exact single.
constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f};

// PlainSingle's reading from `i`, after the sign, character by character, passing over blanks.
bool PlainSingleWithBlanks(std::string_view line, size_t i, bool negative, float& value) {
  uint32_t digits = 0;
  int count = 0;
  int fraction = -1;  // digits after the point; -1 before a point
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c >= '0' && c <= '9') {
      if (++count > 8) return false;
      digits = digits * 10 + static_cast<uint32_t>(c - '0');
      if (fraction >= 0) ++fraction;
    } else if (c == '.' && fraction < 0) {
      fraction = 0;
    } else if (InNumberSet(c) || c == ',') {
      return false;
    } else if (c != ' ') {
      break;
    }
  }
  if (count == 0 || digits >= (1u << 24)) return false;
  const float magnitude = static_cast<float>(digits) / kPowersOfTen[fraction < 0 ? 0 : fraction];
  value = negative ? -magnitude : magnitude;
  return true;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digits from `i` on, appended to `digits` (wrapping where there are too many, which the
// count of them then refuses); the end of them.
size_t ReadDigits(std::string_view line, size_t i, uint32_t& digits) {
  for (; i < line.size() && IsDigit(line[i]); ++i) {
    digits = digits * 10 + static_cast<uint32_t>(line[i] - '0');
  }
  return i;
}

// The number text as programs commonly write it, read in one go: an optional sign and at most
// eight digits with at most one point among them, then the line's end or a character that
// ends the number text (blanks passed over). Its digits make a whole number that is an exact
// single (below 2^24), so one single division by the exact power of ten rounds the value
// correctly: the single ParseSingle gives. Any other text (a comma, a second point or sign,
// more digits) returns false and is read by the general rules.
bool PlainSingle(std::string_view line, size_t at, float& value) {
  size_t i = at + 1;
  while (i < line.size() && line[i] == ' ') ++i;
  const bool negative = i < line.size() && line[i] == '-';
  if (i < line.size() && (line[i] == '-' || line[i] == '+')) ++i;
  // Mostly the number stands without blanks in it: its whole digits, a point and its
  // decimals, each run read in a tight loop. Where more of a number follows (after blanks,
  // which it passes over), the character by character reading above decides.
  uint32_t digits = 0;
  const size_t wholeEnd = ReadDigits(line, i, digits);
  const bool point = wholeEnd < line.size() && line[wholeEnd] == '.';
  const size_t end = point ? ReadDigits(line, wholeEnd + 1, digits) : wholeEnd;
  size_t next = end;  // the first character after the number that is not a blank
  while (next < line.size() && line[next] == ' ') ++next;
  if (next < line.size() && (line[next] == ',' || InNumberSet(line[next]))) {
    return PlainSingleWithBlanks(line, i, negative, value);
  }
  const size_t decimals = point ? end - wholeEnd - 1 : 0;
  const size_t count = wholeEnd - i + decimals;
  if (count == 0 || count > 8 || digits >= (1u << 24)) return false;
  const float magnitude = static_cast<float>(digits) / kPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

// The single of the word whose letter stands at `at` in `line`.
float SingleAt(std::string_view line, size_t at) {
  float value = 0.0f;
  if (PlainSingle(line, at, value)) return value;
  char room[256];
  return ParseSingle(NumberText(line, at, room));
}

}  // namespace

float WordSingle(std::string_view line, char letter) {
  const size_t at = line.find(letter);
  return at == std::string_view::npos ? 0.0f : SingleAt(line, at);
}

std::string WordText(std::string_view line, char letter) {
  const size_t at = line.find(letter);
  if (at == std::string_view::npos) return {};
  char room[256];
  return std::string(NumberText(line, at, room));
}

LineWords ReadLineWords(std::string_view line) {
  LineWords words;
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return words;
  words.number = SingleAt(line, first);
  words.x = WordSingle(line, 'X');
  words.y = WordSingle(line, 'Y');
  words.z = WordSingle(line, 'Z');
  return words;
}

float WordValue(std::string_view line, char letter, int32_t factor) {
  return Single(static_cast<Ext>(WordSingle(line, letter)) * factor);
}

int32_t WordInt(std::string_view line, char letter, int32_t factor) {
  return ScaledWord(WordSingle(line, letter), factor);
}

}  // namespace rodida

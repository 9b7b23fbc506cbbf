#include "reader/words.h"

#include "core/number_text.h"
#include "core/numeric.h"

namespace rodida {

namespace {

bool InNumberSet(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The word's number text (at most 255 characters) as a view of the line, or of its copy in
// `room` where a "," has to be read as "."; no string is built: every pass over the program
// reads three or four words of every line.
std::string_view WordNumber(std::string_view line, char letter, char (&room)[256]) {
  const size_t at = line.find(letter);
  if (at == std::string_view::npos) return {};
  const std::string_view after = line.substr(at + 1, 255);
  size_t length = 0;
  bool comma = false;
  for (char c : after) {
    comma |= c == ',';
    if (!InNumberSet(c) && c != ',') break;
    ++length;
  }
  if (!comma) return after.substr(0, length);  // the text as it stands
  for (size_t i = 0; i < length; ++i) room[i] = after[i] == ',' ? '.' : after[i];
  return {room, length};
}

}  // namespace

float WordSingle(std::string_view line, char letter) {
  char room[256];
  return ParseSingle(WordNumber(line, letter, room));
}

std::string WordText(std::string_view line, char letter) {
  char room[256];
  return std::string(WordNumber(line, letter, room));
}

float WordValue(std::string_view line, char letter, int32_t factor) {
  return Single(static_cast<Ext>(WordSingle(line, letter)) * factor);
}

int32_t WordInt(std::string_view line, char letter, int32_t factor) {
  return ScaledWord(WordSingle(line, letter), factor);
}

}  // namespace rodida

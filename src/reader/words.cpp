#include "reader/words.h"

#include "core/number_text.h"
#include "core/numeric.h"

namespace rodida {

namespace {

bool InNumberSet(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::string WordText(std::string_view line, char letter) {
  const size_t at = line.find(letter);
  if (at == std::string_view::npos) return {};
  const std::string_view after = line.substr(at + 1, 255);
  std::string text;
  for (char c : after) {
    if (c == ',') c = '.';
    if (!InNumberSet(c)) break;
    text += c;
  }
  return text;
}

float WordValue(std::string_view line, char letter, int32_t factor) {
  const float value = ParseSingle(WordText(line, letter));
  return Single(static_cast<Ext>(value) * factor);
}

int32_t WordInt(std::string_view line, char letter, int32_t factor) {
  const float value = ParseSingle(WordText(line, letter));
  return Wrap32(Round(static_cast<Ext>(value) * factor));
}

}  // namespace rodida

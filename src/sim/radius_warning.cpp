#include "sim/radius_warning.h"

#include <charconv>

#include "core/number_text.h"

namespace rodida {

namespace {

// Whether the whole text is one whole number of the 32-bit range, as the field reads it:
// leading blanks, an optional sign, digits and nothing else.
bool IsWholeNumber(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  if (text[start] == '+' && start + 1 < text.size() && text[start + 1] != '-') ++start;
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data() + start, end, value);
  return error == std::errc() && stop == end;
}

}  // namespace

std::string RadiusWarning(const std::string& text) {
  if (IsWholeNumber(text)) return {};
  return "--radius '" + text + "' is read as " + std::to_string(ParseWholeNumber(text)) +
         " (the cutter radius field takes a whole number of tenths)";
}

}  // namespace rodida

#include "import/dialect_guess.h"

#include <string>

#include "reader/program_loader.h"

namespace rodida {

namespace {

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == ',';
}

std::string WithoutBlanks(std::string_view line) {
  std::string text;
  for (const char c : line) {
    if (c != ' ') text += c;
  }
  return text;
}

bool IsDialectG(std::string_view number) {
  static constexpr std::string_view kNumbers[] = {"1",  "01", "2",  "02", "3",  "03", "40",
                                                  "41", "42", "70", "71", "90", "91"};
  for (const std::string_view known : kNumbers) {
    if (number == known) return true;
  }
  return false;
}

bool IsDialectLine(std::string_view line) {
  if (line.find("G4?") != std::string::npos) return true;  // the whole line is replaced
  const std::string text = WithoutBlanks(line);
  if (text.empty()) return true;
  if (text[0] != 'G') return false;
  size_t end = 1;
  while (end < text.size() && IsNumberChar(text[end])) ++end;
  if (!IsDialectG(std::string_view(text).substr(1, end - 1))) return false;
  for (size_t i = end; i < text.size(); ++i) {
    const char c = text[i];
    if (IsNumberChar(c)) continue;
    if (std::string_view("XYZIJR").find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

bool IsThisProgramsDialect(std::string_view text) {
  for (const std::string_view line : SplitProgramText(std::string(text))) {
    if (line.find('\n') != std::string::npos) return false;
    const std::string compact = WithoutBlanks(line);
    if (!compact.empty() && compact[0] == 'E') return true;
    if (!IsDialectLine(line)) return false;
  }
  return true;
}

}  // namespace rodida

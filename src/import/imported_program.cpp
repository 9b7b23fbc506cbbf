#include "import/imported_program.h"

namespace rodida {

namespace {

bool IsProgramLine(const TranslatedLine& line) {
  return !line.text.empty() && line.text[0] != ';';
}

}  // namespace

std::string TranslationText(const ImportedProgram& program) {
  std::string text;
  for (const TranslatedLine& line : program.lines) text += line.text + "\r\n";
  return text;
}

std::vector<std::string> ProgramLinesOf(const ImportedProgram& program) {
  std::vector<std::string> lines;
  for (const TranslatedLine& line : program.lines) {
    if (IsProgramLine(line)) lines.push_back(line.text);
  }
  return lines;
}

std::vector<int> OriginalLinesOf(const ImportedProgram& program) {
  std::vector<int> lines;
  for (const TranslatedLine& line : program.lines) {
    if (IsProgramLine(line)) lines.push_back(line.originalLine);
  }
  return lines;
}

}  // namespace rodida

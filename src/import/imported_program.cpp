#include "import/imported_program.h"

namespace rodida {

namespace {

// The line as loading keeps it: the text before a ";", and nothing when that is empty.
std::string_view ProgramPart(const TranslatedLine& line) {
  return std::string_view(line.text).substr(0, line.text.find(';'));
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
    if (const std::string_view part = ProgramPart(line); !part.empty()) {
      lines.emplace_back(part);
    }
  }
  return lines;
}

std::vector<int> OriginalLinesOf(const ImportedProgram& program) {
  std::vector<int> lines;
  for (const TranslatedLine& line : program.lines) {
    if (!ProgramPart(line).empty()) lines.push_back(line.originalLine);
  }
  return lines;
}

LoadedProgram LoadedProgramOf(const ImportedProgram& program) {
  LoadedProgram loaded;
  loaded.lines = ProgramLinesOf(program);
  for (const int line : OriginalLinesOf(program)) loaded.editorLines.push_back(line);
  return loaded;
}

}  // namespace rodida

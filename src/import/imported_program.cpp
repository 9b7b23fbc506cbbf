/*
 * Derives from a translation the texts and line numbers that running and checking need. The line
 * functions all pass through ProgramPart and skip what it leaves empty, so they agree on which
 * lines count.
 */
#include "import/imported_program.h"

namespace rodida {

namespace {

// The line as loading keeps it: the text before a ";", and nothing when that is empty.
std::string_view ProgramPart(const TranslatedLine& line) {
  // Without a ";" find gives npos and the whole line stays. "G41 ; left" gives "G41 " with its
  // space, and a comment line gives nothing.
  return line.text.substr(0, line.text.find(';'));
}

}  // namespace

std::string TranslationText(const ImportedProgram& program) {
  return program.lines.Text();
}

std::vector<std::string> ProgramLinesOf(const ImportedProgram& program) {
  std::vector<std::string> lines;
  for (const TranslatedLine line : program.lines) {
    if (const std::string_view part = ProgramPart(line); !part.empty()) {
      lines.emplace_back(part);
    }
  }
  return lines;
}

// Must skip exactly the lines that ProgramLinesOf skips, as entry i here belongs to program line i
// there.
std::vector<int> OriginalLinesOf(const ImportedProgram& program) {
  std::vector<int> lines;
  for (const TranslatedLine line : program.lines) {
    if (!ProgramPart(line).empty()) lines.push_back(line.originalLine);
  }
  return lines;
}

LoadedProgram LoadedProgramOf(const ImportedProgram& program) {
  LoadedProgram loaded;
  for (const TranslatedLine line : program.lines) {
    if (const std::string_view part = ProgramPart(line); !part.empty()) {
      loaded.lines.push_back(part);
      loaded.editorLines.push_back(line.originalLine);
    }
  }
  return loaded;
}

}  // namespace rodida

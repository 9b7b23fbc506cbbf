#include "import/subroutine_file.h"

#include <cstdlib>

#include "check/finding_list.h"
#include "import/common_line.h"
#include "import/number_text.h"
#include "reader/editor_lines.h"

namespace rodida {

namespace {

enum class OWord { None, Sub, EndSub, Other };

// What an O-word line's code ("O<NAME>SUB", "O100ENDSUB") does.
OWord OWordOf(const std::string& code) {
  if (code.empty() || code[0] != 'O') return OWord::None;
  size_t keyword = 1;
  if (code.size() > 1 && code[1] == '<') {
    keyword = code.find('>');
    if (keyword == std::string::npos) return OWord::Other;
    ++keyword;
  } else {
    while (keyword < code.size() && code[keyword] >= '0' && code[keyword] <= '9') ++keyword;
  }
  if (code.compare(keyword, 6, "ENDSUB") == 0) return OWord::EndSub;
  if (code.compare(keyword, 3, "SUB") == 0) return OWord::Sub;
  return OWord::Other;
}

bool EndsProgram(const CommonLine& line) {
  for (const CommonWord& word : line.words) {
    const int m = WholeNumber(word.value);
    if (word.letter == 'M' && (m == 2 || m == 30)) return true;
  }
  return false;
}

struct Survey {
  int firstDefinition = 0;  // the line of the first "O... SUB", 0 when there is none
  bool programEnd = false;  // M2, M30 or a closing "%" outside the subroutines
};

Survey SurveyOf(std::string_view text) {
  Survey survey;
  int number = 0, depth = 0;
  bool code = false;     // a line with code before this one: a "%" here closes the program
  std::string lineCode;  // each line's code, in the room the lines before left
  CommonLine parsed;
  for (const std::string_view line : EditorLineTexts(text)) {
    ++number;
    CommonCode(line, lineCode);
    switch (OWordOf(lineCode)) {
      case OWord::Sub:
        if (survey.firstDefinition == 0) survey.firstDefinition = number;
        ++depth;
        break;
      case OWord::EndSub:
        if (depth > 0) --depth;
        break;
      default:
        if (depth == 0) {
          // Only a line with an M can end the program with one.
          survey.programEnd = survey.programEnd || (lineCode == "%" && code) ||
                              (lineCode.find('M') != std::string::npos &&
                               EndsProgram(ParseCommonLine(line, parsed)));
        }
        break;
    }
    code = code || !lineCode.empty();
  }
  return survey;
}

// Whether a line of the translation is a move: it begins with one (a comment after it, which
// loading cuts, leaves that beginning as it is).
bool MakesMove(const ImportedProgram& program) {
  for (const TranslatedLine translated : program.lines) {
    const std::string_view line = translated.text;
    if (line.starts_with("G1 ") || line.starts_with("G2 ") || line.starts_with("G3 ")) return true;
  }
  return false;
}

}  // namespace

std::optional<Finding> SubroutinesOnly(std::string_view text) {
  // A subroutine begins with an O-word: a text without an O defines none.
  if (text.find('O') == std::string_view::npos && text.find('o') == std::string_view::npos) {
    return std::nullopt;
  }
  const Survey survey = SurveyOf(text);
  if (survey.firstDefinition == 0 || survey.programEnd) return std::nullopt;
  return Finding{Severity::Error, survey.firstDefinition, kSubroutinesOnlyText};
}

void TellNoMove(std::string_view text, ImportedProgram& program) {
  if (!program.complete || MakesMove(program)) return;
  const int definition = SurveyOf(text).firstDefinition;
  program.findings.push_back(
      {Severity::Warning, definition,
       definition > 0 ? kSubroutinesOnlyText : "the program makes no move: nothing is drawn"});
  SortFindings(program.findings);
}

void PlaceMissingSubroutine(const std::string& path, ImportedProgram& program) {
  const std::string seeking = "EOF in file:" + path + " seeking o-word: ";
  constexpr std::string_view kFromLine = " from line: ";
  for (Finding& finding : program.findings) {
    const size_t at = finding.text.find(seeking);
    const size_t from = finding.text.find(kFromLine, at);
    if (finding.severity != Severity::Error || at == std::string::npos ||
        from == std::string::npos) {
      continue;
    }
    const size_t nameStart = at + seeking.size();
    const std::string name = finding.text.substr(nameStart, from - nameStart);
    finding.line = std::atoi(finding.text.c_str() + from + kFromLine.size());
    std::string where = "is not defined in this file";
    if (name.size() > 3 && name[1] == '<' && name.back() == '>') {
      where = "is defined neither in this file nor in " + name.substr(2, name.size() - 3) +
              ".ngc beside it";
    }
    finding.text = "rs274 stopped: the subroutine " + name + " called here " + where;
  }
  SortFindings(program.findings);
}

}  // namespace rodida

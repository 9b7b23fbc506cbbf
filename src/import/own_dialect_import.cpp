/*
 * Rewrites a program that is already in this dialect, changing only its letters and line ends, and
 * words the note that says so. The guess made beforehand drives both: its end line splits the text
 * into lines to capitalise and lines to leave alone, and its flags choose the wording. The new
 * line ends come from the list of translated lines, which puts CR LF after each line it is given.
 */
#include "import/own_dialect_import.h"

#include <vector>

#include "import/common_line.h"
#include "reader/editor_lines.h"

namespace rodida {

namespace {

constexpr char kEndOfText = 26;  // loading reads nothing after it

// The end line with its E in capitals; the rest of it is never read.
std::string EndLineInCapitals(std::string_view line) {
  // Works on a copy and changes one letter at most: "  end" becomes "  End".
  std::string text(line);
  const size_t e = text.find_first_not_of(' ');
  if (text[e] == 'e') text[e] = 'E';
  return text;
}

std::string Note(const DialectGuess& guess) {
  if (guess.RunsAsWritten()) {
    return "the program is already in this program's dialect: it runs as it is, without an "
           "import";
  }
  return "the program is in this dialect " + HowItIsWritten(guess) + ": the import only " +
         WhatTheImportChanges(guess);
}

}  // namespace

// CR LF and CR are named only beside LF, since without LF the line ends need no change. All three
// give "with LF, CR LF and CR line ends", and lower case adds " and in lower case".
std::string HowItIsWritten(const DialectGuess& guess) {
  std::vector<std::string> ends;
  if (guess.lineFeedEnds) {
    ends.push_back("LF");
    if (guess.crLfEnds) ends.push_back("CR LF");
    if (guess.crEnds) ends.push_back("CR");
  }
  std::string how;
  for (size_t i = 0; i < ends.size(); ++i) {
    how += (i == 0 ? "with " : i + 1 == ends.size() ? " and " : ", ") + ends[i];
  }
  if (!how.empty()) how += " line ends";
  if (guess.lowerCase) how += how.empty() ? "in lower case" : " and in lower case";
  return how;
}

std::string WhatTheImportChanges(const DialectGuess& guess) {
  std::string what;
  if (guess.lineFeedEnds) what = "converts its line ends to CR LF";
  if (guess.lowerCase)
    what += std::string(what.empty() ? "" : " and ") + "writes its letters in capitals";
  return what;
}

ImportedProgram ImportOwnDialect(std::string_view text, const DialectGuess& guess) {
  ImportedProgram out;
  out.route = ImportRoute::Normalised;
  // Without the end-of-text character, find gives npos and the whole text is split.
  const auto lines = EditorLineTexts(text.substr(0, text.find(kEndOfText)));
  // With no end line, this is one past the last line, so every line takes the first branch below.
  const int end = guess.endLine > 0 ? guess.endLine : static_cast<int>(lines.size()) + 1;
  for (int number = 1; number <= static_cast<int>(lines.size()); ++number) {
    const std::string_view line = lines[static_cast<size_t>(number - 1)];
    if (number < end) {
      out.lines.push_back(CapitalsBeforeComment(line), number);
    } else {
      // Lines after the end line are kept as written, so nothing before the end-of-text character
      // is lost.
      out.lines.push_back(number == end ? EndLineInCapitals(line) : std::string(line), number);
    }
  }
  out.findings.push_back({Severity::Note, 0, Note(guess)});
  out.complete = true;
  return out;
}

}  // namespace rodida

#include "check/program_check.h"

#include <algorithm>
#include <cstdint>

#include "check/block_findings.h"
#include "check/finding_list.h"
#include "core/number_text.h"

namespace rodida {

namespace {

int32_t LineFeedsIn(std::string_view line) {
  return static_cast<int32_t>(std::count(line.begin(), line.end(), '\n'));
}

// Line ends that a text editor sees and the reader does not: a line feed ends a line only
// after a carriage return. Each finding says what to do; the words after an LF are told by it,
// not one by one.
void LineEndFindings(const LoadedProgram& program, const ProgramText& lines, FindingList& out) {
  if (program.readerLineCount == 1 && program.editorLineCount > 1) {
    out.Warn(0,
             "the line ends are LF only, but only CR or CR LF ends a line here: the file's " +
                 std::to_string(program.editorLineCount) +
                 " editor lines are read as 1 program line" +
                 (lines.empty() ? ", all of it a comment from its first \";\"" : "") +
                 "; convert the line ends to CR LF",
             Origin::kOtherControl);
    return;
  }
  if (program.linesWithLineFeeds == 0) return;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const int32_t feeds = LineFeedsIn(line);
    // A line that starts with its LF is told as a line that is not executed.
    if (feeds == 0 || line[std::min(line.find_first_not_of(' '), line.size() - 1)] == '\n') {
      continue;
    }
    const int32_t first = program.editorLines[i];
    out.Repeated({CauseKind::kLineFeed}, first, [&] {
      return "LF without CR: editor lines " + std::to_string(first) + " to " +
             std::to_string(first + feeds) +
             " are read as one program line; end each line with CR LF";
    });
  }
}

void TextFindings(const LoadedProgram& program, FindingList& out) {
  if (program.nulBytes > 0) {
    out.Warn(program.firstNulLine,
             "the file holds " + std::to_string(program.nulBytes) +
                 (program.nulBytes == 1 ? " NUL byte" : " NUL bytes") +
                 " (the first on this line): a part program is text; a NUL is read as a "
                 "character of no word");
  }
  if (program.textAfterEnd) {
    out.Warn(program.endOfTextLine,
             "byte 26 (Ctrl-Z) ends the program text here: what follows it is never read");
  }
}

// Whether the cutter radius field holds what it is read as: leading blanks, an optional sign
// and digits only, within the 32-bit range.
bool IsWholeNumber(const std::string& text) {
  size_t i = std::min(text.find_first_not_of(' '), text.size());
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == text.size()) return false;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{1} << 32);
  }
  return value <= (negative ? 2147483648LL : 2147483647LL);
}

void RadiusTextFindings(const std::string& text, FindingList& out) {
  if (IsWholeNumber(text)) return;
  out.Warn(0, "the cutter radius \"" + text + "\" is not a whole number: it is read as " +
                  std::to_string(ParseWholeNumber(text)));
}

}  // namespace

std::vector<Finding> CheckProgram(const LoadedProgram& program, const std::string& cutterRadiusText,
                                  CompensationSide side) {
  if (!program.complete()) return CheckProgram(program, cutterRadiusText, side, RunLeftovers{});
  return CheckProgram(program, cutterRadiusText, side,
                      WalkProgram(program, program.lines, cutterRadiusText, side));
}

std::vector<Finding> CheckProgram(LoadedProgram&& program, const std::string& cutterRadiusText,
                                  CompensationSide side) {
  if (!program.complete()) return CheckProgram(program, cutterRadiusText, side, RunLeftovers{});
  ProgramText lines = std::move(program.lines);
  return CheckProgram(program, cutterRadiusText, side,
                      WalkProgram(program, std::move(lines), cutterRadiusText, side));
}

std::vector<Finding> CheckProgram(const LoadedProgram& program, const std::string& cutterRadiusText,
                                  CompensationSide side, RunLeftovers leftovers) {
  FindingList out;
  // A program that could not be loaded is not run: the check reads what was read of it.
  if (!program.complete()) {
    out.Error(0, LoadFailureText(program));
    if (program.lines.empty()) return out.All();
    leftovers = RunLeftovers{program.lines, {}, {}};
  }
  RadiusTextFindings(cutterRadiusText, out);
  TextFindings(program, out);
  LineEndFindings(program, leftovers.lines, out);
  const std::vector<Finding> runFindings = std::move(leftovers.findings);
  BlockFindings(program, cutterRadiusText, side, std::move(leftovers.lines),
                std::move(leftovers.words), out);
  return MergeFindings(out.Take(), runFindings);
}

}  // namespace rodida

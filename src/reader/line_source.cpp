#include "reader/line_source.h"

#include "reader/line_words.h"

namespace rodida {

namespace {

const char* CompensationCommand(CompensationSide side) {
  switch (side) {
    case CompensationSide::kLeft:
      return "G41";
    case CompensationSide::kRight:
      return "G42";
    default:
      return "G40";
  }
}

}  // namespace

void CopyWithoutBlanks(std::string_view line, std::string& into) {
  into.resize(line.size());  // reuses the room `into` already has
  char* out = into.data();
  for (char c : line) {
    *out = c;
    out += c != ' ';
  }
  into.resize(static_cast<size_t>(out - into.data()));
}

bool NextLine(Context& ctx) {
  Machine& m = ctx.m;
  if (m.NextLineIndex < 0 || static_cast<size_t>(m.NextLineIndex) >= m.ProgramLines.size()) {
    m.CurrentLine = "END";
    return false;
  }
  const std::string_view line = m.ProgramLines[static_cast<size_t>(m.NextLineIndex)];
  // A line whose words the run keeps was read as its own text before: no placeholder.
  const bool known = ctx.lineWords.Knows(m.NextLineIndex);
  ++m.NextLineIndex;
  if (!known && line.find("G4?") != std::string_view::npos) {
    m.CurrentLine = CompensationCommand(ctx.host.CompensationChoice());
    return false;
  }
  CopyWithoutBlanks(line, m.CurrentLine);
  return true;
}

void ReloadLine(Context& ctx, int k) {
  Machine& m = ctx.m;
  const int32_t index = m.DataLine[static_cast<size_t>(4 - k)];
  if (index < 0 || static_cast<size_t>(index) >= m.ProgramLines.size()) {
    m.CurrentLine.clear();
    return;
  }
  CopyWithoutBlanks(m.ProgramLines[static_cast<size_t>(index)], m.CurrentLine);
}

}  // namespace rodida

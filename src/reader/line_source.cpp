#include "reader/line_source.h"

#include <algorithm>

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
  into.assign(line);  // reuses the room `into` already has
  into.erase(std::remove(into.begin(), into.end(), ' '), into.end());
}

bool NextLine(Context& ctx) {
  Machine& m = ctx.m;
  if (m.NextLineIndex < 0 || static_cast<size_t>(m.NextLineIndex) >= m.ProgramLines.size()) {
    m.CurrentLine = "END";
    return false;
  }
  const std::string_view line = m.ProgramLines[static_cast<size_t>(m.NextLineIndex)];
  ++m.NextLineIndex;
  if (line.find("G4?") != std::string_view::npos) {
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

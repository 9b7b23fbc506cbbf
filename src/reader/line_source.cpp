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

// A "?" is rare in a program: searching for it first takes one quick search of most lines.
bool HoldsPlaceholder(std::string_view line) {
  for (size_t at = line.find('?', 2); at != std::string_view::npos; at = line.find('?', at + 1)) {
    if (line[at - 2] == 'G' && line[at - 1] == '4') return true;
  }
  return false;
}

void CopyWithoutBlanks(std::string_view line, std::string& into) {
  // Copied whole and then closed up in place: taking the room by resize would first fill it.
  into.assign(line);  // reuses the room `into` already has
  char* const start = into.data();
  char* out = start;
  for (const char* in = start; in != start + line.size(); ++in) {
    *out = *in;
    out += *in != ' ';
  }
  into.resize(static_cast<size_t>(out - start));
}

std::string_view PlaceholderCommand(const ReadContext& ctx) {
  return CompensationCommand(ctx.host.CompensationChoice());
}

bool NextLine(ReadContext& ctx) {
  const FetchedText fetched = FetchText(ctx);
  CopyWithoutBlanks(fetched.text, ctx.m.CurrentLine);
  return fetched.ownText;
}

void ReloadLine(ReadContext& ctx, int k) {
  Machine& m = ctx.m;
  const int32_t index = m.DataLine[static_cast<size_t>(4 - k)];
  if (index < 0 || static_cast<size_t>(index) >= m.ProgramLines.size()) {
    m.CurrentLine.clear();
    return;
  }
  CopyWithoutBlanks(m.ProgramLines[static_cast<size_t>(index)], m.CurrentLine);
}

}  // namespace rodida

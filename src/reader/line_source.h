// The line source: hands the decoder one normalised program line at a time.
#pragma once

#include <string>
#include <string_view>

#include "reader/read_context.h"

namespace rodida {

// Copies `line` into `into` without its blanks (character 32); other white space stays.
void CopyWithoutBlanks(std::string_view line, std::string& into);

// Whether the line holds "G4?" anywhere: the placeholder for the compensation command chosen
// in the window.
bool HoldsPlaceholder(std::string_view line);

// The text of line NextLineIndex as it stands, or "END" past the last line; a line holding
// "G4?" gives the compensation command chosen in the window at this moment instead. While
// lines remain NextLineIndex goes on by one.
struct FetchedText {
  std::string_view text;
  // Whether the text is the program line's own (not END, not the placeholder's command,
  // which follows the window).
  bool ownText = false;
  // Whether the run keeps the line's words (LineWordCache::Knows).
  bool known = false;
};
// The compensation command chosen in the window, for a line holding the placeholder.
std::string_view PlaceholderCommand(const ReadContext& ctx);
// Inline, so that the decoder gets the text in registers: a copy of the struct returned
// through memory, loaded wide just after its narrower stores, stalled on every line.
inline FetchedText FetchText(ReadContext& ctx) {
  Machine& m = ctx.m;
  if (m.NextLineIndex < 0 || static_cast<size_t>(m.NextLineIndex) >= m.ProgramLines.size()) {
    return {"END", false};
  }
  const std::string_view line = m.ProgramLines[static_cast<size_t>(m.NextLineIndex)];
  // A line whose words the run keeps was read as its own text before: no placeholder.
  const bool known = ctx.lineWords.Knows(m.NextLineIndex);
  ++m.NextLineIndex;
  if (!known && HoldsPlaceholder(line)) return {PlaceholderCommand(ctx), false};
  return {line, true, known};
}

// Fetches the next line's text (see FetchText) into CurrentLine, without its blanks, and
// returns whether it is the line's own.
bool NextLine(ReadContext& ctx);

// Makes the line of the block in slot Data[4 - k] current again (k = 2: the current block,
// k = 1: the look-ahead), without placeholder handling. A slot without a program line (the
// empty window, the end block) gives the empty text.
void ReloadLine(ReadContext& ctx, int k);

}  // namespace rodida

// What the reader works on in a run: the core's context, the log it writes the program's lines
// to and the words it keeps of them.
#pragma once

#include "core/context.h"
#include "log/sim_log.h"
#include "reader/line_words.h"

namespace rodida {

struct ReadContext : Context {
  ReadContext(Machine& machine, Canvas& surface, Host& window, SimLog& simLog, LineWordCache& words)
      : Context(machine, surface, window), log(simLog), lineWords(words) {}

  SimLog& log;
  // The parsed words of the program's lines, filled by the run's first pass.
  LineWordCache& lineWords;
  // Whether the routines read CurrentLine after ReadBlock, as the program check does. A DRAW
  // run's passes read only the blocks (and reload an arc's line for its other words): it clears
  // this, and the decoder then spares them the copy of every line without its blanks.
  bool readsLineText = true;
};

}  // namespace rodida

// What every simulation routine works on: the machine state, the canvas it draws on, the host
// window and the log. A run makes one Context for its duration; the run's working values ArcI
// and ArcJ live in it, shared by the compensation routines.
#pragma once

#include <cstdint>

#include "core/canvas.h"
#include "core/host.h"
#include "core/machine.h"

namespace rodida {

class SimLog;

// The run's working state of step drawing (motion/step_drawing.h) and of the decoder
// (reader/line_words.h); each layer keeps its own, the run owns both.
struct StepDrawing;
class LineWordCache;

struct Context {
  Context(Machine& machine, Canvas& surface, Host& window, SimLog& simLog, StepDrawing& steps,
          LineWordCache& words)
      : m(machine), canvas(surface), host(window), log(simLog), drawing(steps), lineWords(words) {}

  Machine& m;
  Canvas& canvas;
  Host& host;
  SimLog& log;
  // Whether the routines read CurrentLine after ReadBlock, as the program check does. A DRAW
  // run's passes read only the blocks (and reload an arc's line for its other words): it clears
  // this, and the decoder then spares them the copy of every line without its blanks.
  bool readsLineText = true;
  // Whether the DRAW run draws the contour's two passes. A walk that keeps nothing of what is
  // drawn (the program check's) leaves them out: they only draw, and change nothing the
  // simulation pass reads.
  bool drawsContour = true;
  // The decimal separator of texts shown in the window, read once per run.
  char decimalSeparator = '.';
  // Centre offsets of the arc being prepared, from its start point (internal units).
  float ArcI = 0.0f;
  float ArcJ = 0.0f;
  // What step drawing remembers between steps.
  StepDrawing& drawing;
  // The parsed words of the program's lines, filled by the run's first pass.
  LineWordCache& lineWords;
};

}  // namespace rodida

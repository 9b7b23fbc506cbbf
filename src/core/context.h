// What every simulation routine works on: the machine state, the canvas it draws on, the host
// window and the log. A run makes one Context for its duration; the run's working values ArcI
// and ArcJ live in it, shared by the compensation routines.
#pragma once

#include <cstdint>
#include <string>

#include "core/canvas.h"
#include "core/host.h"
#include "core/line_words.h"
#include "core/machine.h"

namespace rodida {

class SimLog;

// The whole-unit readout divides the pen position by UnitFactor at every step; the range of
// positions that share the last quotient saves that division while the pen stays inside it.
struct WholeUnitRange {
  int32_t factor = 0;  // 0: nothing cached
  int64_t low = 0;
  int64_t high = 0;
  int32_t quotient = 0;
};

// At typical scales a pixel spans many steps; the run of distances that share the last pixel
// saves the multiplication while the pen stays inside it. Scales are told apart by their bits,
// an integer comparison at every step.
struct PixelRange {
  uint32_t scaleBits = 0;
  int64_t low = 1;  // low > high: nothing cached
  int64_t high = 0;
  int64_t pixel = 0;
};

// The last pen width converted to pixels.
struct PenWidthCache {
  bool valid = false;
  int32_t width = 0;
  uint32_t scaleBits = 0;
  int64_t pixels = 0;
};

struct Context {
  Context(Machine& machine, Canvas& surface, Host& window, SimLog& simLog)
      : m(machine), canvas(surface), host(window), log(simLog) {}

  Machine& m;
  Canvas& canvas;
  Host& host;
  SimLog& log;
  // The decimal separator of texts shown in the window, read once per run.
  char decimalSeparator = '.';
  // Centre offsets of the arc being prepared, from its start point (internal units).
  float ArcI = 0.0f;
  float ArcJ = 0.0f;
  WholeUnitRange readoutX;
  WholeUnitRange readoutY;
  PixelRange columns;
  PixelRange rises;
  PenWidthCache penWidth;
  // The readout's text, rewritten in place at every whole unit the pen passes.
  std::string labelText;
  // The parsed words of the program's lines, filled by the run's first pass.
  LineWordCache lineWords;
};

}  // namespace rodida

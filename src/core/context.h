// What every simulation routine works on: the machine state, the canvas it draws on, the host
// window and the log. A run makes one Context for its duration; the run's working values ArcI
// and ArcJ live in it, shared by the compensation routines.
#pragma once

#include "core/canvas.h"
#include "core/host.h"
#include "core/machine.h"

namespace rodida {

class SimLog;

struct Context {
  Machine& m;
  Canvas& canvas;
  Host& host;
  SimLog& log;
  // The decimal separator of texts shown in the window, read once per run.
  char decimalSeparator = '.';
  // Centre offsets of the arc being prepared, from its start point (internal units).
  float ArcI = 0.0f;
  float ArcJ = 0.0f;
};

}  // namespace rodida

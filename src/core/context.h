// What every simulation routine works on: the machine state, the canvas it draws on and the
// host window. A run makes one for its duration. The layers above add what they keep for a run
// of their own (the log, the decoder's words, step drawing's memory, the run's choices) in
// contexts that extend this one, so that each routine takes the context of its own layer.
#pragma once

#include "core/canvas.h"
#include "core/host.h"
#include "core/machine.h"

namespace rodida {

struct Context {
  Context(Machine& machine, Canvas& surface, Host& window)
      : m(machine), canvas(surface), host(window) {}

  Machine& m;
  Canvas& canvas;
  Host& host;
};

}  // namespace rodida

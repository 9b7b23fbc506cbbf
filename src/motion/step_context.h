// What the steppers and step drawing work on in a run: the reader's context and what step
// drawing remembers from one step to the next. The compensation and the passes that drive the
// steppers take it too.
#pragma once

#include "motion/step_drawing.h"
#include "reader/read_context.h"

namespace rodida {

struct StepContext : ReadContext {
  StepContext(Machine& machine, Canvas& surface, Host& window, SimLog& simLog, StepDrawing& steps,
              LineWordCache& words)
      : ReadContext(machine, surface, window, simLog, words), drawing(steps) {}

  // What step drawing remembers between steps.
  StepDrawing& drawing;
};

}  // namespace rodida

// What the steppers and step drawing work on in a run: the reader's context and what step
// drawing remembers from one step to the next. The compensation and the passes that drive the
// steppers take it too.
#pragma once

#include <cstdint>

#include "motion/path_extents.h"
#include "motion/step_drawing.h"
#include "reader/read_context.h"

namespace rodida {

// Steps straight moves and arcs in place of this layer's steppers, on the machine, canvas, host
// and log of the context it was made for. The tests' unit-step reference is one: a whole run
// then takes every step through it, to be compared with the run that takes them here.
class StepperSubstitute {
 public:
  virtual ~StepperSubstitute() = default;
  virtual void MoveLine(int32_t x, int32_t y, int32_t z) = 0;
  virtual void DrawArc(int32_t endZ) = 0;
};

struct StepContext : ReadContext {
  StepContext(Machine& machine, Canvas& surface, Host& window, SimLog& simLog, StepDrawing& steps,
              LineWordCache& words)
      : ReadContext(machine, surface, window, simLog, words), drawing(steps) {}

  // What step drawing remembers between steps.
  StepDrawing& drawing;
  // Where MoveLine and DrawArc hand their moves to, if not to this layer's steppers.
  StepperSubstitute* substitute = nullptr;
  // Where the simulation pass notes its extents; none if nullptr.
  PathExtents* extents = nullptr;
};

}  // namespace rodida

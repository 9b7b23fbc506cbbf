// The raster canvas, but every step is drawn in full: the walk of the unit steps, for tests
// that compare step drawing's shortcuts with it.
#pragma once

#include "raster/raster_canvas.h"

namespace rodida::testing {

class UnitStepCanvas : public RasterCanvas {
 public:
  using RasterCanvas::RasterCanvas;
  bool RepeatedLineToIsNoOp() const override { return false; }
};

}  // namespace rodida::testing

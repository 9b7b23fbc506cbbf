// What step drawing remembers from one step to the next, so that a step that changes nothing
// visible costs only a few comparisons. The run owns one and its StepContext refers to it.
#pragma once

#include <cstdint>
#include <string>

#include "motion/arc_memory.h"

namespace rodida {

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

// The pen positions around the last fully handled step whose steps change nothing visible or
// logged: the same whole-unit readout, the same pixel, Z on the same side of 0, and a pen that
// the last step left as it drew with (so drawing again on that pixel is a repeat the canvas
// ignores). Where nothing is drawn (left of or below the view) the box is that whole side, Z
// anywhere; beyond the picture's right or top edge it is the region out there. A step into
// the box only counts; one that leaves it is handled in full.
struct QuietBox {
  int64_t xLow = 1, xHigh = 0;  // xLow > xHigh: empty
  int64_t yLow = 1, yHigh = 0;
  int32_t zLow = 1, zHigh = 0;
  // Steps in the box are drawn, so each would let the window handle its messages: pumpsLeft
  // of them may pass before the next one is handled in full and pumps.
  bool pumps = false;
  int64_t pumpsLeft = 0;
  // The box reaches out beyond the picture's right or top edge, where its steps leave the pixel
  // of the last line drawn (see CatchUpBeyondThePicture).
  bool beyond = false;
};

// The pen and unit factor of the last position shown.
struct ShownPosition {
  int32_t x = 0, y = 0, z = 0;
  int32_t unitFactor = 1;
};

struct StepDrawing {
  WholeUnitRange readoutX;
  WholeUnitRange readoutY;
  PixelRange columns;
  PixelRange rises;
  PenWidthCache penWidth;
  // The readout's text, rewritten in place at every whole unit the pen passes.
  std::string labelText;
  // Whether the readout follows the pen through every whole unit (Host::ShowsPassingPositions)
  // or is shown once, with the last position where a move ended, when the run ends.
  bool passingReadout = true;
  // The decimal separator of texts shown in the window, read once per run.
  char decimalSeparator = '.';
  ShownPosition shown;
  bool shownPending = false;
  QuietBox quiet;
  // The preview's arcs, for the overlay.
  ArcMemory arcs;
};

}  // namespace rodida

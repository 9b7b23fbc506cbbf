// Step drawing, and the one rule that lets the steppers leave most of it out.
//
// Every unit step of a straight move or an arc moves the pen and then does what the controller
// does with each step: it shows the position when the whole-unit X or Y changed (while
// Simulating), draws a line to the pen's pixel unless that is left of or below the view,
// records the first cutting step, chooses the pen for the next step by the sign of Z and lets
// the window handle its messages (while Simulating). Most steps change nothing of that: a pixel
// spans many steps, and on the raster canvas a line to the pixel where the last one ended, with
// the pen it was drawn with, paints nothing.
//
// The rule: a step may be taken without step drawing, only moved and counted, when it ends in
// the quiet box of the last step that was handled in full. The box holds the pen positions
// whose handling would repeat what that step's did and so change nothing:
//   - the same pixel (where nothing is drawn, left of or below the view, that whole side; beyond
//     the picture's right or top edge by more than half the pen, where a line paints nothing,
//     that whole region),
//   - the same whole-unit readout, where it follows the pen,
//   - Z on the same side of 0 where the step is drawn, so that the same pen is chosen, and a pen
//     that the full step left as it drew with; for a canvas that keeps a relief, below 0 no
//     deeper than the full step's Z, since a deeper step in the same pixel cuts deeper there,
//   - and, while Simulating, no more steps than the host lets pass between two pumps: every
//     step pumps, drawn or not, so that STOP is heard where nothing is drawn too.
// A canvas that is not sure a repeated line paints nothing (one that records every call) gets
// no box where steps are drawn. What a step does besides step drawing belongs to its stepper
// and is never left out: the helical feed's Z steps and their log lines, the arc's start and
// end tests, STOP. A walk that leaves quiet steps out therefore draws, logs, shows and pumps
// what the walk of single steps does, but for lines that repeat the last one and lines beyond
// the picture that paint nothing; the tests compare the two with a unit-step walk of their own.
//
// The shortcuts, and what each takes from the rule:
//   1. The box itself (MakeQuietBox in step_pen.cpp), made after every full step; a step that
//      leaves it, or uses up the pump's allowance, is handled in full (StepInFull).
//   2. The straight move's skip (line_stepper.cpp): the axes move one way only, so the steps
//      before the first that leaves the box are counted from the box's far sides, and taken
//      at once in closed form.
//   3. The octant jump (arc_walk.cpp, octant_jump.cpp): the passes of an octant whose steps stay
//      in the box, make no Z step and do not land on the end point's row or column (so no end
//      test can meet it) are taken at once, in a tight loop or in closed form. Before the start
//      is met nothing is drawn at all, and the probe goes on the same way until it lands on the
//      start point's row or column.
//   4. The catch-up beyond the picture: there the box's steps go from pixel to pixel, which a
//      line out there would not paint; the last of them is drawn when the pen leaves such a box
//      and when a walk ends in one, so that the canvas stands where single steps leave it.
//   5. The arc replay (arc_memory.h): an overlay's arc that starts from exactly the inputs of a
//      preview's arc makes the same canvas calls again without walking; only passes that do
//      not simulate are kept, so those calls are all such a walk does besides its own state.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/host.h"
#include "core/machine.h"
#include "core/numeric.h"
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

// The quiet box of the rule above: the pen positions, per axis, around the last step handled in
// full.
struct QuietBox {
  int64_t xLow = 1, xHigh = 0;  // xLow > xHigh: empty
  int64_t yLow = 1, yHigh = 0;
  int32_t zLow = 1, zHigh = 0;
  // While Simulating each step in the box would let the window handle its messages: pumpsLeft
  // of them may pass before the next one is handled in full and pumps.
  bool pumps = false;
  int64_t pumpsLeft = 0;
  // The box reaches out beyond the picture's right or top edge, where its steps leave the pixel
  // of the last line drawn (shortcut 4).
  bool beyond = false;

  bool Contains(int32_t x, int32_t y, int32_t z) const {
    return x >= xLow && x <= xHigh && y >= yLow && y <= yHigh && z >= zLow && z <= zHigh;
  }

  // Whether the step that ended at (x, y, z) is quiet; it uses up one of the pump's allowance.
  bool TakesStep(int32_t x, int32_t y, int32_t z) {
    if (!Contains(x, y, z)) return false;
    if (!pumps) return true;
    if (pumpsLeft == 0) return false;
    --pumpsLeft;
    return true;
  }

  // At most `most` quiet steps, as many as the pump's allowance leaves; Took uses them up.
  int64_t Allowed(int64_t most) const { return pumps ? std::min(most, pumpsLeft) : most; }
  void Took(int64_t steps) {
    if (pumps) pumpsLeft -= steps;
  }

  // How many steps in one direction (`plus` or minus) a coordinate at `at` can make and stay
  // within [low, high] and the 32-bit range, where it would wrap; 0 if it is outside.
  static int64_t Room(int32_t at, bool plus, int64_t low, int64_t high) {
    if (at < low || at > high) return 0;
    return plus ? std::min<int64_t>(high, INT32_MAX) - at : at - std::max<int64_t>(low, INT32_MIN);
  }
  int64_t RoomX(int32_t at, bool plus) const { return Room(at, plus, xLow, xHigh); }
  int64_t RoomY(int32_t at, bool plus) const { return Room(at, plus, yLow, yHigh); }
  int64_t RoomZ(int32_t at, bool plus) const { return Room(at, plus, zLow, zHigh); }
};

struct StepDrawing {
  WholeUnitRange readoutX;
  WholeUnitRange readoutY;
  PixelRange columns;
  PixelRange rises;
  PenWidthCache penWidth;
  // Where the canvas keeps a relief, the Z of the last step drawn: a box below Z 0 reaches no
  // deeper (the rule above). INT32_MIN, no floor, for every other canvas; a floor left from an
  // earlier step, as a box of a step not drawn may meet, only narrows that box.
  int32_t cutFloor = INT32_MIN;
  // The readout's text, rewritten in place at every whole unit the pen passes.
  std::string labelText;
  // Whether the readout follows the pen through every whole unit (Host::ShowsPassingPositions)
  // or is shown once, with the last position where a move ended, when the run ends.
  bool passingReadout = true;
  // The decimal separator of texts shown in the window, read once per run.
  char decimalSeparator = '.';
  // The last position the readout passed, and whether the host has yet to be told it.
  Host::ToolPosition shown;
  bool shownPending = false;
  // Whether the host takes the positions as numbers (Host::TakesToolPositions) or as the
  // readout's text; asked at the run's first position.
  enum class PositionTaker : uint8_t { kNotAsked, kText, kNumbers };
  PositionTaker positionTaker = PositionTaker::kNotAsked;
  // The preview's arcs, for the overlay.
  ArcMemory arcs;
};

// The pen as both steppers hold it while they walk: its position, the step count and the quiet
// box of the last full step, in locals that stay in registers, so that a quiet step touches no
// memory. A walk starts from the machine with an empty box (StartWalk), gives the pen back for
// every step handled in full and takes the new box (StepInFull), and gives it back when it ends
// (EndWalk); step_pen.h has the three.
struct PenRegisters {
  int32_t x = 0, y = 0, z = 0;
  int64_t stepCount = 0;
  // Steps are counted only in the simulation pass.
  bool simulating = false;
  QuietBox box;

  static PenRegisters Of(const Machine& m) {
    return {m.PenX, m.PenY, m.PenZ, m.StepCount, m.Simulating, QuietBox{}};
  }
  void Store(Machine& m) const {
    m.PenX = x;
    m.PenY = y;
    m.PenZ = z;
    m.StepCount = stepCount;
  }

  // One unit step by (dx, dy, dz), each -1, 0 or 1, counted; whether it is quiet.
  bool Step(int32_t dx, int32_t dy, int32_t dz) {
    x = Add32(x, dx);
    y = Add32(y, dy);
    z = Add32(z, dz);
    if (simulating) ++stepCount;
    return box.TakesStep(x, y, z);
  }
};

}  // namespace rodida

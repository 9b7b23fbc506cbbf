// The DRAW run: one whole simulation of the loaded program.
//
// It starts the log, fits the view, draws the contour preview, then runs the simulation pass:
// the three-block window advances block by block and each current G block goes to the routine
// that executes it (straight moves to the corner compensation in the mode chosen here, arcs to
// the arc compensation, modal commands to their handlers). At the end block, or on STOP, the
// tool returns to X 0, Y 0, Z 10, the contour overlay is drawn and the host is told that the run
// has ended.
#pragma once

#include <cstdint>
#include <string>

#include "run/run_context.h"

namespace rodida {

// Where the run left the tool (after its return move, before the overlay) and the unit steps
// the simulation pass made.
struct RunOutcome {
  int32_t PenX = 0;
  int32_t PenY = 0;
  int32_t PenZ = 0;
  int64_t Steps = 0;
};

// The DRAW button's handler, for the window and the headless runner alike. The host hears
// RunStarted first and RunEnded last, and the log is closed, however the run ends.
RunOutcome LineButtonClick(RunContext& ctx);

// The cutter radius in internal units: the radius text's value (tenths of a program unit) times
// UnitFactor, divided by 10 (truncating).
int32_t CutterRadiusOf(const std::string& radiusText, int32_t unitFactor);

}  // namespace rodida

// What a run needs of the place it runs in: the settings it reads (the cutter radius text, the
// compensation side, the decimal separator), what it shows (the tool position, the arc status,
// that a run has started or ended, the block it executes), the message pump and the wait of the
// STEP pause. The window implements it, and so do the headless runner and the tests.
#pragma once

#include <cstdint>
#include <string>

namespace rodida {

// The side of cutter radius compensation that a "G4?" line stands for. The values are the
// positions of the choices in the window's list: "Links", "keine", "Rechts".
enum class CompensationSide : int { kLeft = 0, kOff = 1, kRight = 2 };

class Host {
 public:
  virtual ~Host() = default;

  // The cutter radius (tenths of a program unit), as typed.
  virtual std::string CutterRadiusText() = 0;
  // The side chosen for "G4?" lines.
  virtual CompensationSide CompensationChoice() = 0;
  // The decimal separator of the user's locale.
  virtual char DecimalSeparator() = 0;

  // The tool position readout; shown at once.
  virtual void ShowPosition(const std::string& text) = 0;
  // Where the tool is, as the readout tells it: the pen in internal units (Z in whole units),
  // the unit factor in force and the run's decimal separator.
  struct ToolPosition {
    int32_t x = 0, y = 0, z = 0;
    int32_t unitFactor = 1;
    char decimalSeparator = '.';
  };
  // A host that shows the readout at its own rate says yes: a run passes positions far more
  // often than a screen shows one, and it formats only those it shows (PositionText in
  // motion/step_pen.h). It is then told every position by ShowToolPosition, none by
  // ShowPosition. Asked at a run's first position.
  virtual bool TakesToolPositions() { return false; }
  virtual void ShowToolPosition(const ToolPosition& at) { static_cast<void>(at); }
  // Whether the readout is shown as the pen passes each whole unit, as a window shows it. A
  // host that keeps only the position where the run ends says no: it is then told, when the run
  // ends, the position where its last move ended, and the steps need not stop at every whole
  // unit.
  virtual bool ShowsPassingPositions() { return true; }
  // The arc status: emptied when a run starts, "A-" or "E-" appended for every arc whose start
  // or end point the walk missed.
  virtual void ClearArcStatus() = 0;
  virtual void AppendArcStatus(const std::string& mark) = 0;

  // A DRAW run begins (DRAW is no longer available, File becomes NextPos) and ends, however it
  // ends. Every RunStarted is followed by one RunEnded.
  virtual void RunStarted() = 0;
  virtual void RunEnded() = 0;

  // The simulation pass executes the block decoded from program line `programLine` (an index
  // into the program's lines, -1 for a block of no line); called once per executed block, so
  // it must be cheap. The return to the start after the last block is told as -1. Hosts that
  // show the program follow it; the others leave it.
  virtual void BlockExecuted(int32_t programLine) { static_cast<void>(programLine); }

  // A piece of the programmed contour, in internal units (Z in whole units): from one point to
  // the next, straight or, for an arc, around a centre.
  struct ContourMove {
    int32_t fromX, fromY, fromZ;
    int32_t toX, toY, toZ;
    bool arc, clockwise;
    int32_t centerX, centerY;
  };
  // The contour preview has drawn one of the program's moves (the view is fitted by then);
  // called once per move, in the program's order. Hosts that show the path from the side
  // follow it; the others leave it.
  virtual void ContourMoved(const ContourMove& move) { static_cast<void>(move); }

  // Lets the window handle its pending messages once; button handlers run inside.
  virtual void ProcessMessages() = 0;
  // How many drawn steps may pass between two calls of ProcessMessages: a host whose pump does
  // real work only every so many calls says so, and step drawing then calls it that much less
  // often. 1: after every drawn step; 0: the pump does nothing, and steps need not count for it.
  virtual int64_t PumpInterval() { return 1; }
  // Blocks until a message arrives (or returns at once when the host never has one).
  virtual void WaitForMessages() = 0;
};

}  // namespace rodida

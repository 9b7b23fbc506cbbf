/*
 * Gives the machine its start values: FormCreate empties the program, while ResetMachine keeps the
 * text and rewinds to its first line.
 */
#include "core/machine.h"

namespace rodida {

void FormCreate(Machine& m) {
  m.Scale = 1.0f;
  m.UnitFactor = kNoUnitFactor;
  m.NextLineIndex = 0;
  m.ProgramLines.clear();
  m.StopRequested = false;
  m.RunMode = false;
  m.NextPosRequested = false;
}

void ResetMachine(Machine& m, Canvas& canvas) {
  TBlock empty;
  // 0x8000 reads as letter 128, so KindOf gives kNone for all three slots.
  empty.Code = kConsumed;
  m.Data[1] = m.Data[2] = m.Data[3] = empty;
  m.DataLine = {-1, -1, -1, -1};
  canvas.MoveTo(0, canvas.Height());
  m.CompSide = 0;
  m.NextLineIndex = 0;
  m.CurrentLine.clear();
  m.RelativeMode = 0;
  m.PenX = 0;
  m.PenY = 0;
  m.PenZ = 10;
  m.Simulating = true;
}

}  // namespace rodida

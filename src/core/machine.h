// The state of the simulated machine, of the program being read and of the run.
//
// One Machine lives as long as the program; every routine reads and writes its fields directly.
// Coordinates are 32-bit step counts (Z in the program's own units); 32-bit values wrap, so
// arithmetic on them goes through the helpers of numeric.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/dialect.h"
#include "core/program_text.h"

namespace rodida {

// One decoded block. Code: high byte the letter's character code, low byte the number after it
// (8 bits); bit 15 set once the block has been consumed.
struct TBlock {
  uint16_t Code = 0;
  float Angle = 0.0f;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Z = 0;
};

constexpr uint16_t kConsumed = 0x8000;

// The Code of a block of `letter` with `number`, not consumed: CodeOf('G', 1) is 0x4701.
constexpr uint16_t CodeOf(char letter, int number) {
  return static_cast<uint16_t>((static_cast<unsigned char>(letter) << 8) | (number & 0xFF));
}

inline int Letter(const TBlock& b) {
  return b.Code >> 8;
}
inline int Number(const TBlock& b) {
  return b.Code & 0xFF;
}
inline bool IsConsumed(const TBlock& b) {
  return (b.Code & kConsumed) != 0;
}
inline void Consume(TBlock& b) {
  b.Code |= kConsumed;
}
// The dialect's word a block is, and its kind, by its letter and number: a consumed block is
// none.
inline const DialectWord& WordOf(const TBlock& b) {
  return WordOf(Letter(b), Number(b));
}
inline WordKind KindOf(const TBlock& b) {
  return KindOf(Letter(b), Number(b));
}
// An arc block (G2, G3) that has not been consumed.
inline bool IsArc(const TBlock& b) {
  return KindOf(b) == WordKind::kArc;
}

// Step flags, one bit per axis direction.
enum StepFlag : uint8_t {
  kXPlus = 1,
  kXMinus = 2,
  kYPlus = 4,
  kYMinus = 8,
  kZPlus = 16,
  kZMinus = 32
};

// The Y flag of the first quadrant walk for ArcDir 0 and 1.
constexpr std::array<uint8_t, 2> ArcYFlags = {4, 8};

struct Machine {
  // Program and file.
  std::string FileName;
  ProgramText ProgramLines;
  int32_t NextLineIndex = 0;
  std::string CurrentLine;

  // The window Data[1] (previous), Data[2] (current), Data[3] (next); slot 0 is unused so that
  // indices read as in the controller's documentation. DataLine holds each slot's line of
  // origin (the program line index it was decoded from, -1 for none), moved with the slot.
  std::array<TBlock, 4> Data{};
  std::array<int32_t, 4> DataLine{-1, -1, -1, -1};

  // Modal state.
  int32_t UnitFactor = kNoUnitFactor;
  uint8_t RelativeMode = 0;
  int32_t CompSide = 0;
  int32_t CutterRadius = 0;

  // Pen: the simulated tool centre.
  int32_t PenX = 0, PenY = 0, PenZ = 0;
  bool FirstCutSeen = false;
  int32_t FirstCutX = 0, FirstCutY = 0, FirstCutZ = 0;

  // Drawing.
  float Scale = 1.0f;
  int32_t OffsetX = 0, OffsetY = 0;
  Color CutPenColor = 0;
  int32_t CutPenWidth = 0;
  int32_t LastShownX = 0, LastShownY = 0;

  // Straight-move stepping. MaxDelta is a full 32-bit count, so that every move reaches its
  // target whatever its length. An arc steps Z as a move steps an axis (its helical feed):
  // DeltaZ, DirFlagZ and AccZ are Z's, over the arc's planned steps in MaxDelta.
  int32_t DeltaX = 0, DeltaY = 0, DeltaZ = 0;
  uint8_t DirFlagX = 0, DirFlagY = 0, DirFlagZ = 0;
  bool MajorIsX = false, MajorIsY = false, MajorIsZ = false;
  int32_t MaxDelta = 0;
  int32_t StepsLeft = 0;
  int32_t AccX = 0, AccY = 0, AccZ = 0;
  uint8_t StepFlags = 0;

  // Arcs.
  int32_t ArcDir = 0;
  int32_t ArcRadius = 0;
  int32_t OffsetRadius = 0;
  int32_t CenterX = 0, CenterY = 0;
  int32_t ArcStartX = 0, ArcStartY = 0;
  int32_t TargetX = 0, TargetY = 0;
  // The arc walk's own state: the probe, the point that walks the circle (it starts at the
  // centre plus ArcRadius in X); the ideal point of Bresenham's circle, as its distances from
  // the centre along X and along Y; the decision variable.
  int32_t ProbeX = 0, ProbeY = 0;
  int32_t IdealX = 0, IdealY = 0;
  int32_t ArcDecision = 0;
  bool ArcStartFound = false, ArcStopFound = false;
  float AngleA = 0.0f, AngleB = 0.0f;
  float HalfTan = 0.0f;
  float SinA = 0.0f, CosA = 0.0f;

  // Run control.
  bool Simulating = false;
  bool RunMode = false;
  bool NextPosRequested = false;
  bool StopRequested = false;
  bool NoPause = false;

  // Unit steps the simulation pass has made (for the run summary).
  int64_t StepCount = 0;
};

// The program's start values and the window's creation settings.
void FormCreate(Machine& m);

// Puts the machine into its starting position before a pass over the program: an empty,
// consumed window at the origin, the canvas pen at the bottom-left corner, compensation off,
// absolute coordinates, the tool at 0, 0, 10, Simulating on. Leaves units, radius, mapping,
// pens, run flags and the readout memory as they are.
void ResetMachine(Machine& m, Canvas& canvas);

}  // namespace rodida

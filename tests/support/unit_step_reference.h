// The unit-step reference: straight moves and arcs as the stepper-motor controller makes them,
// one unit step after the other, each through the plain step drawing, with no box, jump or skip
// anywhere. It is written from the rules of the moves alone and shares no code with the
// steppers and step drawing of src/motion (only the machine, the canvas, the host, the log's
// line formats and the numeric helpers), so that a fault in a shortcut there is not in it too.
// Every batched walk is held against it: set as a context's StepperSubstitute, it takes all the
// moves and arcs of a run.
//
// Where this program departs from the controller it follows the program: a move's step count
// is a full 32-bit count; a move longer than kMaxSteppedMove goes to its target at once, drawn
// as one step; an arc whose radius exceeds kMaxWalkedRadius is not walked; StepCount counts
// the steps of the simulation pass; a host that does not follow the readout through every
// whole unit is shown only the positions where moves end.
#pragma once

#include <cstdint>
#include <string>

#include "core/canvas.h"
#include "core/host.h"
#include "core/machine.h"
#include "log/sim_log.h"
#include "motion/step_context.h"

namespace rodida::testing {

class UnitStepReference : public StepperSubstitute {
 public:
  UnitStepReference(Machine& m, Canvas& canvas, Host& host, SimLog& log);
  explicit UnitStepReference(StepContext& ctx)
      : UnitStepReference(ctx.m, ctx.canvas, ctx.host, ctx.log) {}

  // The straight move from the pen to (x, y, z): its log lines, steps, readout and pause.
  void MoveLine(int32_t x, int32_t y, int32_t z) override;
  // The arc the machine is set up for (centre, radius, direction, start, target, MaxDelta),
  // with Z fed towards endZ.
  void DrawArc(int32_t endZ) override;
  // One unit step of the pen by the step flags, and all that step drawing does with it.
  void StepPen(uint8_t flags);

  // Where the simulation pass notes the start of every move and every step it makes; none if
  // nullptr.
  PathExtents* extents = nullptr;

 private:
  void NotePen();
  // Step drawing once the pen has arrived from Z fromZ: readout, drawable test, first cut, line
  // (with the Z it cuts to, for a canvas that keeps a relief), next pen, messages.
  void Arrive(int32_t fromZ);
  int64_t Pixels(int32_t units) const;
  void SetPen(Color color, int32_t width);
  std::string PositionText() const;
  void ShowPosition();
  void EndOfMovePause();

  void FindMajorAxis();
  bool AxisDue(bool isMajor, int32_t& acc, int32_t delta);

  void WalkQuadrantV(uint8_t xFlag, uint8_t yFlag);
  void WalkQuadrantU(uint8_t xFlag, uint8_t yFlag);
  void NextDecisionV();
  void NextDecisionU();
  bool ArcStep(uint8_t flags);
  bool ProbeMeets(int32_t x, int32_t y) const;

  Machine& m_;
  Canvas& canvas_;
  Host& host_;
  SimLog& log_;
  const bool readoutFollowsPen_;
  const char decimalSeparator_;
  // DrawArc's own, shared with ArcStep.
  int32_t stepCountdown_ = 0;
  int32_t matchTolerance_ = 0;
};

// The stepping state (pen, first cut, readout memory, straight-move and arc registers, run
// flags) where two machines differ, one "name: a against b" each; empty where they agree.
std::string StateDifference(const Machine& a, const Machine& b);

}  // namespace rodida::testing

#include "run/draw_run.h"

#include "compensation/arc_compensation.h"
#include "compensation/corner_compensation.h"
#include "core/number_text.h"
#include "core/numeric.h"
#include "log/sim_log.h"
#include "motion/line_stepper.h"
#include "motion/step_pen.h"
#include "passes/contour.h"
#include "passes/view_fit.h"
#include "reader/block_decoder.h"

namespace rodida {

namespace {

constexpr uint16_t kFirstCommandCode = CodeOf('G', 40);

// Tells the host that the run has ended and closes the log, whatever ends the run.
class RunEnd {
 public:
  explicit RunEnd(Context& ctx) : ctx_(ctx) {}
  RunEnd(const RunEnd&) = delete;
  RunEnd& operator=(const RunEnd&) = delete;
  ~RunEnd() {
    ctx_.host.RunEnded();
    ctx_.m.StopRequested = false;
    ctx_.log.Close();
  }

 private:
  Context& ctx_;
};

void StartRun(Context& ctx) {
  Machine& m = ctx.m;
  ctx.log.Create(m.FileName);
  m.StopRequested = false;
  m.NoPause = false;
  m.FirstCutSeen = false;
  m.StepCount = 0;
  ctx.host.ClearArcStatus();
  ctx.host.RunStarted();
}

void Preview(Context& ctx) {
  ClearView(ctx);
  FitView(ctx);
  DrawContour(ctx, kContourPreview);
}

void PrepareSimulation(Context& ctx) {
  Machine& m = ctx.m;
  ResetMachine(m, ctx.canvas);
  m.CutterRadius = CutterRadiusOf(ctx.host.CutterRadiusText(), m.UnitFactor);
  m.CutPenWidth = Wrap32(Round(1.0L / m.Scale));
  if (m.CutPenWidth < 1) m.CutPenWidth = 1;
  SetPen(ctx, kBlue, m.CutPenWidth);
  m.CutPenColor = kRed;
  m.CutPenWidth = Mul32(2, m.CutterRadius);
  ReadBlock(ctx);
  ReadBlock(ctx);
}

// The corner mode of a straight move, and its log line, by the rows of the driver's table.
void StraightMove(Context& ctx) {
  Machine& m = ctx.m;
  const TBlock& previous = m.Data[1];
  const TBlock& current = m.Data[2];
  const TBlock& next = m.Data[3];
  if (m.CompSide == 0) {
    CompensateCorner(ctx, current.Angle == 0.0f ? 3 : 2);
  } else if (Number(previous) >= 40) {
    ctx.log.Text("Point after Command");
  } else if (next.Code >= kFirstCommandCode) {
    ctx.log.Text("Point befor Command");
    CompensateCorner(ctx, 3);
  } else if ((next.Code & 0xFFFE) == CodeOf('G', 2)) {
    ctx.log.Text("Point befor Circle");
    CompensateCorner(ctx, previous.Z == current.Z ? 5 : 3);
    Consume(m.Data[1]);
    Consume(m.Data[2]);
  } else if (current.Angle != 0.0f && Letter(next) == 'G' &&
             (previous.Angle != current.Angle || previous.Z == current.Z)) {
    CompensateCorner(ctx, 2);
  } else {
    CompensateCorner(ctx, 3);
  }
}

void Dispatch(Context& ctx, int number) {
  switch (number) {
    case 1:
      StraightMove(ctx);
      break;
    case 2:
      CompensateArc(ctx, 1);
      break;
    case 3:
      CompensateArc(ctx, 0);
      break;
    case 40:
      SetCompensation(ctx, 0);
      break;
    case 41:
      SetCompensation(ctx, -1);
      break;
    case 42:
      SetCompensation(ctx, 1);
      break;
    case 70:
    case 71:
      SetUnits(ctx, number);
      break;
    case 90:
    case 91:
      SetCoordMode(ctx, number);
      break;
    default:
      break;
  }
}

void ExecuteBlock(Context& ctx) {
  Machine& m = ctx.m;
  ctx.log.Block("Data[1] ", m.Data[1]);
  ctx.log.Block("Data[2] ", m.Data[2]);
  ctx.log.Block("Data[3] ", m.Data[3]);
  ctx.host.BlockExecuted(m.DataLine[2]);
  if (m.CompSide != 0 && Letter(m.Data[1]) == 'G') {
    ctx.log.Text("repeat feature");
    CompensateCorner(ctx, 1);
  }
  Dispatch(ctx, Number(m.Data[2]));
}

void SimulationPass(Context& ctx) {
  Machine& m = ctx.m;
  while (Letter(m.Data[2]) != 'E') {
    if (Letter(m.Data[2]) == 'G') ExecuteBlock(ctx);
    if (m.StopRequested) return;
    ReadBlock(ctx);
  }
}

}  // namespace

int32_t CutterRadiusOf(const std::string& radiusText, int32_t unitFactor) {
  return Mul32(ParseWholeNumber(radiusText), unitFactor) / 10;
}

RunOutcome LineButtonClick(Context& ctx) {
  Machine& m = ctx.m;
  ctx.decimalSeparator = ctx.host.DecimalSeparator();
  ctx.log.SetDecimalSeparator(ctx.decimalSeparator);
  StartRun(ctx);
  RunEnd restoreControls(ctx);
  ctx.lineWords.Reset(m.ProgramLines.size());
  Preview(ctx);
  PrepareSimulation(ctx);
  SimulationPass(ctx);
  m.NoPause = true;
  MoveLine(ctx, 0, 0, 10);
  const RunOutcome outcome{m.PenX, m.PenY, m.PenZ, m.StepCount};
  DrawContour(ctx, kContourOverlay);
  return outcome;
}

}  // namespace rodida

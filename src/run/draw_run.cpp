#include "run/draw_run.h"

#include <exception>

#include "compensation/arc_compensation.h"
#include "compensation/corner_compensation.h"
#include "core/dialect.h"
#include "core/number_text.h"
#include "core/numeric.h"
#include "log/sim_log.h"
#include "motion/line_stepper.h"
#include "motion/step_pen.h"
#include "passes/contour.h"
#include "passes/view_fit.h"
#include "reader/block_decoder.h"
#include "reader/line_words.h"

namespace rodida {

namespace {

// A Code at least this one is a command block: a G block numbered 40 or more, a block of a letter
// above G, or a consumed block.
constexpr uint16_t kFirstCommandCode = CodeOf(kBlockLetter, kFirstCommandNumber);

// Tells the host that the run has ended and closes the log, whatever ends the run. Each step
// is taken even when one before it fails: a run that has run out of memory ends through here
// with little left, and the window's text or the log's last piece may then fail too. What
// fails here goes on to the caller, unless the run is ending by an exception already (that one
// is told; a second leaving a destructor would end the program).
class RunEnd {
 public:
  explicit RunEnd(StepContext& ctx) : ctx_(ctx), exceptionsBefore_(std::uncaught_exceptions()) {}
  RunEnd(const RunEnd&) = delete;
  RunEnd& operator=(const RunEnd&) = delete;
  ~RunEnd() noexcept(false) {
    Step([this] { ShowLastPosition(ctx_); });
    Step([this] { ctx_.host.RunEnded(); });
    ctx_.m.StopRequested = false;
    Step([this] { ctx_.log.Close(); });
    if (failed_ && std::uncaught_exceptions() == exceptionsBefore_) {
      std::rethrow_exception(failed_);
    }
  }

 private:
  template <typename Action>
  void Step(Action action) {
    try {
      action();
    } catch (...) {
      if (!failed_) failed_ = std::current_exception();
    }
  }

  StepContext& ctx_;
  const int exceptionsBefore_;
  std::exception_ptr failed_;
};

void StartRun(StepContext& ctx) {
  Machine& m = ctx.m;
  ctx.log.Create(m.FileName);
  m.StopRequested = false;
  m.NoPause = false;
  m.FirstCutSeen = false;
  m.StepCount = 0;
  ctx.host.ClearArcStatus();
  ctx.host.RunStarted();
}

void Preview(RunContext& ctx) {
  ClearView(ctx);
  FitView(ctx);
  if (ctx.drawsContour && ctx.drawsPreview) DrawContour(ctx, ContourKind::kPreview);
}

void PrepareSimulation(StepContext& ctx) {
  Machine& m = ctx.m;
  ResetMachine(m, ctx.canvas);
  m.CutterRadius = CutterRadiusOf(ctx.host.CutterRadiusText(), m.UnitFactor);
  m.CutPenWidth = ThinPenWidth(m);
  SetPen(ctx, kBlue, m.CutPenWidth);
  m.CutPenColor = kRed;
  m.CutPenWidth = Mul32(2, m.CutterRadius);
  ReadBlock(ctx);
  ReadBlock(ctx);
}

// The corner mode of a straight move, and its log line, by the rows of the driver's table.
void StraightMove(StepContext& ctx) {
  Machine& m = ctx.m;
  const TBlock& previous = m.Data[1];
  const TBlock& current = m.Data[2];
  const TBlock& next = m.Data[3];
  if (m.CompSide == 0) {
    CompensateCorner(ctx, current.Angle == 0.0f ? CornerMode::kZMove : CornerMode::kCorner);
  } else if (Number(previous) >= kFirstCommandNumber) {
    ctx.log.Text("Point after Command");
  } else if (next.Code >= kFirstCommandCode) {
    ctx.log.Text("Point befor Command");
    CompensateCorner(ctx, CornerMode::kZMove);
  } else if (IsArc(next)) {
    ctx.log.Text("Point befor Circle");
    CompensateCorner(ctx, previous.Z == current.Z ? CornerMode::kIntoArc : CornerMode::kZMove);
    Consume(m.Data[1]);
    Consume(m.Data[2]);
  } else if (current.Angle != 0.0f && Letter(next) == kBlockLetter &&
             (previous.Angle != current.Angle || previous.Z == current.Z)) {
    CompensateCorner(ctx, CornerMode::kCorner);
  } else {
    CompensateCorner(ctx, CornerMode::kZMove);
  }
}

// A modal command goes to the handler of the state it sets.
void DispatchCommand(StepContext& ctx, const DialectWord& command) {
  switch (command.state) {
    case ModalState::kCompSide:
      SetCompensation(ctx, static_cast<OffsetSide>(command.value));
      break;
    case ModalState::kUnitFactor:
      SetUnits(ctx, command.number);
      break;
    case ModalState::kRelativeMode:
      SetCoordMode(ctx, command.number);
      break;
    case ModalState::kNone:
      break;
  }
}

// The current G block to the routine that executes it, by its row of the dialect's table; a
// number the table does not know is neither executed nor marked consumed.
void Dispatch(StepContext& ctx, int number) {
  const DialectWord& word = GWordOf(number);
  switch (word.kind) {
    case WordKind::kStraightMove:
      StraightMove(ctx);
      break;
    case WordKind::kArc:
      CompensateArc(ctx, word.clockwise ? ArcTurn::kClockwise : ArcTurn::kCounterClockwise);
      break;
    case WordKind::kCommand:
      DispatchCommand(ctx, word);
      break;
    case WordKind::kNone:
    case WordKind::kEnd:
      break;
  }
}

void ExecuteBlock(StepContext& ctx) {
  Machine& m = ctx.m;
  ctx.log.Block("Data[1] ", m.Data[1]);
  ctx.log.Block("Data[2] ", m.Data[2]);
  ctx.log.Block("Data[3] ", m.Data[3]);
  ctx.host.BlockExecuted(m.DataLine[2]);
  if (m.CompSide != 0 && Letter(m.Data[1]) == kBlockLetter) {
    ctx.log.Text("repeat feature");
    CompensateCorner(ctx, CornerMode::kHeldBack);
  }
  Dispatch(ctx, Number(m.Data[2]));
}

void SimulationPass(StepContext& ctx) {
  Machine& m = ctx.m;
  while (Letter(m.Data[2]) != kEndLetter) {
    if (Letter(m.Data[2]) == kBlockLetter) ExecuteBlock(ctx);
    if (m.StopRequested) return;
    ReadBlock(ctx);
  }
}

}  // namespace

int32_t CutterRadiusOf(const std::string& radiusText, int32_t unitFactor) {
  return Mul32(ParseWholeNumber(radiusText), unitFactor) / 10;
}

RunOutcome LineButtonClick(RunContext& ctx) {
  Machine& m = ctx.m;
  ctx.readsLineText = false;
  ctx.drawing.decimalSeparator = ctx.host.DecimalSeparator();
  ctx.log.SetDecimalSeparator(ctx.drawing.decimalSeparator);
  ctx.drawing.passingReadout = ctx.host.ShowsPassingPositions();
  StartRun(ctx);
  RunEnd restoreControls(ctx);
  ctx.lineWords.Reset(m.ProgramLines.size());
  Preview(ctx);
  PrepareSimulation(ctx);
  SimulationPass(ctx);
  // The return to the start belongs to no program line.
  ctx.host.BlockExecuted(-1);
  m.NoPause = true;
  MoveLine(ctx, 0, 0, 10);
  const RunOutcome outcome{m.PenX, m.PenY, m.PenZ, m.StepCount};
  if (ctx.drawsContour) DrawContour(ctx, ContourKind::kOverlay);
  return outcome;
}

}  // namespace rodida

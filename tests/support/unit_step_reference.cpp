/*
 * Moves the pen one unit at a time along straight lines and circular arcs, and compares the
 * registers of two machines afterwards. A straight move spreads the shorter axes' steps over the
 * longest one. An arc sends a probe round the circle from its +X point, and the pen copies the
 * probe's steps from the arc's start until its target is met; a straight move closes any gap left.
 * Both kinds of move pass each step through StepPen to Arrive, which draws with the pen chosen
 * earlier and then chooses the next. They share the machine's registers, so an arc's closing line
 * overwrites the deltas and accumulators the arc used.
 */
#include "support/unit_step_reference.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/numeric.h"
#include "motion/arc_stepper.h"
#include "motion/line_stepper.h"

namespace rodida::testing {

namespace {

// The step of a coordinate by the step flags: `plus` adds one, `minus` takes one away.
int32_t Stepped(int32_t value, uint8_t flags, uint8_t plus, uint8_t minus) {
  if ((flags & plus) != 0) value = Add32(value, 1);
  if ((flags & minus) != 0) value = Sub32(value, 1);
  return value;
}

// The distance of a move on one axis and the flag of its direction (the minus flag for none).
void AxisDistance(int32_t pen, int32_t target, uint8_t plusFlag, uint8_t minusFlag, int32_t& delta,
                  uint8_t& flag) {
  // Pen 10 and target 4 give 6 with the minus flag; pen 4 and target 10 give -6 first, then 6 with
  // the plus flag.
  delta = Sub32(pen, target);
  flag = minusFlag;
  if (delta < 0) {
    flag = plusFlag;
    delta = Sub32(target, pen);
  }
}

int64_t Magnitude(int64_t v) {
  return v < 0 ? -v : v;
}

}  // namespace

// The host is asked about its readout and separator once, here; a later change in its answers has
// no effect.
UnitStepReference::UnitStepReference(Machine& m, Canvas& canvas, Host& host, SimLog& log)
    : m_(m),
      canvas_(canvas),
      host_(host),
      log_(log),
      readoutFollowsPen_(host.ShowsPassingPositions()),
      decimalSeparator_(host.DecimalSeparator()) {}

// Straight moves.

void UnitStepReference::NotePen() {
  if (m_.Simulating && extents != nullptr) extents->Add(m_.PenX, m_.PenY, m_.PenZ);
}

// StepsLeft ends at -1 after a completed move. A stop leaves the steps not made: 3 if a move of 5
// is stopped after 2.
void UnitStepReference::MoveLine(int32_t x, int32_t y, int32_t z) {
  NotePen();
  if (m_.Simulating)
    log_.Position("LineTo:", Sub32(x, m_.PenX), Sub32(y, m_.PenY), Sub32(z, m_.PenZ));
  AxisDistance(m_.PenX, x, kXPlus, kXMinus, m_.DeltaX, m_.DirFlagX);
  AxisDistance(m_.PenY, y, kYPlus, kYMinus, m_.DeltaY, m_.DirFlagY);
  AxisDistance(m_.PenZ, z, kZPlus, kZMinus, m_.DeltaZ, m_.DirFlagZ);
  FindMajorAxis();
  m_.StepsLeft = m_.MaxDelta;
  // Starting at half the longest distance centres the minor steps. With DeltaX 5 and DeltaY 2,
  // AccY starts at 2 and runs 4, 6 (due, back to 1), 3, 5 (due, back to 0), 2: Y steps with the
  // second and fourth X steps.
  m_.AccX = m_.AccY = m_.AccZ = m_.MaxDelta >> 1;
  // With a stop already requested, even a long move takes the stepping branch, which leaves at
  // once, so the pen does not jump.
  if ((m_.MaxDelta > kMaxSteppedMove || m_.MaxDelta < 0) && !m_.StopRequested) {
    // Too long to step (a negative count is a distance beyond the 32-bit range): at once.
    const int32_t fromZ = m_.PenZ;
    m_.PenX = x;
    m_.PenY = y;
    m_.PenZ = z;
    // The cast counts a negative distance as its unsigned value: -294967296 adds 4000000000 steps.
    if (m_.Simulating) m_.StepCount += static_cast<uint32_t>(m_.MaxDelta);
    Arrive(fromZ);
    m_.StepsLeft = -1;
  } else {
    for (;;) {
      if (m_.StopRequested) break;
      m_.StepsLeft = Sub32(m_.StepsLeft, 1);
      if (m_.StepsLeft < 0) break;
      m_.StepFlags = 0;
      if (AxisDue(m_.MajorIsX, m_.AccX, m_.DeltaX)) m_.StepFlags |= m_.DirFlagX;
      if (AxisDue(m_.MajorIsY, m_.AccY, m_.DeltaY)) m_.StepFlags |= m_.DirFlagY;
      if (AxisDue(m_.MajorIsZ, m_.AccZ, m_.DeltaZ)) m_.StepFlags |= m_.DirFlagZ;
      StepPen(m_.StepFlags);
    }
  }
  if (!m_.Simulating) return;
  ShowPosition();
  log_.Position("PenPos:", m_.PenX, m_.PenY, m_.PenZ);
  if (!m_.NoPause) EndOfMovePause();
}

// Sets exactly one flag. X wins its ties, and Z wins a tie with Y: deltas 5, 5, 5 choose X, and 3,
// 5, 5 choose Z.
void UnitStepReference::FindMajorAxis() {
  m_.MajorIsX = m_.MajorIsY = m_.MajorIsZ = false;
  if (m_.DeltaY > m_.DeltaX) {
    (m_.DeltaY > m_.DeltaZ ? m_.MajorIsY : m_.MajorIsZ) = true;
  } else {
    (m_.DeltaZ > m_.DeltaX ? m_.MajorIsZ : m_.MajorIsX) = true;
  }
  m_.MaxDelta = m_.MajorIsX ? m_.DeltaX : (m_.MajorIsY ? m_.DeltaY : m_.DeltaZ);
}

// Relies on delta being no larger than MaxDelta, so that one subtraction is enough and the
// remainder carries over to later steps.
bool UnitStepReference::AxisDue(bool isMajor, int32_t& acc, int32_t delta) {
  if (isMajor) return true;
  acc = Add32(acc, delta);
  if (Sub32(acc, m_.MaxDelta) < 0) return false;
  acc = Sub32(acc, m_.MaxDelta);
  return true;
}

void UnitStepReference::EndOfMovePause() {
  for (;;) {
    if (m_.StopRequested) return;
    // Messages are handled before the flags are read, so a request made during this call ends the
    // pause without a wait. This also runs once in run mode.
    host_.ProcessMessages();
    if (m_.RunMode || m_.NextPosRequested) {
      m_.NextPosRequested = false;
      return;
    }
    // The log is written out before waiting, so it is up to date while the move is held.
    log_.Flush();
    host_.WaitForMessages();
  }
}

// Step drawing.

void UnitStepReference::StepPen(uint8_t flags) {
  const int32_t fromZ = m_.PenZ;
  m_.PenX = Stepped(m_.PenX, flags, kXPlus, kXMinus);
  m_.PenY = Stepped(m_.PenY, flags, kYPlus, kYMinus);
  m_.PenZ = Stepped(m_.PenZ, flags, kZPlus, kZMinus);
  if (m_.Simulating) ++m_.StepCount;
  Arrive(fromZ);
}

void UnitStepReference::Arrive(int32_t fromZ) {
  NotePen();
  if (m_.Simulating && readoutFollowsPen_) {
    const int32_t wx = Div32(m_.PenX, m_.UnitFactor);
    const int32_t wy = Div32(m_.PenY, m_.UnitFactor);
    // Only a change of the whole unit in X or Y shows a passing position; a pure Z step does not.
    // The readout at the end of a move leaves these two memories alone.
    if (wx != m_.LastShownX || wy != m_.LastShownY) {
      host_.ShowPosition(PositionText());
      m_.LastShownX = wx;
      m_.LastShownY = wy;
    }
  }
  const int64_t px = Pixels(Sub32(m_.PenX, m_.OffsetX));
  const int64_t py = Pixels(Sub32(m_.PenY, m_.OffsetY));
  // A point left of or below the picture draws nothing and also skips the choice of the next pen.
  // Points past the right or top edge still go to the canvas.
  if (px < 0 || py < 0) {
    if (m_.Simulating) host_.ProcessMessages();
    return;
  }
  // The colour tested is the one chosen by an earlier step. When a blue pen first goes below 0,
  // that step is still drawn blue, and the first cut is noted at the next drawable step if
  // CutPenColor is red.
  if (canvas_.PenColor() == kRed && !m_.FirstCutSeen) {
    m_.FirstCutSeen = true;
    m_.FirstCutX = m_.PenX;
    m_.FirstCutY = m_.PenY;
    m_.FirstCutZ = m_.PenZ;
  }
  // The step's line cuts to the lower of the Z it left and the Z it reached.
  if (canvas_.KeepsRelief()) canvas_.SetStrokeZ(std::min(fromZ, m_.PenZ));
  canvas_.LineTo(px, canvas_.Height() - py);
  // At Z 0 neither line applies, and the pen stays as it was.
  if (m_.PenZ > 0) SetPen(kBlue, 1);
  if (m_.PenZ < 0) SetPen(m_.CutPenColor, m_.CutPenWidth);
  if (m_.Simulating) host_.ProcessMessages();
}

int64_t UnitStepReference::Pixels(int32_t units) const {
  return Round(static_cast<Ext>(units) * m_.Scale);
}

// The width is in machine units and is scaled to pixels: 200 at Scale 0.05 gives 10. A width of -1
// keeps the present one.
void UnitStepReference::SetPen(Color color, int32_t width) {
  canvas_.SetPenColor(color);
  if (width != -1) canvas_.SetPenWidth(Pixels(width));
}

// X and Y are divided by UnitFactor, Z is not. With UnitFactor 40 and a comma as separator, the
// pen at (50, 80, -3) gives "1,25 : 2,00 : -3".
std::string UnitStepReference::PositionText() const {
  char text[128];
  std::snprintf(text, sizeof text, "%.2Lf : %.2Lf : %d", static_cast<Ext>(m_.PenX) / m_.UnitFactor,
                static_cast<Ext>(m_.PenY) / m_.UnitFactor, m_.PenZ);
  std::string shown = text;
  for (char& c : shown) {
    if (c == '.') c = decimalSeparator_;
  }
  return shown;
}

void UnitStepReference::ShowPosition() {
  host_.ShowPosition(PositionText());
}

// Arcs.

void UnitStepReference::DrawArc(int32_t endZ) {
  NotePen();
  if (m_.Simulating) {
    log_.Circle(m_.ArcStartX, m_.ArcStartY, m_.TargetX, m_.TargetY, m_.ArcRadius, m_.OffsetRadius,
                m_.CenterX, m_.CenterY);
  }
  m_.ProbeX = Add32(m_.CenterX, m_.ArcRadius);
  m_.ProbeY = m_.CenterY;
  m_.DeltaZ = Sub32(m_.PenZ, endZ);
  m_.DirFlagZ = kZMinus;
  if (m_.DeltaZ < 0) {
    m_.DeltaZ = Neg32(m_.DeltaZ);
    m_.DirFlagZ = kZPlus;
  }
  m_.AccZ = m_.MaxDelta >> 1;
  // The target is not tested until this count falls below 0, so that an arc ending near its start
  // does not stop there at once. MaxDelta 100 gives 25, and the 26th pen step is the first tested.
  stepCountdown_ = m_.AccZ / 2;
  if (stepCountdown_ < 2) stepCountdown_ = 2;
  // A third of the cutter radius in whole units: 12 gives 4, while 5 gives 1 and is raised to 3.
  matchTolerance_ = Div32(Div32(m_.CutterRadius, m_.UnitFactor), 3);
  if (matchTolerance_ < 2) matchTolerance_ = 3;
  m_.ArcStartFound = false;
  m_.ArcStopFound = false;
  // With a larger radius nothing is walked, so neither point is found and the closing line below
  // makes the whole move in X and Y.
  if (Magnitude(m_.ArcRadius) <= kMaxWalkedRadius) {
    const uint8_t forward = ArcYFlags.at(static_cast<size_t>(m_.ArcDir));
    const uint8_t backward = ArcYFlags.at(static_cast<size_t>(1 - m_.ArcDir));
    // The start may be met late in the first turn and the target lie beyond the +X point, hence a
    // second turn. Quadrants left after the target is met return at once. ArcDir and 1 - ArcDir
    // must both be valid indexes.
    for (int turn = 0; turn < 2; ++turn) {
      WalkQuadrantV(kXMinus, forward);
      WalkQuadrantU(kXMinus, backward);
      WalkQuadrantV(kXPlus, backward);
      WalkQuadrantU(kXPlus, forward);
    }
  }
  if (m_.Simulating) {
    ShowPosition();
    if (!m_.ArcStartFound) {
      log_.Text("Start not found!");
      host_.AppendArcStatus("A-");
    }
    if (!m_.ArcStopFound) {
      log_.Text("Stop not found!");
      host_.AppendArcStatus("E-");
    }
    log_.Position("PenPos:", m_.PenX, m_.PenY, m_.PenZ);
  }
  // The tolerance lets the walk end beside the target. The closing line keeps the Z reached, and
  // NoPause leaves the single pause to the end of this method.
  if (m_.PenX != m_.TargetX || m_.PenY != m_.TargetY) {
    if (m_.Simulating) log_.Text("Insert Line after Circle");
    m_.NoPause = true;
    MoveLine(m_.TargetX, m_.TargetY, m_.PenZ);
    m_.NoPause = false;
  }
  if (m_.Simulating) EndOfMovePause();
}

// The ideal point (IdealX, IdealY) starts on the X axis: the first octant steps Y in every
// step, the second X.
void UnitStepReference::WalkQuadrantV(uint8_t xFlag, uint8_t yFlag) {
  if (m_.ArcStopFound || m_.StopRequested) return;
  m_.IdealY = 0;
  m_.IdealX = m_.ArcRadius;
  m_.ArcDecision = Wrap32(3 - 2 * int64_t{m_.ArcRadius});
  uint8_t next = yFlag;
  do {
    if (ArcStep(next)) return;
    NextDecisionV();
    m_.IdealY = Add32(m_.IdealY, 1);
    if (m_.ArcDecision < 0) {
      next = yFlag;
    } else {
      m_.IdealX = Sub32(m_.IdealX, 1);
      next = xFlag | yFlag;
    }
  } while (m_.IdealY <= m_.IdealX);
  // The other axis now leads, so the decision is set afresh from the ideal point: radius 5 arrives
  // with (2, 4) and gets 25.
  m_.ArcDecision =
      Wrap32(2 * (int64_t{m_.ArcRadius} + 2 * int64_t{m_.IdealY} - 2 * int64_t{m_.IdealX}) + 7);
  m_.IdealY = Add32(m_.IdealY, 1);
  // No flags leave the probe in place, but once the start is found this still counts as a pen step
  // and may feed Z.
  if (ArcStep(0)) return;
  do {
    m_.IdealX = Sub32(m_.IdealX, 1);
    NextDecisionU();
    if (m_.ArcDecision < 0) {
      next = xFlag;
    } else {
      m_.IdealY = Add32(m_.IdealY, 1);
      next = xFlag | yFlag;
    }
    if (ArcStep(next)) return;
  } while (m_.IdealX >= 0);
}

// The ideal point starts on the Y axis: X and Y exchange roles, but the octant switch is the
// same expression in IdealX and IdealY.
void UnitStepReference::WalkQuadrantU(uint8_t xFlag, uint8_t yFlag) {
  if (m_.ArcStopFound || m_.StopRequested) return;
  m_.IdealX = 0;
  m_.IdealY = m_.ArcRadius;
  m_.ArcDecision = Wrap32(3 - 2 * int64_t{m_.ArcRadius});
  uint8_t next = xFlag;
  do {
    if (ArcStep(next)) return;
    NextDecisionU();
    m_.IdealX = Add32(m_.IdealX, 1);
    if (m_.ArcDecision < 0) {
      next = xFlag;
    } else {
      m_.IdealY = Sub32(m_.IdealY, 1);
      next = xFlag | yFlag;
    }
  } while (m_.IdealX <= m_.IdealY);
  m_.ArcDecision =
      Wrap32(2 * (int64_t{m_.ArcRadius} + 2 * int64_t{m_.IdealY} - 2 * int64_t{m_.IdealX}) + 7);
  m_.IdealX = Add32(m_.IdealX, 1);
  if (ArcStep(0)) return;
  do {
    m_.IdealY = Sub32(m_.IdealY, 1);
    NextDecisionV();
    if (m_.ArcDecision < 0) {
      next = yFlag;
    } else {
      m_.IdealX = Add32(m_.IdealX, 1);
      next = xFlag | yFlag;
    }
    if (ArcStep(next)) return;
  } while (m_.IdealY >= 0);
}

// Reads the ideal point as it stands, so the place of the call matters: the first octant calls it
// before moving the leading coordinate, the second octant after.
void UnitStepReference::NextDecisionV() {
  const int64_t d = m_.ArcDecision;
  m_.ArcDecision = Wrap32(d < 0 ? d + 4 * int64_t{m_.IdealY} + 6
                                : d + 4 * (int64_t{m_.IdealY} - m_.IdealX) + 10);
}

void UnitStepReference::NextDecisionU() {
  const int64_t d = m_.ArcDecision;
  m_.ArcDecision = Wrap32(d < 0 ? d + 4 * int64_t{m_.IdealX} + 6
                                : d + 4 * (int64_t{m_.IdealX} - m_.IdealY) + 10);
}

// One coordinate must match exactly and the other lie within the tolerance. With tolerance 3 and
// the point (100, 50), (100, 52) meets it, but (100, 53) and (101, 51) do not.
bool UnitStepReference::ProbeMeets(int32_t x, int32_t y) const {
  return (m_.ProbeX == x && Magnitude(int64_t{m_.ProbeY} - y) < matchTolerance_) ||
         (m_.ProbeY == y && Magnitude(int64_t{m_.ProbeX} - x) < matchTolerance_);
}

// The start is tested before the probe moves, so the step leaving it is drawn; the target is
// tested after. The pen copies the probe's steps, not its place, so any offset between them
// remains. True ends the walk.
bool UnitStepReference::ArcStep(uint8_t flags) {
  if (!m_.ArcStartFound) m_.ArcStartFound = ProbeMeets(m_.ArcStartX, m_.ArcStartY);
  m_.ProbeX = Stepped(m_.ProbeX, flags, kXPlus, kXMinus);
  m_.ProbeY = Stepped(m_.ProbeY, flags, kYPlus, kYMinus);
  if (m_.ArcStartFound) {
    if (m_.DeltaZ != 0) {
      m_.AccZ = Add32(m_.AccZ, m_.DeltaZ);
      if (Sub32(m_.AccZ, m_.MaxDelta) >= 0) {
        m_.AccZ = Sub32(m_.AccZ, m_.MaxDelta);
        // Z joins the same step, at most one unit each time, and the logged position is the one
        // before that step.
        flags = static_cast<uint8_t>(flags | m_.DirFlagZ);
        if (m_.Simulating) log_.Position("PenPos:", m_.PenX, m_.PenY, m_.PenZ);
      }
    }
    StepPen(flags);
    stepCountdown_ = Sub32(stepCountdown_, 1);
    if (stepCountdown_ < 0) m_.ArcStopFound = ProbeMeets(m_.TargetX, m_.TargetY);
  }
  return m_.ArcStopFound || m_.StopRequested;
}

// The state compared.

namespace {

// The unary plus prints byte-sized flags as numbers instead of characters.
template <typename T>
void Compare(std::ostringstream& out, const char* name, T a, T b) {
  if (a == b) return;
  out << name << ": " << +a << " against " << +b << "; ";
}

}  // namespace

// Only the registers named here are compared, so a new one goes unnoticed until it is added.
// Settings such as Scale and UnitFactor are not among them. Pens at X 3 and 4 give "PenX: 3
// against 4; ".
std::string StateDifference(const Machine& a, const Machine& b) {
  std::ostringstream out;
  const auto field = [&](const char* name, auto member) {
    Compare(out, name, a.*member, b.*member);
  };
  field("PenX", &Machine::PenX);
  field("PenY", &Machine::PenY);
  field("PenZ", &Machine::PenZ);
  field("StepCount", &Machine::StepCount);
  field("FirstCutSeen", &Machine::FirstCutSeen);
  field("FirstCutX", &Machine::FirstCutX);
  field("FirstCutY", &Machine::FirstCutY);
  field("FirstCutZ", &Machine::FirstCutZ);
  // The reference updates these only for a host that shows passing positions, so the two runs
  // compared need hosts that answer alike.
  field("LastShownX", &Machine::LastShownX);
  field("LastShownY", &Machine::LastShownY);
  field("DeltaX", &Machine::DeltaX);
  field("DeltaY", &Machine::DeltaY);
  field("DeltaZ", &Machine::DeltaZ);
  field("DirFlagX", &Machine::DirFlagX);
  field("DirFlagY", &Machine::DirFlagY);
  field("DirFlagZ", &Machine::DirFlagZ);
  field("MajorIsX", &Machine::MajorIsX);
  field("MajorIsY", &Machine::MajorIsY);
  field("MajorIsZ", &Machine::MajorIsZ);
  field("MaxDelta", &Machine::MaxDelta);
  field("StepsLeft", &Machine::StepsLeft);
  field("AccX", &Machine::AccX);
  field("AccY", &Machine::AccY);
  field("AccZ", &Machine::AccZ);
  field("StepFlags", &Machine::StepFlags);
  field("CenterX", &Machine::CenterX);
  field("CenterY", &Machine::CenterY);
  field("ArcStartX", &Machine::ArcStartX);
  field("ArcStartY", &Machine::ArcStartY);
  field("TargetX", &Machine::TargetX);
  field("TargetY", &Machine::TargetY);
  field("ProbeX", &Machine::ProbeX);
  field("ProbeY", &Machine::ProbeY);
  field("IdealX", &Machine::IdealX);
  field("IdealY", &Machine::IdealY);
  field("ArcDecision", &Machine::ArcDecision);
  field("ArcStartFound", &Machine::ArcStartFound);
  field("ArcStopFound", &Machine::ArcStopFound);
  field("NoPause", &Machine::NoPause);
  field("StopRequested", &Machine::StopRequested);
  field("NextPosRequested", &Machine::NextPosRequested);
  return out.str();
}

}  // namespace rodida::testing

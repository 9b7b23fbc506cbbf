/*
 * Runs MoveLine on a simulated machine and checks its steps, its log lines and how a stop, step
 * mode and very long distances change a move. The fixture's helper places the pen, makes one move
 * and collects the step flags through the host's pump callback. Other tests install pump and wait
 * callbacks that set the machine's request flags in mid-run, as clicks would. The last test calls
 * FindMajorAxis on bare machines.
 */
#include "motion/line_stepper.h"

#include "support/sim_fixture.h"

namespace rodida {
namespace {

class LineStepper : public testing::SimFixture {
 protected:
  // The flags of every step of a move from `from` to `to`, read at each step's message pump.
  std::vector<int> StepFlagsOf(std::array<int32_t, 3> from, std::array<int32_t, 3> to) {
    StartLog();
    m.Simulating = true;
    // In RUN mode the closing pause would pump once more and add an entry that belongs to no step.
    m.NoPause = true;
    m.PenX = from[0];
    m.PenY = from[1];
    m.PenZ = from[2];
    m.OffsetX = m.OffsetY = -1000;
    std::vector<int> flags;
    host.onPump = [&] { flags.push_back(m.StepFlags); };
    MoveLine(ctx, to[0], to[1], to[2]);
    return flags;
  }
};

TEST_F(LineStepper, SpreadsTheMinorAxesEvenly) {
  using V = std::vector<int>;
  // The flags of a step add up: 1 and 2 are X up and down, 4 and 8 the same for Y, 16 and 32 for
  // Z. The one Y step falls on the fifth X step, giving 1 + 4 = 5.
  EXPECT_EQ(StepFlagsOf({0, 0, 0}, {10, 1, 0}), (V{1, 1, 1, 1, 5, 1, 1, 1, 1, 1}));
  EXPECT_EQ(StepFlagsOf({0, 0, 0}, {5, 5, 0}), (V(5, 5)));
  EXPECT_EQ(StepFlagsOf({0, 0, 0}, {0, 5, 5}), (V(5, 20)));
  EXPECT_EQ(StepFlagsOf({0, 0, 0}, {3, 7, 7}), (V{20, 21, 20, 21, 20, 21, 20}));
  EXPECT_EQ(StepFlagsOf({10, 0, 0}, {0, -3, 0}), (V{2, 10, 2, 2, 10, 2, 2, 2, 10, 2}));
  EXPECT_EQ(StepFlagsOf({0, 0, 10}, {0, 0, -5}), (V(15, 32)));
  EXPECT_EQ(StepFlagsOf({4, 4, 4}, {4, 4, 4}), V{});
}

TEST_F(LineStepper, LogsTheMoveAndPausesAtItsEnd) {
  StepFlagsOf({0, 0, 0}, {3, -2, 1});
  m.NoPause = false;
  // The callback left by StepFlagsOf refers to its local vector, gone by now, so it must be
  // cleared before the next pump.
  host.onPump = nullptr;
  host.pumps = 0;
  // The pen is already there: LineTo logs differences of 0, and the single pump comes from the
  // pause.
  MoveLine(ctx, 3, -2, 1);
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"LineTo:     3    -2  1", "PenPos:     3    -2  1",
                                      "LineTo:     0     0  0", "PenPos:     3    -2  1"}));
  EXPECT_EQ(host.position, "3.00 : -2.00 : 1");
  EXPECT_EQ(host.pumps, 1);  // RUN mode: the pause handles messages once
}

TEST_F(LineStepper, EveryMoveReachesItsTarget) {
  StepFlagsOf({0, 0, 0}, {70000, 3, -2});
  EXPECT_EQ(m.PenX, 70000);
  EXPECT_EQ(m.PenY, 3);
  EXPECT_EQ(m.PenZ, -2);
  // Steps are counted along the longest axis; the Y and Z steps coincide with X steps and add
  // none.
  EXPECT_EQ(m.StepCount, 70000);
}

TEST_F(LineStepper, VeryLongMovesGoToTheirTargetInOneSegment) {
  const int32_t far = kMaxSteppedMove + 1;
  const auto flags = StepFlagsOf({0, 0, 0}, {far, far / 2, 1});
  EXPECT_EQ(flags.size(), 1u);
  EXPECT_EQ(canvas.records.back().x, far + 1000);
  EXPECT_EQ(m.PenX, far);
  EXPECT_EQ(m.PenY, far / 2);
  EXPECT_EQ(m.PenZ, 1);
  EXPECT_EQ(m.StepCount, far);
  const auto lines = LogLines();
  // X and Y are padded to six characters, so the eight digits of 67108865 and 33554432 run
  // together.
  EXPECT_EQ(lines[0], "LineTo:6710886533554432  1");
  EXPECT_EQ(lines[1], "PenPos:6710886533554432  1");
}

TEST_F(LineStepper, MovesAtTheBoundAreStepped) {
  StartLog();
  m.Simulating = true;
  m.NoPause = true;
  m.OffsetY = 1 << 28;  // below the view: nothing is drawn, every step is still made
  m.UnitFactor = 100;
  MoveLine(ctx, kMaxSteppedMove, 7, 0);
  EXPECT_EQ(m.StepCount, kMaxSteppedMove);
  EXPECT_EQ(m.PenX, kMaxSteppedMove);
  EXPECT_EQ(m.PenY, 7);
}

TEST_F(LineStepper, StopEndsTheMoveAndEveryLaterOne) {
  StartLog();
  m.Simulating = true;
  m.OffsetX = m.OffsetY = -1000;
  host.onPump = [&] {
    if (host.pumps == 3) m.StopRequested = true;
  };
  m.RunMode = false;
  MoveLine(ctx, 10, 0, 0);
  EXPECT_EQ(m.PenX, 3);
  // Step mode would wait at the end of the move, but a stop skips that pause.
  EXPECT_EQ(host.waits, 0);
  MoveLine(ctx, 20, 0, 0);
  EXPECT_EQ(m.PenX, 3);
  EXPECT_EQ(LogLines()[1], "PenPos:     3     0  0");
}

TEST_F(LineStepper, StepModeWaitsForNextPos) {
  StartLog();
  m.Simulating = true;
  m.RunMode = false;
  host.onWait = [&] {
    // While the run waits, the log on disk is complete.
    EXPECT_NE(testing::ReadFile(log.Path()).find("PenPos:     1     0  0\r\n"), std::string::npos);
    if (host.waits == 2) m.NextPosRequested = true;
  };
  MoveLine(ctx, 1, 0, 0);
  EXPECT_EQ(host.waits, 2);
  // The pause uses up the request; left set, it would let later pauses pass without waiting.
  EXPECT_FALSE(m.NextPosRequested);

  // A NextPos click made during the move lets the pause pass at once.
  host.onPump = [&] { m.NextPosRequested = true; };
  MoveLine(ctx, 2, 0, 0);
  EXPECT_EQ(host.waits, 2);

  // Switching to RUN during a pause ends it.
  host.onPump = nullptr;
  host.onWait = [&] { m.RunMode = true; };
  MoveLine(ctx, 3, 0, 0);
  EXPECT_EQ(host.waits, 3);
}

TEST(FindMajorAxis, TiesGoToXThenZ) {
  struct Case {
    // Y wins only when longer than both others: 5, 6, 5 gives Y, but 5, 6, 6 gives Z.
    int32_t dx, dy, dz;
    char major;
  } cases[] = {{5, 5, 5, 'X'}, {5, 6, 6, 'Z'}, {5, 6, 5, 'Y'}, {5, 4, 6, 'Z'}, {0, 0, 0, 'X'}};
  for (const Case& c : cases) {
    Machine m;
    m.DeltaX = c.dx;
    m.DeltaY = c.dy;
    m.DeltaZ = c.dz;
    FindMajorAxis(m);
    const char major = m.MajorIsX ? 'X' : (m.MajorIsY ? 'Y' : 'Z');
    EXPECT_EQ(major, c.major) << c.dx << " " << c.dy << " " << c.dz;
    EXPECT_EQ(m.MajorIsX + m.MajorIsY + m.MajorIsZ, 1);
  }
}

}  // namespace
}  // namespace rodida

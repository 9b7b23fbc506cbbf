/*
 * Checks how FitView scales a program to the view. It boxes the moves, takes 830 over the width
 * and 446 over the height as candidates and normally keeps nine tenths of the smaller. Each test
 * loads a program with SetProgram; FitView returns the candidates and leaves the result in m.
 */
#include "passes/view_fit.h"

#include "support/sim_fixture.h"

namespace rodida {
namespace {

using ViewFit = testing::SimFixture;

// The box is 100 by 50: 830 / 100 = 8.3 is below 446 / 50 = 8.92, so the width decides.
TEST_F(ViewFit, BoxIsFittedWithAMarginAndCentred) {
  SetProgram("G1 X0 Y0\r\nG1 X100 Y0\r\nG1 X100 Y50\r\nG1 X0 Y50\r\nG1 X0 Y0\r\n");
  StartLog();
  const ScaleCandidates candidates = FitView(ctx);
  EXPECT_EQ(candidates.x, 8.3f);
  EXPECT_EQ(candidates.y, 8.92f);
  EXPECT_EQ(m.Scale, static_cast<float>(0.9L * 8.3f));
  EXPECT_EQ(m.OffsetX, -9);
  EXPECT_EQ(m.OffsetY, -8);
  EXPECT_EQ(m.CutterRadius, 50);
  EXPECT_EQ(m.OffsetRadius, 0);  // the offset the arcs were measured with
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"OffSetX:-9", "OffSetY:-8", "Scale  :7.470000"}));
}

TEST_F(ViewFit, ArcsCountWithTheirWholeCircle) {
  SetProgram("G1 X0 Y0\r\nG3 X20 Y0 I10 J0\r\nG2 X0 Y0 R10\r\n");
  const ScaleCandidates candidates = FitView(ctx);
  // Box (0, -10) to (20, 10): both arcs lie on the circle about (10, 0).
  EXPECT_EQ(candidates.x, static_cast<float>(830.0L / 20));
  EXPECT_EQ(candidates.y, static_cast<float>(446.0L / 20));
}

// Without moves the span is -65535 and the scale negative. A span of 0 leaves the choice to the
// other axis; two give 1.
TEST_F(ViewFit, ProgramsWithoutMovesAndZeroSpansStillGetAScale) {
  struct Case {
    const char* program;
    float scale;
  } cases[] = {
      {"G71\r\n", static_cast<float>(0.9L * static_cast<float>(830.0L / -65535))},
      {"G1 X5 Y5\r\n", 1.0f},                                           // a single point
      {"G1 X0 Y5\r\nG1 X100 Y5\r\n", static_cast<float>(0.9L * 8.3f)},  // flat
      {"G2 X0 Y0 R5\r\n", static_cast<float>(0.9L * static_cast<float>(446.0L / 10))},
      {"G3 X100 Y0 R10\r\n", static_cast<float>(0.9L * static_cast<float>(446.0L / 20))},
  };
  for (const Case& c : cases) {
    SetProgram(c.program);
    m.OffsetRadius = 40;  // what a run's compensation left: arcs are measured without it
    FitView(ctx);
    EXPECT_EQ(m.Scale, c.scale) << c.program;
  }
}

// X1 counts as 1 before G71 and X2 as 200 after it: a span of 199.
TEST_F(ViewFit, EarlierPointsUseTheFactorOfTheirTime) {
  SetProgram("G1 X1 Y1\r\nG71\r\nG1 X2 Y2\r\n");
  const ScaleCandidates candidates = FitView(ctx);
  EXPECT_EQ(m.UnitFactor, 100);
  EXPECT_EQ(candidates.x, static_cast<float>(830.0L / 199));
}

}  // namespace
}  // namespace rodida

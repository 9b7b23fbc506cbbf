// What a translated curve draws when this program runs it (about 0.9 steps per hundredth of a
// millimetre of its length): a full turn of the original is walked whole, whatever its radius,
// an arc too short to be written as one is drawn as the straight move it is, and a short arc
// left of its centre is walked once, not a turn too far.
#include <numbers>

#include "import/direct_import.h"
#include "import_test_support.h"
#include "run/headless_run.h"

namespace rodida {
namespace {

struct Drawn {
  int64_t steps = 0;
  std::string arcStatus;
};

Drawn Draw(const std::string& original) {
  const ImportedProgram program = TranslateCommonText(original);
  EXPECT_TRUE(program.complete) << original;
  HeadlessSettings settings;
  settings.programPath = "drawing-test.cnc";
  settings.programLines = SplitProgramText(TranslationText(program));
  settings.walkOnly = true;
  PenStateCanvas canvas(880, 496);
  const HeadlessOutcome outcome = RunHeadless(std::move(settings), canvas);
  return {outcome.run.Steps, outcome.arcStatus};
}

std::string Around(const std::string& start, const std::string& curve) {
  return "G21 G90\nG0 " + start + " Z1\nG1 Z-1 F100\n" + curve + "\nG0 Z5\nM2\n";
}

struct CurveCase {
  const char* start;
  const char* curve;
  const char* chord;  // a straight move to the curve's end, or none for a closed curve
  double steps;       // what the curve draws beyond its chord
  double tolerance;
};

// A turn of radius r (in hundredths) takes 0.9 * 2 pi * r steps.
constexpr double kTurn = 0.9 * 2 * std::numbers::pi;

const CurveCase kCurves[] = {
    {"X10 Y0", "G2 I-10 J0", "", kTurn * 1000, 0.02 * kTurn * 1000},
    {"X10 Y0", "G3 X10 Y0 I-10 J0", "", kTurn * 1000, 0.02 * kTurn * 1000},
    {"X10 Y0", "G2 I-10 J0 P3", "", 3 * kTurn * 1000, 0.06 * kTurn * 1000},
    {"X-10 Y0", "G3 I10 J0", "", kTurn * 1000, 0.02 * kTurn * 1000},
    // Radii whose single turn would plan a step count that wraps at 16 bits.
    {"X115.9 Y0", "G2 I-115.9 J0", "", kTurn * 11590, 0.02 * kTurn * 11590},
    {"X115.9 Y0.03", "G2 I-115.9 J-0.03", "", kTurn * 11590, 0.02 * kTurn * 11590},
    {"X200 Y0", "G2 I-200 J0", "", kTurn * 20000, 0.02 * kTurn * 20000},
    // Nearly a turn, its end a few thousandths from its start: nearly all of the circle.
    {"X10 Y0", "G2 X10 Y0.004 I-10 J0", "", kTurn * 1000, 0.02 * kTurn * 1000},
    // A few thousandths of an arc: no circle.
    {"X10 Y0", "G3 X10 Y0.004 I-10 J0", "", 0, 2},
    // Short arcs that pass the point left of their centre (20 degrees) or begin there (30
    // degrees) take about the steps of their chord: no second turn.
    {"X-9.848 Y1.736", "G3 X-9.848 Y-1.736 I9.848 J-1.736", "G1 X-9.848 Y-1.736", 0, 20},
    {"X-9.848 Y-1.736", "G2 X-9.848 Y1.736 I9.848 J1.736", "G1 X-9.848 Y1.736", 0, 20},
    {"X-10 Y0", "G2 X-8.660 Y5 I10 J0", "G1 X-8.660 Y5", 0, 30},
    {"X-8.660 Y5", "G3 X-10 Y0 I8.660 J-5", "G1 X-10 Y0", 0, 30},
};

class TranslatedCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(TranslatedCurve, DrawsWhatTheOriginalMeans) {
  const CurveCase& c = GetParam();
  const Drawn with = Draw(Around(c.start, c.curve));
  const Drawn chord = Draw(Around(c.start, c.chord));
  EXPECT_EQ(with.arcStatus, "");
  EXPECT_NEAR(static_cast<double>(with.steps - chord.steps), c.steps, c.tolerance) << c.curve;
}

INSTANTIATE_TEST_SUITE_P(Curves, TranslatedCurve, ::testing::ValuesIn(kCurves));

}  // namespace
}  // namespace rodida

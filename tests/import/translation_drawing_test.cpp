// What a translated curve draws when this program runs it: a full turn of the original is
// walked whole (about 0.9 steps per hundredth of a millimetre of its length), whatever its
// radius, and an arc too short to be written as one is drawn as the straight move it is.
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
  double steps;  // what the curve draws
};

// A turn of radius r (in hundredths) takes 0.9 * 2 pi * r steps.
constexpr double kTurn = 0.9 * 2 * std::numbers::pi;

const CurveCase kCurves[] = {
    {"X10 Y0", "G2 I-10 J0", kTurn * 1000},
    {"X10 Y0", "G3 X10 Y0 I-10 J0", kTurn * 1000},
    {"X10 Y0", "G2 I-10 J0 P3", 3 * kTurn * 1000},
    {"X-10 Y0", "G3 I10 J0", kTurn * 1000},
    // Radii whose single turn would plan a step count that wraps at 16 bits.
    {"X115.9 Y0", "G2 I-115.9 J0", kTurn * 11590},
    {"X115.9 Y0.03", "G2 I-115.9 J-0.03", kTurn * 11590},
    {"X200 Y0", "G2 I-200 J0", kTurn * 20000},
    // Nearly a turn, its end a few thousandths from its start: nearly all of the circle.
    {"X10 Y0", "G2 X10 Y0.004 I-10 J0", kTurn * 1000},
    // A few thousandths of an arc: no circle.
    {"X10 Y0", "G3 X10 Y0.004 I-10 J0", 0},
};

class TranslatedCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(TranslatedCurve, DrawsWhatTheOriginalMeans) {
  const CurveCase& c = GetParam();
  const Drawn with = Draw(Around(c.start, c.curve));
  const Drawn without = Draw(Around(c.start, ""));
  EXPECT_EQ(with.arcStatus, "");
  EXPECT_NEAR(static_cast<double>(with.steps - without.steps), c.steps, 0.02 * c.steps + 10)
      << c.curve;
}

INSTANTIATE_TEST_SUITE_P(Curves, TranslatedCurve, ::testing::ValuesIn(kCurves));

}  // namespace
}  // namespace rodida

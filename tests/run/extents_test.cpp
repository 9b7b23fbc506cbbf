// The extents a run keeps and their line: the box of the path and of the cut in the program's
// unit, for small programs whose boxes are known by hand.
#include <gtest/gtest.h>

#include <string>

#include "reader/program_loader.h"
#include "run/extents_text.h"
#include "run/headless_run.h"
#include "support/recording_canvas.h"

namespace rodida {
namespace {

std::string ExtentsOf(const std::string& program) {
  HeadlessSettings settings;
  settings.programPath = "TEIL.CNC";
  settings.programLines = SplitProgramText(program);
  settings.walkOnly = true;  // no log
  settings.keepsExtents = true;
  PenStateCanvas canvas(880, 496);
  const HeadlessOutcome outcome = RunHeadless(std::move(settings), canvas);
  return ExtentsLine(outcome.extents, outcome.unitFactor);
}

TEST(Extents, TheLineGivesThePathAndTheCutInTheProgramsUnit) {
  const struct {
    const char* program;
    const char* line;
  } cases[] = {
      // The pen starts at Z 10 above the origin; a plunge cuts from Z -1 on.
      {"G71\r\nG1 X0 Y0 Z-2\r\nG1 X120 Y0 Z-2\r\nG1 X120 Y80 Z-2\r\nG1 X0 Y80 Z5\r\nE\r\n",
       "extents: X 0.00 120.00 Y 0.00 80.00 Z -2 10 mm, cut: X 0.00 120.00 Y 0.00 80.00 Z -2 -1 "
       "mm"},
      // A ramp through Z 0: the cut begins at the step that goes below it, half way between the
      // first and the second Z step (the Z steps fall in the middle of their stretches).
      {"G71\r\nG1 X0 Y0 Z1\r\nG1 X30 Y0 Z-2\r\nE\r\n",
       "extents: X 0.00 30.00 Y 0.00 0.00 Z -2 10 mm, cut: X 15.00 30.00 Y 0.00 0.00 Z -2 -1 mm"},
      {"G70\r\nG1 X1 Y2 Z0\r\nE\r\n", "extents: X 0.00 1.00 Y 0.00 2.00 Z 0 10 inch, no cut"},
      // No unit command: internal steps; the last step alone goes below Z 0.
      {"G1 X7 Y3 Z-1\r\nE\r\n",
       "extents: X 0.00 7.00 Y 0.00 3.00 Z -1 10 steps, cut: X 7.00 7.00 Y 3.00 3.00 Z -1 -1 "
       "steps"},
      // A half circle about (20, 0) from (10, 0) over its top, which the walk meets at Y 10.02.
      {"G71\r\nG1 X10 Y0 Z0\r\nG1 X10 Y0 Z-1\r\nG2 X30 Y0 Z-1 I10 J0\r\nE\r\n",
       "extents: X 0.00 30.00 Y 0.00 10.02 Z -1 10 mm, cut: X 10.00 30.00 Y 0.00 10.02 Z -1 -1 mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(ExtentsOf(c.program), c.line);
  }
}

TEST(Extents, ARunWithoutAMoveHasNoPath) {
  EXPECT_EQ(ExtentsLine(PathExtents{}, 100), "extents: no path");
}

}  // namespace
}  // namespace rodida

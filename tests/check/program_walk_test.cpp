// The check walks the program as a DRAW does: what it finds before any run is what a DRAW with
// the same settings finds (rodida-sim's findings after its run), on the examples and on
// generated contours whose compensated arcs the walk often misses.
#include "check/program_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "check/finding_list.h"
#include "check/program_check.h"
#include "check/run_findings.h"
#include "run/headless_run.h"
#include "support/check_findings.h"
#include "support/recording_canvas.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

// The findings as rodida-sim makes them: a DRAW, then the check with what the run left.
std::vector<Finding> FindingsAfterADraw(const LoadedProgram& program, const std::string& radius,
                                        CompensationSide side) {
  HeadlessSettings settings;
  settings.programPath = "walk-test.cnc";
  settings.programLines = program.lines;
  settings.cutterRadiusText = radius;
  settings.side = side;
  settings.logPath = "/dev/null";
  RunFindings found;
  settings.onArcStatus = [&found](const Machine& m, const std::string& mark) {
    found.Record(m, mark);
  };
  PenStateCanvas canvas(880, 496);
  HeadlessOutcome outcome = RunHeadless(std::move(settings), canvas);
  return CheckProgram(program, radius, side,
                      RunLeftovers{std::move(outcome.programLines), std::move(outcome.lineWords),
                                   found.Findings(program)});
}

std::string Millimetres(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// A closed contour of straight moves and arcs (centre offsets or radius, either direction)
// around the origin, cut at Z -1 under G41 or G42.
std::string GeneratedContour(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int corners = 3 + static_cast<int>(random() % 6);
  std::string text = "G71\r\nG90\r\n";
  text += random() % 2 == 0 ? "G41\r\n" : "G42\r\n";
  double x = 20 + 40 * unit(random);
  double y = 0;
  text += "G1 X" + Millimetres(x) + " Y0 Z5\r\nG1 X" + Millimetres(x) + " Y0 Z-1\r\n";
  for (int k = 1; k <= corners; ++k) {
    const double angle = 2 * M_PI * k / corners;
    const double reach = 20 + 40 * unit(random);
    const double nx = k == corners ? x : reach * std::cos(angle);
    const double ny = k == corners ? 0 : reach * std::sin(angle);
    const std::string end = "X" + Millimetres(nx) + " Y" + Millimetres(ny) + " Z-1";
    switch (random() % 3) {
      case 0:
        text += "G1 " + end + "\r\n";
        break;
      case 1: {  // a centre beside the chord's middle, given by I and J
        const double bulge = unit(random) * 2 - 1;
        const double cx = (x + nx) / 2 - (ny - y) * bulge;
        const double cy = (y + ny) / 2 + (nx - x) * bulge;
        text += std::string(random() % 2 == 0 ? "G2 " : "G3 ") + end + " I" + Millimetres(cx - x) +
                " J" + Millimetres(cy - y) + "\r\n";
        break;
      }
      default: {
        const double chord = std::hypot(nx - x, ny - y);
        text += std::string(random() % 2 == 0 ? "G2 " : "G3 ") + end + " R" +
                Millimetres(chord * (0.5 + unit(random))) + "\r\n";
        break;
      }
    }
    x = nx;
    y = ny;
  }
  return text + "G1 X" + Millimetres(x) + " Y0 Z5\r\nG40\r\nEND\r\n";
}

TEST(ProgramWalk, TheCheckFindsWhatADrawFindsOnGeneratedContours) {
  std::mt19937 random(20);
  const char* radii[] = {"10", "50", "150", "400"};
  int withRunFindings = 0;
  for (int n = 0; n < 300; ++n) {
    const std::string text = GeneratedContour(random);
    const LoadedProgram program = SplitProgram(text);
    const std::string radius = radii[n % std::size(radii)];
    const CompensationSide side = n % 5 == 0 ? CompensationSide::kOff : CompensationSide::kLeft;
    const std::vector<Finding> checked = CheckProgram(program, radius, side);
    ASSERT_EQ(testing::Describe(checked),
              testing::Describe(FindingsAfterADraw(program, radius, side)))
        << "radius " << radius << ", program:\n"
        << text;
    withRunFindings +=
        testing::Describe(checked).find("the arc walk never met") != std::string::npos;
  }
  // The contours are there for the walk's findings: many of them have one.
  EXPECT_GT(withRunFindings, 20);
}

// Before any run the check tells an arc that the walk misses, at the arc's line.
TEST(ProgramWalk, AnArcTheWalkNeverMeetsIsFoundWithoutARun) {
  const LoadedProgram program = SplitProgram(
      "G71\r\nG1 X20 Y20 Z5\r\nG42\r\nG1 X20 Y20 Z-1\r\nG2 X20 Y20 I-10 J0 Z-1\r\n"
      "G1 X20 Y20 Z5\r\nEND\r\n");
  const std::string found = testing::Describe(CheckProgram(program, "10", CompensationSide::kOff));
  EXPECT_NE(found.find("5: warning: the arc walk never met"), std::string::npos) << found;
  EXPECT_EQ(found, testing::Describe(FindingsAfterADraw(program, "10", CompensationSide::kOff)));
}

// The walk takes a straight move to its end at once: an arc after any kind of straight move
// (one so long that the run jumps it, one whose steps wrap, one through Z 0, relative ones, the
// corners of a compensated contour) starts where it starts in a DRAW, and is met or missed
// alike, under every cutter radius and compensation side.
TEST(ProgramWalk, ArcsAfterEveryKindOfStraightMoveAreFoundAsADrawFindsThem) {
  const char* programs[] = {
      // jumped: more than 2^26 steps
      "G71\r\nG1 X800000 Y0 Z-1\r\nG2 X800000 Y0 I-10 J0 Z-1\r\nG1 X0 Y0 Z5\r\nE\r\n",
      // steps that wrap past the 32-bit edge
      "G71\r\nG1 X21474830 Y5 Z-1\r\nG1 X21474840 Y5 Z-1\r\nG3 X21474840 Y5 I0 J-5 Z-1\r\n"
      "E\r\n",
      // through Z 0 in X and Y, then a helix
      "G71\r\nG1 X0 Y0 Z5\r\nG1 X30 Y40 Z-3\r\nG2 X30 Y40 I-10 J0 Z-6\r\nG1 X0 Y0 Z5\r\n"
      "E\r\n",
      // relative moves and an arc by its radius
      "G71\r\nG91\r\nG1 X10 Y10 Z-1\r\nG1 X7 Y-3 Z0\r\nG2 X10 Y0 R5 Z0\r\nG3 X-4 Y4 R4 Z1\r\n"
      "E\r\n",
      // a compensated zigzag: corner arcs between straight moves
      "G71\r\nG1 X0 Y0 Z5\r\nG42\r\nG1 X0 Y0 Z-1\r\nG1 X40 Y3 Z-1\r\nG1 X2 Y9 Z-1\r\n"
      "G1 X41 Y15 Z-1\r\nG2 X41 Y35 I0 J10 Z-1\r\nG1 X0 Y35 Z-1\r\nG1 X0 Y0 Z5\r\nG40\r\n"
      "E\r\n",
      // an arc the walk misses, after a long straight move in inches
      "G70\r\nG1 X200 Y200 Z5\r\nG42\r\nG1 X200 Y200 Z-1\r\nG2 X200 Y200 I-1 J0 Z-1\r\n"
      "G1 X0 Y0 Z5\r\nE\r\n",
  };
  int withRunFindings = 0;
  for (const char* text : programs) {
    const LoadedProgram program = SplitProgram(text);
    for (const char* radius : {"1", "10", "50", "400"}) {
      for (const CompensationSide side :
           {CompensationSide::kOff, CompensationSide::kLeft, CompensationSide::kRight}) {
        const std::string checked = testing::Describe(CheckProgram(program, radius, side));
        EXPECT_EQ(checked, testing::Describe(FindingsAfterADraw(program, radius, side)))
            << "radius " << radius << ", program:\n"
            << text;
        withRunFindings += checked.find("the arc walk never met") != std::string::npos;
      }
    }
  }
  EXPECT_GT(withRunFindings, 0);
}

}  // namespace
}  // namespace rodida

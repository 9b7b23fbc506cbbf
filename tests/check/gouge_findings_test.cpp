// The program check's gouges: every contour of the table at the cutter radii around its limit,
// with the exact findings; and what decides which moves make a contour and which radius counts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "check/finding_list.h"
#include "check/program_check.h"
#include "gouge_contours.h"
#include "support/check_findings.h"

namespace rodida {
namespace {

std::string Check(const std::string& program, const std::string& radius,
                  CompensationSide side = CompensationSide::kOff) {
  return testing::Describe(testing::GougesOf(program, radius, side));
}

// The findings' texts, line by line.
std::string Warning(int line, const std::string& text) {
  return std::to_string(line) + ": warning: " + text + "\n";
}
// Lengths of the tables' programs, which are metric.
std::string Mm(const std::string& length) {
  return length + " mm";
}
std::string Cutter(const std::string& radius) {
  return " (cutter radius " + Mm(radius) + ")";
}
std::string TwoCorners(int line, int before, int after, const std::string& need,
                       const std::string& length, const std::string& radius) {
  return Warning(line,
                 "the cutter cannot follow this move (a gouge): the inside corners where "
                 "it meets lines " +
                     std::to_string(before) + " and " + std::to_string(after) + " take " +
                     Mm(need) + " and " + Mm(need) + " of its length " + Mm(length) +
                     ", so its offset path runs backwards" + Cutter(radius));
}
std::string OneCorner(int line, int other, const std::string& need, const std::string& length,
                      const std::string& radius) {
  return Warning(line,
                 "the cutter cannot follow this move (a gouge): the inside corner where it "
                 "meets line " +
                     std::to_string(other) + " takes " + Mm(need) + " of its length " + Mm(length) +
                     ", so its offset path runs backwards" + Cutter(radius));
}
std::string InsideOut(int line, const std::string& radius, const std::string& arc) {
  return Warning(line, "the cutter radius " + Mm(radius) +
                           " is not smaller than this arc's radius " + Mm(arc) +
                           " and the cutter runs inside it: the offset arc turns inside out "
                           "(a gouge)");
}

struct Expected {
  const char* contour;
  const char* radius;
  std::string findings;  // "" where the cutter follows the contour
};

// Every contour at every radius of its list: silent below the limit, and at it where the
// offset path just shrinks to a point; warned above it (and at it where an arc's radius
// equals the cutter's).
TEST(GougeFindings, EveryContourAtTheRadiiAroundItsLimit) {
  const int first = kFirstMoveLine;
  const Expected table[] = {
      {"notch", "99", ""},
      {"notch", "100", ""},
      {"notch", "101", TwoCorners(first + 3, first + 2, first + 4, "10.1", "20", "10.1")},
      {"notch-inside", "150", ""},
      {"notch-inside", "199", ""},
      {"notch-inside", "200", ""},
      {"notch-inside", "201",
       OneCorner(first + 2, first + 1, "20.1", "20", "20.1") +
           OneCorner(first + 4, first + 5, "20.1", "20", "20.1")},
      {"notch-g42", "99", ""},
      {"notch-g42", "100", ""},
      {"notch-g42", "101", TwoCorners(first + 3, first + 2, first + 4, "10.1", "20", "10.1")},
      {"step", "99", ""},
      {"step", "100", ""},
      {"step", "101", OneCorner(first + 2, first + 1, "10.1", "10", "10.1")},
      {"rectangle-pocket", "99", ""},
      {"rectangle-pocket", "100", ""},
      {"rectangle-pocket", "101",
       TwoCorners(first + 1, first, first + 2, "10.1", "20", "10.1") +
           TwoCorners(first + 3, first + 2, first + 4, "10.1", "20", "10.1")},
      {"rounded-pocket", "49", ""},
      {"rounded-pocket", "50",
       InsideOut(first + 1, "5", "5") + InsideOut(first + 3, "5", "5") +
           InsideOut(first + 5, "5", "5") + InsideOut(first + 7, "5", "5")},
      {"slot-pocket", "49", ""},
      {"slot-pocket", "50", InsideOut(first + 1, "5", "5") + InsideOut(first + 3, "5", "5")},
      {"slot-outside", "50", ""},
      {"slot-outside", "500", ""},
      {"star-pocket", "105", ""},
      // Each point is too sharp for both of its edges; the edges at the start and the end have
      // no corner at the start point.
      {"star-pocket", "106",
       OneCorner(first + 1, first + 2, "31.8", "31.62", "10.6") +
           OneCorner(first + 2, first + 1, "31.8", "31.62", "10.6") +
           OneCorner(first + 3, first + 4, "31.8", "31.62", "10.6") +
           OneCorner(first + 4, first + 3, "31.8", "31.62", "10.6") +
           OneCorner(first + 5, first + 6, "31.8", "31.62", "10.6") +
           OneCorner(first + 6, first + 5, "31.8", "31.62", "10.6")},
      {"star-outside", "632", ""},
      {"star-outside", "633",
       OneCorner(first, first + 1, "31.65", "31.62", "63.3") +
           OneCorner(first + 1, first, "31.65", "31.62", "63.3") +
           OneCorner(first + 2, first + 3, "31.65", "31.62", "63.3") +
           OneCorner(first + 3, first + 2, "31.65", "31.62", "63.3") +
           OneCorner(first + 4, first + 5, "31.65", "31.62", "63.3") +
           OneCorner(first + 5, first + 4, "31.65", "31.62", "63.3") +
           OneCorner(first + 6, first + 7, "31.65", "31.62", "63.3") +
           OneCorner(first + 7, first + 6, "31.65", "31.62", "63.3")},
      {"bay", "47", ""},
      {"bay", "48", ""},
      {"bay", "49", OneCorner(first + 2, first + 1, "4.07", "4", "4.9")},
      {"bay-g42", "47", ""},
      {"bay-g42", "48", ""},
      {"bay-g42", "49", OneCorner(first + 2, first + 1, "4.07", "4", "4.9")},
      {"cusp", "749", ""},
      {"cusp", "750", ""},
      {"cusp", "751", OneCorner(first, first + 1, "30.02", "30", "75.1")},
      {"cusp-g42", "49", ""},
      {"cusp-g42", "50", InsideOut(first + 2, "5", "5")},
      {"hook", "49", ""},
      {"hook", "50", ""},
      {"hook", "51",
       Warning(first,
               "the cutter cannot turn the inside corner where this move meets line 7 (a "
               "gouge): their offset paths at the cutter radius 5.1 mm do not meet")},
      {"s-curve", "99", ""},
      {"s-curve", "100", InsideOut(first + 1, "10", "10")},
      {"arc-then-short-move", "41", ""},
      {"arc-then-short-move", "42", ""},
      {"arc-then-short-move", "43", OneCorner(first + 2, first + 1, "6.26", "6", "4.3")},
      {"scallops", "116", ""},
      {"scallops", "117",
       Warning(first + 1,
               "the cutter cannot follow this move (a gouge): the inside corners where it meets "
               "lines 6 and 8 take 36.9 and 36.9 degrees of its sweep of 73.74 degrees, so its "
               "offset arc runs backwards (cutter radius 11.7 mm)")},
      {"arc-between-corners", "159", ""},
      {"arc-between-corners", "160",
       Warning(first + 1,
               "the cutter cannot follow this move (a gouge): the inside corners where it meets "
               "lines 6 and 8 take 26.74 and 26.74 degrees of its sweep of 53.13 degrees, so its "
               "offset arc runs backwards (cutter radius 16 mm)")},
  };
  size_t rows = 0;
  for (const Contour& contour : GougeContours()) rows += contour.radii.size();
  EXPECT_EQ(std::size(table), rows) << "every contour at every radius of its list";
  for (const Expected& row : table) {
    const Contour& contour = GougeContour(row.contour);
    EXPECT_EQ(Check(ContourProgram(contour), row.radius), row.findings)
        << row.contour << " at radius " << row.radius << "\n"
        << ContourProgram(contour);
  }
}

// The plate of the notch as a first program would cut it: closed, with G71 and G90 first.
const char* const kNotchPlate =
    "G71\r\nG90\r\nG41\r\nG1 X0 Y0 Z5\r\nG1 X0 Y0 Z-2\r\nG1 X0 Y80 Z-2\r\nG1 X50 Y80 Z-2\r\n"
    "G1 X50 Y60 Z-2\r\nG1 X70 Y60 Z-2\r\nG1 X70 Y80 Z-2\r\nG1 X120 Y80 Z-2\r\n"
    "G1 X120 Y0 Z-2\r\nG1 X0 Y0 Z-2\r\nG1 X0 Y0 Z5\r\nG40\r\nE\r\n";

TEST(GougeFindings, TheNotchTheRunCutsIntoIsWarnedFromHalfItsWidth) {
  EXPECT_EQ(Check(kNotchPlate, "100"), "");
  EXPECT_EQ(Check(kNotchPlate, "110"), TwoCorners(9, 8, 10, "11", "20", "11"));
  EXPECT_EQ(Check(kNotchPlate, "150"), TwoCorners(9, 8, 10, "15", "20", "15"));
}

// The corners a run turns: none where the next move changes Z, none across a compensation
// command or a block the run passes over; across other commands the contour goes on.
TEST(GougeFindings, OnlyTheCornersTheRunTurnsCount) {
  const std::string head = "G71\r\nG41\r\nG1 X0 Y0 Z-1\r\nG1 X50 Y0 Z-1\r\nG1 X50 Y20 Z-1\r\n";
  const std::string back = "G1 X0 Y20 Z-1\r\nE\r\n";
  // A slot 20 wide: from 10.1 the move across it runs backwards.
  EXPECT_EQ(Check(head + back, "101"), TwoCorners(5, 4, 6, "10.1", "20", "10.1"));
  EXPECT_EQ(Check(head + "G90\r\n" + back, "101"), TwoCorners(5, 4, 7, "10.1", "20", "10.1"));
  // The way back at another depth: the corner at its start is not turned.
  EXPECT_EQ(Check(head + "G1 X0 Y20 Z-2\r\nE\r\n", "101"), "");
  for (const char* between : {"G41\r\n", "G40\r\nG41\r\n", "G0 X50 Y20\r\n"}) {
    const std::string findings = Check(head + between + back, "101");
    EXPECT_EQ(findings.find("gouge"), std::string::npos) << between << findings;
  }
  // A move back to where the tool is changes nothing.
  EXPECT_EQ(Check(head + "G1 X50 Y20 Z-1\r\n" + back, "101"),
            TwoCorners(5, 4, 7, "10.1", "20", "10.1"));
}

// The same slot under G42 and under the window's choice for "G4?": the cutter outside it
// follows it at any radius.
TEST(GougeFindings, TheSideDecidesWhichCornersAreInside) {
  const std::string slot =
      "G71\r\nG4?\r\nG1 X0 Y0 Z-1\r\nG1 X50 Y0 Z-1\r\nG1 X50 Y20 Z-1\r\nG1 X0 Y20 Z-1\r\nE\r\n";
  EXPECT_EQ(Check(slot, "101", CompensationSide::kLeft), TwoCorners(5, 4, 6, "10.1", "20", "10.1"));
  EXPECT_EQ(Check(slot, "1000", CompensationSide::kRight), "");
  std::string g42 = slot;
  g42.replace(g42.find("G4?"), 3, "G42");
  EXPECT_EQ(Check(g42, "1000"), "");
}

// The cutter radius is in tenths of the program's last unit: the gouges follow it, and their
// figures are in that unit.
TEST(GougeFindings, TheRadiusFollowsTheLastUnitCommand) {
  const std::string slot =
      "G71\r\nG41\r\nG1 X0 Y0 Z-1\r\nG1 X50 Y0 Z-1\r\nG1 X50 Y20 Z-1\r\nG1 X0 Y20 Z-1\r\n";
  // "101" is 10.1 mm after G71, but 10.1 inch (393 steps) after a G70 at the end.
  EXPECT_EQ(Check(slot + "E\r\n", "101"), TwoCorners(5, 4, 6, "10.1", "20", "10.1"));
  EXPECT_EQ(Check(slot + "G70\r\nE\r\n", "101"), "");
  // "300" after G70 is 1170 steps, more than half of the move's 2000 (51.2821 inch).
  EXPECT_EQ(Check(slot + "G70\r\nE\r\n", "300"),
            Warning(5,
                    "the cutter cannot follow this move (a gouge): the inside corners where it "
                    "meets lines 4 and 6 take 30 inch and 30 inch of its length 51.2821 inch, so "
                    "its offset path runs backwards (cutter radius 30 inch)"));
}

// A cutter too wide for a contour of many short moves: the first hundred gouges one by one, the
// rest in one finding.
TEST(GougeFindings, ManyGougesAreCountedAfterTheFirstHundred) {
  // Steps 7 wide between inside corners, each taken 4 at each end; the first has no corner at
  // its start.
  std::string program = "G71\r\nG41\r\nG1 X0 Y0 Z-1\r\n";
  int x = 0;
  for (int period = 0; period < 130; ++period) {
    for (const auto& [dx, y] : {std::pair{7, 0}, {0, 5}, {3, 5}, {0, 0}}) {
      x += dx;
      program += "G1 X" + std::to_string(x) + " Y" + std::to_string(y) + " Z-1\r\n";
    }
  }
  const std::vector<Finding> findings = testing::GougesOf(program, "40", CompensationSide::kOff);
  ASSERT_EQ(findings.size(), 101u) << testing::Describe(findings);
  EXPECT_EQ(testing::Describe({findings[0]}), TwoCorners(8, 7, 9, "4", "7", "4"));
  EXPECT_EQ(testing::Describe({findings[99]}), TwoCorners(404, 403, 405, "4", "7", "4"));
  EXPECT_EQ(
      testing::Describe({findings[100]}),
      Warning(408,
              "29 more gouges from this line to line 520: the cutter cannot follow the "
              "contour there either (cutter radius 4 mm); the first 100 are told one by one"));
}

// Degenerate arcs are told by the arc's own findings and end the contour; nothing crashes.
TEST(GougeFindings, ArcsWithoutACircleEndTheContour) {
  const std::string head = "G71\r\nG41\r\nG1 X0 Y0 Z-1\r\nG1 X50 Y0 Z-1\r\n";
  for (const char* arc : {"G3 X50 Y20 Z-1\r\n", "G3 X50 Y20 R5 Z-1\r\n", "G3 X50 Y20 R-15 Z-1\r\n",
                          "G3 X50 Y20 I1000000000000 Z-1\r\n"}) {
    const std::string findings = Check(head + arc + "G1 X0 Y20 Z-1\r\nE\r\n", "101");
    EXPECT_EQ(findings.find("gouge"), std::string::npos) << arc << findings;
  }
}

}  // namespace
}  // namespace rodida

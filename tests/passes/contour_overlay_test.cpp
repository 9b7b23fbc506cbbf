// The contour sweeps, watched on the recording canvas: which segments are drawn, with which pen,
// and where the approach from the origin runs.
#include <algorithm>

#include "passes/contour.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

class ContourOverlay : public testing::SimFixture {
 protected:
  // One pixel per unit, the origin at column 100 and row 396 (100 up from the bottom).
  ContourOverlay() {
    m.Scale = 1.0f;
    m.OffsetX = m.OffsetY = -100;
  }

  // The canvas operations of one DrawContour: "M x y" for a move, "L x y colour width" for a
  // line.
  std::vector<std::string> Draw(const std::string& program, ContourKind kind) {
    SetProgram(program);
    canvas.records.clear();
    DrawContour(ctx, kind);
    std::vector<std::string> drawn;
    for (const auto& r : canvas.records) {
      if (r.op == RecordingCanvas::Op::kMoveTo) {
        drawn.push_back("M " + std::to_string(r.x) + " " + std::to_string(r.y));
      } else if (r.op == RecordingCanvas::Op::kLineTo) {
        drawn.push_back("L " + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
                        ColourName(r.color) + " " + std::to_string(r.width));
      }
    }
    return drawn;
  }

  static std::string ColourName(Color c) {
    switch (c) {
      case kBlack:
        return "black";
      case kBlue:
        return "blue";
      case kRed:
        return "red";
      case kWindowColor:
        return "window";
      default:
        return std::to_string(c);
    }
  }

  // The operations from the first one equal to `from` on.
  static std::vector<std::string> From(const std::vector<std::string>& drawn,
                                       const std::string& from) {
    auto it = std::find(drawn.begin(), drawn.end(), from);
    return std::vector(it, drawn.end());
  }

  static int Count(const std::vector<std::string>& drawn, const std::string& prefix) {
    return static_cast<int>(std::count_if(
        drawn.begin(), drawn.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
  }

  using Ops = std::vector<std::string>;
  // ResetMachine's move to the bottom-left corner, and the preview's last move to the origin.
  const std::string corner = "M 0 496";
  const std::string origin = "M 100 396";
};

TEST_F(ContourOverlay, APlungeFromAboveZeroIsNotDrawn) {
  EXPECT_EQ(
      Draw("G1 X10 Y10 Z5\r\nG1 X20 Y10 Z-1\r\nG1 X30 Y10 Z-1\r\nG1 X30 Y20 Z-1\r\nE\r\n",
           ContourKind::kPreview),
      (Ops{corner, "M 110 386", "M 120 386", "L 130 386 black 1", "L 130 376 black 1", origin}));
}

TEST_F(ContourOverlay, APointAtZeroLeavesThePenAsThePointBeforeSetIt) {
  // The points without a Z word lie at Z 0: after a point below zero the pen stays down, after
  // one above zero it stays up.
  EXPECT_EQ(Draw("G1 X0 Y0 Z-1\r\nG1 X10 Y0\r\nG1 X10 Y10 Z5\r\nG1 X20 Y10\r\nG1 X20 Y20 "
                 "Z-1\r\nG1 X30 Y20 Z-1\r\nE\r\n",
                 ContourKind::kPreview),
            (Ops{corner, "M 100 396", "L 110 396 black 1", "L 110 386 black 1", "M 120 386",
                 "M 120 376", "L 130 376 black 1", origin}));
}

TEST_F(ContourOverlay, AnArcAboveZeroIsSteppedAndLeavesItsPenToTheNextMove) {
  // A quarter circle about (-20, 0) from (0, 0) to (-20, 20) at Z 5, then a straight move.
  const Ops drawn = Draw("G1 X0 Y0 Z5\r\nG3 X-20 Y20 I-20 J0 Z5\r\nG1 X-40 Y20 Z5\r\nE\r\n",
                         ContourKind::kPreview);
  ASSERT_GE(drawn.size(), 6u);
  EXPECT_EQ(drawn[0], corner);
  EXPECT_EQ(drawn[1], "M 100 396");
  // The first step is drawn with the raised pen (the window colour, width 0); the step drawing
  // then switches to the thin blue pen above zero.
  EXPECT_EQ(drawn[2], "L 100 395 window 0");
  const Ops arc(drawn.begin() + 3, drawn.end() - 2);
  EXPECT_GT(arc.size(), 25u);
  for (const std::string& step : arc) EXPECT_EQ(step.substr(step.size() - 7), " blue 1") << step;
  EXPECT_EQ(arc.back(), "L 80 376 blue 1");
  // The straight move starts at a point above zero but with the arc's pen down: it is drawn.
  EXPECT_EQ(drawn[drawn.size() - 2], "L 60 376 blue 1");
  EXPECT_EQ(drawn.back(), origin);
}

TEST_F(ContourOverlay, StraightSegmentsLeaveTheViewWhereArcStepsAreSkipped) {
  // A segment to X -150, left of the view, then a full circle of radius 60 about (0, -60), whose
  // lower part lies below the view.
  const Ops drawn = Draw(
      "G1 X0 Y0 Z-1\r\nG1 X-150 Y0 Z-1\r\nG1 X0 Y0 Z-1\r\nG2 X0 Y0 I0 J-60 "
      "Z-1\r\nE\r\n",
      ContourKind::kPreview);
  ASSERT_GE(drawn.size(), 5u);
  EXPECT_EQ(drawn[2], "L -50 396 black 1");
  EXPECT_EQ(drawn[3], "L 100 396 black 1");
  // The circle's steps as drawn: none below the bottom row (Y -100); where the circle comes back
  // into view, one straight segment along that row joins the last drawn point.
  std::vector<RecordingCanvas::Record> arc;
  for (const auto& r : canvas.records) {
    if (r.op == RecordingCanvas::Op::kLineTo) arc.push_back(r);
  }
  arc.erase(arc.begin(), arc.begin() + 2);  // the two straight segments
  ASSERT_GT(arc.size(), 200u);
  std::vector<std::pair<int64_t, int64_t>> jumps;
  for (size_t i = 1; i < arc.size(); ++i) {
    EXPECT_LE(arc[i].y, 496);
    if (std::abs(arc[i].x - arc[i - 1].x) > 1 || std::abs(arc[i].y - arc[i - 1].y) > 1) {
      EXPECT_EQ(arc[i].y, 496);
      EXPECT_EQ(arc[i - 1].y, 496);
      jumps.emplace_back(arc[i - 1].x, arc[i].x);
    }
  }
  // Across the bottom of the circle about (2, -60) (met 2 units early, so shifted by 2), from
  // right to left: where it crosses Y -100, 2 + 44.7 and 2 - 44.7.
  ASSERT_EQ(jumps.size(), 1u);
  EXPECT_EQ(jumps[0], std::make_pair(int64_t{146}, int64_t{58}));
  EXPECT_EQ(drawn.back(), origin);
}

TEST_F(ContourOverlay, TheApproachRunsFromTheOriginAtZeroToTheFirstCut) {
  m.FirstCutX = 30;
  m.FirstCutY = 20;
  m.FirstCutZ = -2;
  const Ops drawn =
      Draw("G1 X10 Y10 Z5\r\nG1 X10 Y10 Z-1\r\nG1 X40 Y10 Z-1\r\nE\r\n", ContourKind::kOverlay);
  // The overlay, then the approach sweep, which ends at the first G1: the pen is up there.
  const Ops overlay = {corner, "M 110 386", "M 110 386", "L 140 386 black 1",
                       corner, "M 110 386", origin};
  ASSERT_GT(drawn.size(), overlay.size());
  EXPECT_EQ(Ops(drawn.begin(), drawn.begin() + 7), overlay);
  // 30 steps in blue; the raised pen's width 0 until the step that leaves Z 0 (the eighth).
  const Ops approach(drawn.begin() + 7, drawn.end() - 1);
  ASSERT_EQ(approach.size(), 30u);
  EXPECT_EQ(Count(approach, "L"), 30);
  EXPECT_EQ(std::count_if(approach.begin(), approach.begin() + 8,
                          [](const std::string& s) { return s.ends_with(" blue 0"); }),
            8);
  EXPECT_EQ(std::count_if(approach.begin() + 8, approach.end(),
                          [](const std::string& s) { return s.ends_with(" blue 1"); }),
            22);
  EXPECT_EQ(approach.back(), "L 130 376 blue 1");
  EXPECT_EQ(m.PenZ, -2);
  EXPECT_EQ(drawn.back(), origin);
  EXPECT_EQ(m.CutPenColor, kBlue);
  EXPECT_EQ(m.CutPenWidth, 1);

  // Without a cutting point of its own the run draws the one it still holds: none at start.
  m.FirstCutX = m.FirstCutY = m.FirstCutZ = 0;
  const Ops none =
      Draw("G1 X10 Y10 Z5\r\nG1 X10 Y10 Z-1\r\nG1 X40 Y10 Z-1\r\nE\r\n", ContourKind::kOverlay);
  EXPECT_EQ(Count(From(none, "M 110 386"), "L"), 1);  // the overlay's segment only
  EXPECT_EQ(none.back(), origin);
}

TEST_F(ContourOverlay, TheApproachSweepHandlesItsFirstBlockFirst) {
  m.FirstCutX = 10;
  m.FirstCutY = 0;
  m.FirstCutZ = -1;
  // A G1 first: the pen moves to its point without drawing, then the approach starts.
  Ops drawn = Draw("G90\r\nG1 X10 Y10 Z-1\r\nG1 X20 Y10 Z-1\r\nE\r\n", ContourKind::kOverlay);
  EXPECT_EQ(From(drawn, "L 120 386 black 1"),
            (Ops{"L 120 386 black 1", corner, "M 110 386", origin, "L 101 396 blue 1",
                 "L 102 396 blue 1", "L 103 396 blue 1", "L 104 396 blue 1", "L 105 396 blue 1",
                 "L 106 396 blue 1", "L 107 396 blue 1", "L 108 396 blue 1", "L 109 396 blue 1",
                 "L 110 396 blue 1", origin}));
  // An arc first: it is stepped (from Z 10 down to -1) before the approach is drawn.
  drawn = Draw("G3 X-20 Y20 I-20 J0 Z-1\r\nG1 X-40 Y20 Z-1\r\nE\r\n", ContourKind::kOverlay);
  const Ops approachSweep = From(std::vector(drawn.begin() + 1, drawn.end()), corner);
  ASSERT_GE(approachSweep.size(), 14u);
  const Ops beforeApproach(approachSweep.begin(), approachSweep.end() - 12);
  EXPECT_GT(Count(beforeApproach, "L"), 25);
  EXPECT_EQ(beforeApproach.back().rfind("L 80 376 ", 0), 0u) << beforeApproach.back();
  EXPECT_EQ(*(approachSweep.end() - 12), origin);
  EXPECT_EQ(approachSweep.back(), origin);
}

TEST_F(ContourOverlay, AfterAStopOnlyTheStraightSegmentsAreDrawn) {
  m.FirstCutX = 10;
  m.FirstCutY = 0;
  m.FirstCutZ = -1;
  m.StopRequested = true;
  // The arc's walks, its closing move and the approach all end before their first step.
  EXPECT_EQ(Draw("G1 X0 Y0 Z-1\r\nG1 X10 Y0 Z-1\r\nG3 X0 Y10 I-10 J0 Z-1\r\nG1 X-10 Y10 "
                 "Z-1\r\nE\r\n",
                 ContourKind::kOverlay),
            (Ops{corner, "M 100 396", "L 110 396 black 1", "L 90 386 black 1", corner, "M 100 396",
                 origin, origin}));
}

TEST_F(ContourOverlay, OnlyABlockNumberedBelowFortyEndsTheApproachSweep) {
  m.FirstCutX = 10;
  m.FirstCutY = 0;
  m.FirstCutZ = -1;
  // Commands only: no approach.
  EXPECT_EQ(Draw("G90\r\nG71\r\nG40\r\nE\r\n", ContourKind::kOverlay), (Ops{corner, corner}));
  // An M3 ends the sweep like a G1: the approach is drawn there, before the G1 is reached.
  const Ops drawn = Draw("M3\r\nG1 X10 Y10 Z-1\r\nG1 X20 Y10 Z-1\r\nE\r\n", ContourKind::kOverlay);
  const Ops approachSweep = From(std::vector(drawn.begin() + 1, drawn.end()), corner);
  ASSERT_EQ(approachSweep.size(), 13u);
  EXPECT_EQ(approachSweep[1], origin);
  // Blue, with the width the sweep's start left (0) until the step that leaves Z 0 (the fifth).
  EXPECT_EQ(approachSweep[2], "L 101 396 blue 0");
  EXPECT_EQ(approachSweep[6], "L 105 396 blue 0");
  EXPECT_EQ(approachSweep[7], "L 106 396 blue 1");
  EXPECT_EQ(approachSweep[11], "L 110 396 blue 1");
  EXPECT_EQ(approachSweep.back(), origin);
}

}  // namespace
}  // namespace rodida

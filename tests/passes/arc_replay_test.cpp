// The overlay draws the preview's arcs again from what the preview kept: the canvas calls and
// the machine afterwards are those of walking them, and an arc whose inputs changed is walked.
#include "motion/step_drawing.h"
#include "passes/contour.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

class ArcReplay : public testing::SimFixture {
 protected:
  ArcReplay() {
    m.Scale = 0.5f;
    m.OffsetX = m.OffsetY = -3000;
  }

  struct Overlay {
    std::vector<RecordingCanvas::Record> records;
    int32_t penX, penY, penZ, probeX, probeY, idealX, idealY, accZ, decision;
    bool startFound, stopFound;
  };

  // The preview, then the overlay, walking the overlay's arcs again when `replay` is false.
  Overlay PreviewThenOverlay(bool replay, bool stop = false) {
    DrawContour(ctx, ContourKind::kPreview);
    if (!replay) drawing.arcs.SetMode(ArcMemoryMode::kOff);
    canvas.records.clear();
    m.StopRequested = stop;
    DrawContour(ctx, ContourKind::kOverlay);
    m.StopRequested = false;
    return {canvas.records, m.PenX,   m.PenY, m.PenZ,        m.ProbeX,        m.ProbeY,
            m.IdealX,       m.IdealY, m.AccZ, m.ArcDecision, m.ArcStartFound, m.ArcStopFound};
  }

  static void ExpectSame(const Overlay& a, const Overlay& b) {
    ASSERT_EQ(a.records.size(), b.records.size());
    for (size_t i = 0; i < a.records.size(); ++i) {
      const auto& x = a.records[i];
      const auto& y = b.records[i];
      ASSERT_TRUE(x.op == y.op && x.x == y.x && x.y == y.y && x.color == y.color &&
                  x.width == y.width)
          << "canvas call " << i << ": " << x.x << "," << x.y << " against " << y.x << "," << y.y;
    }
    EXPECT_EQ(a.penX, b.penX);
    EXPECT_EQ(a.penY, b.penY);
    EXPECT_EQ(a.penZ, b.penZ);
    EXPECT_EQ(a.probeX, b.probeX);
    EXPECT_EQ(a.probeY, b.probeY);
    EXPECT_EQ(a.idealX, b.idealX);
    EXPECT_EQ(a.idealY, b.idealY);
    EXPECT_EQ(a.accZ, b.accZ);
    EXPECT_EQ(a.decision, b.decision);
    EXPECT_EQ(a.startFound, b.startFound);
    EXPECT_EQ(a.stopFound, b.stopFound);
  }
};

const char* const kArcs =
    "G1 X0 Y0 Z5\r\nG1 X0 Y0 Z-1\r\nG1 X1000 Y0 Z-1\r\nG3 X0 Y1000 I-1000 J0 Z-1\r\n"
    "G2 X-1000 Y0 R1000 Z3\r\nG1 X-1000 Y-500 Z3\r\nG3 X-1000 Y-500 I500 J0 Z-2\r\n"
    "G2 X40 Y-520 I25 J-10 Z-2\r\nG1 X0 Y0 Z5\r\nEND\r\n";

TEST_F(ArcReplay, TheOverlayDrawsAsWalkingItsArcs) {
  SetProgram(kArcs);
  const Overlay walked = PreviewThenOverlay(false);
  const Overlay replayed = PreviewThenOverlay(true);
  EXPECT_GT(walked.records.size(), 20u);
  ExpectSame(walked, replayed);
}

TEST_F(ArcReplay, AStoppedOverlayWalksItsArcs) {
  SetProgram(kArcs);
  ExpectSame(PreviewThenOverlay(false, true), PreviewThenOverlay(true, true));
}

// The placeholder line follows the window: the preview's arcs no longer start where the
// overlay's do, and every one of them is walked.
TEST_F(ArcReplay, ArcsWhoseInputsChangedAreWalked) {
  const char* program =
      "G4?\r\nG1 X0 Y0 Z-1\r\nG1 X1000 Y0 Z-1\r\nG3 X0 Y1000 I-1000 J0 Z-1\r\nG1 X0 Y0 "
      "Z5\r\nEND\r\n";
  SetProgram(program);
  DrawContour(ctx, ContourKind::kPreview);
  // The overlay's program differs: its first move starts the arc elsewhere.
  SetProgram(
      "G1 X0 Y0 Z-1\r\nG1 X1200 Y0 Z-1\r\nG3 X0 Y1200 I-1200 J0 Z-1\r\nG1 X0 Y0 Z5\r\nEND\r\n");
  canvas.records.clear();
  DrawContour(ctx, ContourKind::kOverlay);
  const auto replayedOrWalked = canvas.records;
  drawing.arcs.SetMode(ArcMemoryMode::kOff);
  canvas.records.clear();
  DrawContour(ctx, ContourKind::kOverlay);
  ASSERT_EQ(replayedOrWalked.size(), canvas.records.size());
  for (size_t i = 0; i < canvas.records.size(); ++i) {
    EXPECT_EQ(replayedOrWalked[i].x, canvas.records[i].x) << i;
    EXPECT_EQ(replayedOrWalked[i].y, canvas.records[i].y) << i;
  }
}

}  // namespace
}  // namespace rodida

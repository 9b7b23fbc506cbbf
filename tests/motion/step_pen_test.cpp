#include "motion/step_pen.h"

#include <cstdio>

#include "motion/line_stepper.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

class StepPenTest : public testing::SimFixture {
 protected:
  // The position text of the pen, as the readout is shown it.
  std::string Shown() {
    ShowPosition(ctx);
    return host.position;
  }
};

TEST_F(StepPenTest, PlungeSwitchesToTheCuttingPenBelowZero) {
  StartLog();
  m.NoPause = true;
  m.PenX = m.PenY = 10;
  m.PenZ = 10;
  m.CutPenColor = kRed;
  m.CutPenWidth = 4;
  SetPen(ctx, kBlue, 1);
  MoveLine(ctx, 10, 10, -5);
  std::vector<Color> drawnWith;
  for (const auto& r : canvas.records) {
    if (r.op == RecordingCanvas::Op::kLineTo) drawnWith.push_back(r.color);
  }
  // Steps to Z 9..0 and to -1 are drawn blue; from the step to -2 on, red.
  std::vector<Color> expected(11, kBlue);
  expected.resize(15, kRed);
  EXPECT_EQ(drawnWith, expected);
  EXPECT_TRUE(m.FirstCutSeen);
  EXPECT_EQ(m.FirstCutZ, -2);
  EXPECT_EQ(canvas.PenWidth(), 4);
}

// The readout as each drawn step leaves it (every step is drawn and pumps at this scale).
class ReadoutTest : public StepPenTest {
 protected:
  ReadoutTest() {
    StartLog();
    m.Simulating = true;
    m.NoPause = true;
    m.UnitFactor = 100;
    m.OffsetX = m.OffsetY = -1000;
    host.onPump = [this] { shownAtSteps.emplace_back(host.positionShows, host.position); };
  }
  // The readouts shown at the steps of a move, and what the move's end shows after them.
  void Move(int32_t x, int32_t y) {
    shownAtSteps.clear();
    const int before = host.positionShows;
    MoveLine(ctx, x, y, m.PenZ);
    shownAtEnd = host.positionShows - before;
  }
  std::vector<std::pair<int, std::string>> shownAtSteps;
  int shownAtEnd = 0;
};

TEST_F(ReadoutTest, ReadoutFollowsWholeUnitsOnly) {
  m.PenX = 150;
  m.LastShownX = 1;
  Move(200, 0);
  ASSERT_EQ(shownAtSteps.size(), 50u);
  for (size_t i = 0; i < 49; ++i) EXPECT_EQ(shownAtSteps[i].first, 0) << "step " << i + 1;
  EXPECT_EQ(shownAtSteps[49], std::pair(1, std::string("2.00 : 0.00 : 0")));
  m.PenX = -99;
  m.LastShownX = 0;
  Move(99, 0);  // -99 .. 99 is all whole unit 0
  ASSERT_EQ(shownAtSteps.size(), 198u);
  EXPECT_EQ(shownAtSteps.back().first, shownAtSteps.front().first);
  EXPECT_EQ(shownAtEnd, 1);  // the end of the move shows it
}

TEST_F(StepPenTest, StepsLeftOfOrBelowTheViewAreNotDrawn) {
  StartLog();
  m.Simulating = true;
  m.NoPause = true;
  m.CutPenColor = kRed;
  m.CutPenWidth = 1;
  m.PenX = 0;
  m.PenZ = 1;
  SetPen(ctx, kBlue, 1);
  MoveLine(ctx, -1, 0, 0);   // to x = -1, z = 0
  MoveLine(ctx, -1, 0, -1);  // z = -1 out of view: pen stays blue
  EXPECT_TRUE(canvas.records.empty());
  EXPECT_EQ(canvas.PenColor(), kBlue);
  EXPECT_EQ(host.pumps, 2);  // undrawn steps still let the window hear STOP
  MoveLine(ctx, 0, 0, -1);
  ASSERT_EQ(canvas.records.size(), 1u);
  EXPECT_EQ(canvas.records[0].x, 0);
  EXPECT_EQ(canvas.records[0].y, 496);
  EXPECT_EQ(canvas.PenColor(), kRed);
}

TEST_F(StepPenTest, PenWidthsFollowTheScale) {
  struct Case {
    float scale;
    int32_t width;
    int64_t pixels;
  } cases[] = {{2.5f, 1, 2}, {0.4f, 1, 0}, {7.47f, 1000, 7470}, {1.5f, 1, 2}};
  for (const Case& c : cases) {
    m.Scale = c.scale;
    SetPen(ctx, kRed, c.width);
    EXPECT_EQ(canvas.PenWidth(), c.pixels) << c.scale;
  }
  SetPen(ctx, kBlue, -1);
  EXPECT_EQ(canvas.PenWidth(), 2);
  EXPECT_EQ(canvas.PenColor(), kBlue);
}

TEST_F(StepPenTest, ViewMappingAndPositionText) {
  m.Scale = 7.47f;
  m.OffsetX = -9;
  m.OffsetY = -8;
  EXPECT_EQ(PixelColumn(m, 100), 814);  // round(109 * 7.47)
  EXPECT_EQ(PixelRise(m, 50), 433);     // round(58 * 7.47)
  MoveToXY(ctx, 0, 0);
  EXPECT_EQ(canvas.X(), 67);
  EXPECT_EQ(canvas.Y(), 496 - 60);
  m.UnitFactor = 100;
  m.PenX = 1234;
  m.PenY = -50;
  m.PenZ = -2;
  EXPECT_EQ(Shown(), "12.34 : -0.50 : -2");
  drawing.decimalSeparator = ',';
  EXPECT_EQ(Shown(), "12,34 : -0,50 : -2");
  drawing.decimalSeparator = '.';
  // Every whole position reads as the extended quotient prints, for each unit factor.
  for (int32_t factor : {1, 39, 100}) {
    m.UnitFactor = factor;
    for (int32_t x : {0, 1, -1, 19, -19, 20, 38, 39, 77, 78, -78, 1234567, -2147483647 - 1}) {
      m.PenX = m.PenY = x;
      m.PenZ = 0;
      char expected[64];
      const long double v = static_cast<long double>(x) / factor;
      std::snprintf(expected, sizeof expected, "%.2Lf : %.2Lf : 0", v, v);
      EXPECT_EQ(Shown(), expected) << x << " / " << factor;
    }
  }
  Machine fresh;
  FormCreate(fresh);
  EXPECT_EQ(PointerText(fresh, 10, 20, 496, '.'), "11.00 : 477.00");
  fresh.UnitFactor = 39;
  EXPECT_EQ(PointerText(fresh, 77, 419, 496, ','), "2,00 : 2,00");
  EXPECT_EQ(MapToPixels(1 << 30, 2.5f), int64_t{5} << 29);
  EXPECT_EQ(MapToPixels(-3, 0.5f), -2);
  EXPECT_EQ(MapToPixels(5, 0.5f), 2);
}

}  // namespace
}  // namespace rodida

namespace rodida {
namespace {

TEST_F(StepPenTest, RememberedPixelRangesGiveTheDirectMapping) {
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (float scale : {0.07f, 0.1f, 0.333333f, 0.49f, 0.5f, 2.5f, 7.47f}) {
    canvas.records.clear();
    m.Scale = scale;
    m.OffsetX = -3700;
    m.OffsetY = -1100;
    m.PenX = 0;
    m.PenY = 0;
    for (int i = 0; i < 20000; ++i) {
      const uint32_t r = next() >> 16;
      const uint8_t flags = static_cast<uint8_t>((r & 1 ? kXPlus : kXMinus) | (r & 2 ? kYPlus : 0));
      MoveLine(ctx, Add32(m.PenX, FlagStep(flags, 0)), Add32(m.PenY, FlagStep(flags, 2)), m.PenZ);
      if (PixelColumn(m, m.PenX) < 0 || PixelRise(m, m.PenY) < 0) continue;  // not drawn
      ASSERT_EQ(canvas.X(), PixelColumn(m, m.PenX)) << scale << " " << m.PenX;
      ASSERT_EQ(canvas.Y(), canvas.Height() - PixelRise(m, m.PenY)) << scale << " " << m.PenY;
    }
  }
}

// The thin pens are one pixel wide: 1 / Scale units, rounded half to even, never below 1.
TEST(ThinPenWidth, IsOnePixelInUnits) {
  const struct {
    float scale;
    int32_t width;
  } cases[] = {{1.0f, 1}, {0.07f, 14}, {0.4f, 2}, {0.16f, 6}, {2.0f, 1}, {0.001f, 1000}};
  for (const auto& c : cases) {
    Machine m;
    m.Scale = c.scale;
    EXPECT_EQ(ThinPenWidth(m), c.width) << c.scale;
  }
}

}  // namespace
}  // namespace rodida

namespace rodida {
namespace {

TEST_F(ReadoutTest, ReadoutFollowsWholeUnitsOfYAsOfX) {
  m.PenY = 150;
  m.LastShownY = 1;
  Move(0, 200);
  ASSERT_EQ(shownAtSteps.size(), 50u);
  for (size_t i = 0; i < 49; ++i) EXPECT_EQ(shownAtSteps[i].first, 0) << "step " << i + 1;
  EXPECT_EQ(shownAtSteps[49], std::pair(1, std::string("0.00 : 2.00 : 0")));
  Move(0, 299);  // 201 .. 299 stay whole unit 2
  ASSERT_EQ(shownAtSteps.size(), 99u);
  EXPECT_EQ(shownAtSteps.back().first, shownAtSteps.front().first);
  const int shown = host.positionShows;
  Move(1, 300);
  ASSERT_EQ(shownAtSteps.size(), 1u);
  EXPECT_EQ(shownAtSteps[0], std::pair(shown + 1, std::string("0.01 : 3.00 : 0")));
}

TEST_F(StepPenTest, PureZMoveShowsItsEndOnly) {
  StartLog();
  m.Simulating = true;
  m.NoPause = true;
  m.UnitFactor = 100;
  m.PenX = 1234;
  m.PenY = -50;
  m.PenZ = 10;
  m.LastShownX = 12;
  m.LastShownY = 0;
  m.OffsetX = m.OffsetY = -1000;  // every step in view, so every step pumps
  std::vector<std::string> shownDuringSteps;
  host.onPump = [&] { shownDuringSteps.push_back(host.position); };
  MoveLine(ctx, 1234, -50, -5);
  // Z takes no part in the whole-unit test: the steps leave the readout as it was.
  EXPECT_EQ(shownDuringSteps, std::vector<std::string>(15, "   0:0"));
  EXPECT_EQ(host.positionShows, 1);
  EXPECT_EQ(host.position, "12.34 : -0.50 : -5");
  EXPECT_EQ(m.LastShownX, 12);
  EXPECT_EQ(m.LastShownY, 0);
}

}  // namespace
}  // namespace rodida

/*
 * Draws on a RasterCanvas and reads single pixels back as a QImage. The first test goes through
 * the step pen, which picks the pen by depth, and through a saved PNG; the others call the canvas
 * directly. Pen colour, width and the last point stay set between calls, so each LineTo starts
 * where the one before ended. Rows count downwards from the top, while a picture that grows stays
 * at its bottom left corner.
 */
#include "raster/raster_canvas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <limits>

#include "gui/canvas_image.h"
#include "log/sim_log.h"
#include "motion/line_stepper.h"
#include "motion/step_drawing.h"
#include "motion/step_pen.h"
#include "raster/picture_file.h"
#include "raster/relief.h"
#include "reader/line_words.h"
#include "run/headless_host.h"
#include "run/run_context.h"

namespace rodida {
namespace {

bool IsColor(const QImage& image, int x, int y, QColor color) {
  return image.pixelColor(x, y) == color;
}

TEST(RasterCanvas, CutsAreRedBelowZeroAndTravelIsBlueAbove) {
  Machine m;
  FormCreate(m);
  m.Scale = 1.0f;
  // The pen MoveLine takes below Z = 0. SetPen here asks only for blue, so red pixels show that
  // the plunge changed pens.
  m.CutPenColor = kRed;
  m.CutPenWidth = 10;
  RasterCanvas canvas(200, 100);
  HeadlessHost host("50", CompensationSide::kOff);
  SimLog log;
  StepDrawing drawing;
  LineWordCache lineWords;
  RunContext ctx{m, canvas, host, log, drawing, lineWords};
  m.PenX = 10;
  m.PenY = 50;
  m.PenZ = 5;
  MoveToXY(ctx, 10, 50);
  SetPen(ctx, kBlue, 1);
  MoveLine(ctx, 60, 50, 5);    // travel above Z = 0
  MoveLine(ctx, 60, 50, -2);   // plunge
  MoveLine(ctx, 160, 50, -2);  // cut

  // The process id keeps test processes running side by side from overwriting each other's
  // picture.
  const auto png = std::filesystem::temp_directory_path() /
                   ("rodida-raster-test-" + std::to_string(::getpid()) + ".png");
  ASSERT_EQ(SavePicture(canvas.Picture(), png.string(), {}), "");
  const QImage image(QString::fromStdString(png.string()));
  std::filesystem::remove(png);
  ASSERT_EQ(image.size(), QSize(200, 100));
  // QImages of different formats compare unequal, and the loaded PNG may have another one, hence
  // the conversion.
  EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), CanvasImage(canvas));  // every pixel kept
  EXPECT_TRUE(IsColor(image, 30, 50, Qt::blue));
  EXPECT_TRUE(IsColor(image, 30, 47, Qt::white));  // the travel line is thin
  EXPECT_TRUE(IsColor(image, 110, 50, Qt::red));
  EXPECT_TRUE(IsColor(image, 110, 46, Qt::red));  // the cut is as wide as the pen
  EXPECT_TRUE(IsColor(image, 110, 40, Qt::white));
  // The path ends at column 160 and half the pen is 5 pixels, so the cap reaches column 164 but
  // not 175.
  EXPECT_TRUE(IsColor(image, 164, 50, Qt::red));  // round cap at the end
  EXPECT_TRUE(IsColor(image, 175, 50, Qt::white));
}

TEST(RasterCanvas, ShallowStaircaseColoursItsSteps) {
  // A shallow staircase of one-pixel steps with a thin pen: every step's pixel is coloured.
  RasterCanvas merged(400, 50);
  merged.SetPenColor(kBlack);
  merged.SetPenWidth(0);
  merged.MoveTo(0, 10);
  // The row changes only at x = 100, 200 and 300, each time by one diagonal step.
  for (int x = 1; x <= 300; ++x) merged.LineTo(x, 10 + x / 100);
  const QImage image = CanvasImage(merged);
  for (int x = 0; x <= 300; ++x) {
    const int y = 10 + x / 100;
    EXPECT_TRUE(IsColor(image, x, y, Qt::black)) << x;
  }
}

TEST(RasterCanvas, FarPointsAndHugePensDoNotBreakDrawing) {
  RasterCanvas canvas(100, 100);
  canvas.SetPenColor(kRed);
  canvas.SetPenWidth(int64_t{1} << 40);
  canvas.MoveTo(50, 50);
  canvas.LineTo(int64_t{1} << 40, -(int64_t{1} << 41));
  canvas.SetPenWidth(-3);
  // Starts at the far point left by the line before, so a segment also comes into the picture from
  // outside, now with a negative width.
  canvas.LineTo(20, 20);
  EXPECT_TRUE(IsColor(CanvasImage(canvas), 99, 99, Qt::red));
}

TEST(RasterCanvas, ExtremeCoordinatesAndWidthsAreSafe) {
  // Every pair of extreme points, with a thin, a wide and a vast pen: no overflow, no hang.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  const int64_t points[] = {kMin, kMin + 1,         -(int64_t{1} << 61), -1,  0,
                            50,   int64_t{1} << 29, int64_t{1} << 61,    kMax};
  for (int64_t width : {int64_t{0}, int64_t{5}, int64_t{1} << 30, kMax}) {
    RasterCanvas canvas(100, 100);
    canvas.SetPenColor(kRed);
    canvas.SetPenWidth(width);
    for (int64_t x : points) {
      for (int64_t y : points) {
        canvas.MoveTo(50, 50);
        canvas.LineTo(x, y);
        // Joins two far points: with x = kMin and y = kMax both differences exceed int64_t.
        canvas.LineTo(y, x);
        canvas.LineTo(x, x);
      }
    }
    // Each group of lines starts at (50, 50), so even the thinnest pen must have coloured this
    // pixel.
    EXPECT_TRUE(IsColor(CanvasImage(canvas), 50, 50, Qt::red)) << width;
  }
}

TEST(RasterCanvas, ResizeKeepsThePictureAtTheBottomLeft) {
  RasterCanvas canvas(50, 50);
  canvas.SetPenColor(kBlue);
  canvas.SetPenWidth(0);
  canvas.MoveTo(0, 49);
  canvas.LineTo(10, 49);
  canvas.Resize(80, 70);
  // The 20 new rows go on top, so row 49 becomes row 69.
  EXPECT_TRUE(IsColor(CanvasImage(canvas), 5, 69, Qt::blue));
  // The last point must move with the picture: from an unmoved (10, 49) this line would slant and
  // leave (15, 69) white.
  canvas.LineTo(20, 69);
  EXPECT_TRUE(IsColor(CanvasImage(canvas), 15, 69, Qt::blue));
}

// A new canvas is white already, so a clear of the whole picture may skip the work; a clear
// after drawing, also one after a partial clear, must not.
TEST(RasterCanvas, ClearingTheWholePictureLeavesItWhite) {
  const struct Case {
    const char* name;
    bool draws;
    bool clearsLeftHalfFirst;
    bool drawsAgain;
  } cases[] = {
      {"nothing drawn", false, false, false},
      {"drawn", true, false, false},
      {"drawn, left half cleared", true, true, false},
      {"left half cleared, then drawn", false, true, true},
      {"drawn, cleared, drawn again", true, false, true},
  };
  const auto draw = [](RasterCanvas& canvas) {
    canvas.SetPenColor(kRed);
    canvas.SetPenWidth(3);
    canvas.MoveTo(2, 5);
    // Gives the stroke a depth, so the relief check below shows that a full clear resets depths as
    // well as colours.
    canvas.SetStrokeZ(-4);
    canvas.LineTo(37, 25);
  };
  for (const Case& c : cases) {
    RasterCanvas canvas(40, 30);
    canvas.KeepRelief(true);
    if (c.draws) draw(canvas);
    // Clears columns 0 to 19 only; a line drawn before runs on to column 37, so the picture is not
    // white yet.
    if (c.clearsLeftHalfFirst) canvas.FillRect(0, 0, 20, 30);
    if (c.drawsAgain) draw(canvas);
    canvas.FillRect(0, 0, 40, 30);
    const QImage image = CanvasImage(canvas);
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) coloured += IsColor(image, x, y, Qt::white) ? 0 : 1;
    }
    EXPECT_EQ(coloured, 0) << c.name;
    EXPECT_EQ(DeepestOf(canvas.Relief()), 0) << c.name;
    // And the clear drew nothing: the next drawing shows.
    draw(canvas);
    EXPECT_TRUE(IsColor(CanvasImage(canvas), 2, 5, Qt::red)) << c.name;
  }
}

}  // namespace
}  // namespace rodida

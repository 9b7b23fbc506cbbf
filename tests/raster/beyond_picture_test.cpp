// Moves that leave the picture at its right or top edge (or left of it or below it, where
// nothing is drawn), turn, cross Z = 0 out there and come back paint every pixel as the
// unit-step reference does, with thin and wide pens and at scales where a pixel is many steps or a
// step many pixels, negative ones too; and a line drawn on the canvas itself after a move, as the
// contour draws its straight moves, starts at the pen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log/sim_log.h"
#include "motion/line_stepper.h"
#include "motion/step_drawing.h"
#include "motion/step_pen.h"
#include "raster/raster_canvas.h"
#include "reader/line_words.h"
#include "run/headless_host.h"
#include "run/run_context.h"
#include "support/unit_step_reference.h"

namespace rodida {
namespace {

struct Setting {
  float scale;
  int32_t offsetX, offsetY;
  int32_t cutPenWidth;  // internal units
  bool simulating;
};

struct Point {
  int32_t x, y, z;
};

// Draws the path on `canvas` and returns its pixels with the steps counted; `canvasLines`: a
// line drawn on the canvas itself follows each move; `unitSteps`: the unit-step reference takes
// the moves.
std::vector<uint32_t> Walk(RasterCanvas& canvas, const Setting& s, const std::vector<Point>& path,
                           bool canvasLines, bool unitSteps, int64_t& steps) {
  Machine m;
  FormCreate(m);
  m.RunMode = true;
  m.NoPause = true;
  m.Scale = s.scale;
  m.OffsetX = s.offsetX;
  m.OffsetY = s.offsetY;
  m.UnitFactor = 100;
  m.Simulating = s.simulating;
  m.CutPenColor = kRed;
  m.CutPenWidth = s.cutPenWidth;
  HeadlessHost host("50", CompensationSide::kOff);
  SimLog log;
  StepDrawing drawing;
  LineWordCache words;
  RunContext ctx(m, canvas, host, log, drawing, words);
  testing::UnitStepReference reference(ctx);
  if (unitSteps) ctx.substitute = &reference;
  ClearView(ctx);
  SetPen(ctx, kBlue, 1);
  m.PenX = path.front().x;
  m.PenY = path.front().y;
  m.PenZ = path.front().z;
  MoveToXY(ctx, m.PenX, m.PenY);
  for (size_t i = 1; i < path.size(); ++i) {
    MoveLine(ctx, path[i].x, path[i].y, path[i].z);
    if (!canvasLines) continue;
    // A line drawn on the canvas itself, as the contour draws its straight moves, starts where
    // the pen is: back to the first point and again to the pen, not stepped.
    const int64_t height = canvas.Height();
    canvas.LineTo(PixelColumn(m, path[0].x), height - PixelRise(m, path[0].y));
    canvas.LineTo(PixelColumn(m, m.PenX), height - PixelRise(m, m.PenY));
  }
  steps = m.StepCount;
  const PictureView picture = canvas.Picture();
  return std::vector<uint32_t>(
      picture.pixels, picture.pixels + static_cast<size_t>(picture.width) * picture.height);
}

TEST(BeyondThePicture, MovesOutThereDrawAsTheUnitStepWalk) {
  const std::vector<Setting> settings = {
      {0.05f, 0, 0, 40, true},       // a pixel is 20 steps, a thin cutting pen
      {0.05f, 0, 0, 400, false},     // a pen of 20 pixels
      {0.2f, -100, -50, 150, true},  // a pen of 30 pixels
      {0.011f, 3000, -2000, 3000, true},
      {1.0f, -7, 3, 2, true},     // a pixel a step
      {2.5f, 0, 0, 8, false},     // a step is more than two pixels: no pixel ranges
      {9.3f, -48, -15, 1, true},  // a step is nine pixels, a pen of nine
      {0.01f, -(1 << 30) - 12345, 1 << 30, 500, true},  // distances beyond 2^29
      {-0.05f, 100, 100, 40, true},  // the view mirrored: the path mirrors with it
      {-2.0f, 0, 0, 4, true},
      {0.05f, 0, 0, -400, true},  // a negative width draws the thinnest line
  };
  for (const Setting& s : settings) {
    const double unitsPerPixel = 1.0 / s.scale;
    // The picture's width and height in units, from the offset.
    const int32_t w = static_cast<int32_t>(300 * unitsPerPixel);
    const int32_t h = static_cast<int32_t>(200 * unitsPerPixel);
    const int32_t x0 = s.offsetX + w / 3, y0 = s.offsetY + h / 3;
    const std::vector<Point> path = {
        {x0, y0, -1},
        {x0 + 3 * w, y0 + h / 7, -1},      // out to the right, shallow
        {x0 + 3 * w + 5, y0 + 2 * h, -1},  // up, beyond the top-right corner
        {x0 + 4 * w, y0 + 2 * h + 9, 3},   // across Z = 0 out there
        {x0 + w / 2, y0 + 3 * h, -2},      // along above the top
        {x0 + w / 2 + 1, y0 + h / 2, -2},  // back into the picture from above
        {x0 + w + w / 2, y0 + h / 2, -2},  // out at the right, on a row
        {x0 + 3 * w, y0 + h / 2, -2},      // on along it (a line in the same direction)
        {x0, y0 + h / 4, -1},              // back across the whole picture
        {x0 + 2 * w, y0 + h / 8, -1},      // out at the right, low
        {x0 + 2 * w, y0 + h - h / 8, -1},  // up out there
        {x0 + w / 2, y0 + h - h / 8, -1},  // back in, high: nothing was painted between
        {x0 + 2 * w, y0 - 3 * h, -1},      // out below (nothing is drawn there)
        {x0 + 2 * w, y0 + 5 * h, 1},       // up on the far right, from below to above
        {x0 + 10, y0 + 10, -1},
        {x0 - 2 * w, y0 + h / 3, -1},     // out at the left (nothing is drawn there)
        {x0 - 2 * w, y0 - 2 * h, 2},      // down out there, across Z = 0
        {x0 + w / 2, y0 - 2 * h, 2},      // along below the view
        {x0 + w / 4, y0 + h / 4, 1},      // back in from below
        {x0 - w, y0 + h / 2 + 1, 1},      // out at the left with the thin pen
        {x0 + 3 * w, y0 + h / 2 - 1, 1},  // and across the whole picture out at the right
    };
    for (const auto& [width, height] : {std::pair{300, 200}, std::pair{301, 199}}) {
      // Without the lines on the canvas, each move starts where the one before left the canvas.
      for (bool canvasLines : {true, false}) {
        SCOPED_TRACE(::testing::Message()
                     << "scale " << s.scale << " pen " << s.cutPenWidth << " size " << width << "x"
                     << height << " lines " << canvasLines);
        RasterCanvas quiet(width, height);
        RasterCanvas unit(width, height);
        int64_t quietSteps = 0, unitSteps = 0;
        const std::vector<uint32_t> a = Walk(quiet, s, path, canvasLines, false, quietSteps);
        const std::vector<uint32_t> b = Walk(unit, s, path, canvasLines, true, unitSteps);
        EXPECT_EQ(quietSteps, unitSteps);
        size_t first = 0;
        while (first < a.size() && a[first] == b[first]) ++first;
        EXPECT_EQ(first, a.size())
            << "first differing pixel: row " << first / width << " column " << first % width;
      }
    }
  }
}

}  // namespace
}  // namespace rodida

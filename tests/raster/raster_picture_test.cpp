// The raster canvas's picture, pixel for pixel, against the picture that the same canvas calls
// give by the drawing rule (tests/support/reference_raster.h, computed without the canvas): for
// step patterns, for bands, for steps that leave the view, and for whole runs of the example
// programs under their settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gui/canvas_image.h"
#include "log/sim_log.h"
#include "motion/line_stepper.h"
#include "motion/step_drawing.h"
#include "motion/step_pen.h"
#include "raster/raster_canvas.h"
#include "reader/line_words.h"
#include "reader/program_loader.h"
#include "run/draw_run.h"
#include "run/headless_host.h"
#include "run/run_context.h"
#include "support/recording_canvas.h"
#include "support/reference_raster.h"

namespace rodida {
namespace {

using testing::ColorOfRgb;
using testing::ReferencePicture;

constexpr int kWidth = 880;
constexpr int kHeight = 496;
const std::filesystem::path kSource = RODIDA_SOURCE_DIR;

// Hands every call to a recording canvas and to the raster canvas, each with the pen as set.
class TeeCanvas : public Canvas {
 public:
  TeeCanvas(int width, int height)
      : Canvas(width, height), recorder(width, height), raster(width, height) {}
  void MoveTo(int64_t x, int64_t y) override {
    Sync();
    recorder.MoveTo(x, y);
    raster.MoveTo(x, y);
  }
  void LineTo(int64_t x, int64_t y) override {
    Sync();
    recorder.LineTo(x, y);
    raster.LineTo(x, y);
  }
  void FillRect(int left, int top, int right, int bottom) override {
    Sync();
    recorder.FillRect(left, top, right, bottom);
    raster.FillRect(left, top, right, bottom);
  }

  RecordingCanvas recorder;
  RasterCanvas raster;

 private:
  void Sync() {
    for (Canvas* c : {static_cast<Canvas*>(&recorder), static_cast<Canvas*>(&raster)}) {
      c->SetPenColor(PenColor());
      c->SetPenWidth(PenWidth());
    }
  }
};

Color PixelColor(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return ColorOfRgb(c.red(), c.green(), c.blue());
}

// Empty when the canvas's picture is the reference picture of its calls; otherwise how many
// pixels differ and where the first few are.
std::string Differences(TeeCanvas& canvas) {
  ReferencePicture reference(canvas.Width(), canvas.Height());
  reference.Replay(canvas.recorder.records);
  const QImage image = CanvasImage(canvas.raster);
  int count = 0;
  std::ostringstream out;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const Color actual = PixelColor(image, x, y), expected = reference.At(x, y);
      if (actual == expected) continue;
      if (++count <= 5) {
        out << " (" << x << ", " << y << "): " << std::hex << actual << " instead of " << expected
            << std::dec;
      }
    }
  }
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ:" + out.str();
}

// A machine drawing on a tee canvas through the step pen, at a chosen scale.
struct Stepping {
  explicit Stepping(float scale, int width = kWidth, int height = kHeight)
      : canvas(width, height), host("50", CompensationSide::kOff), ctx{m,   canvas,  host,
                                                                       log, drawing, lineWords} {
    FormCreate(m);
    m.Scale = scale;
  }
  Machine m;
  TeeCanvas canvas;
  HeadlessHost host;
  SimLog log;
  StepDrawing drawing;
  LineWordCache lineWords;
  RunContext ctx;
};

// Lines of unit steps on the canvas: each point a LineTo from the last.
void Steps(Canvas& canvas, int64_t x, int64_t y, const std::vector<std::pair<int, int>>& steps) {
  canvas.MoveTo(x, y);
  for (const auto& [dx, dy] : steps) {
    x += dx;
    y += dy;
    canvas.LineTo(x, y);
  }
}

std::vector<std::pair<int, int>> Repeat(std::vector<std::pair<int, int>> pattern, int times) {
  std::vector<std::pair<int, int>> steps;
  for (int i = 0; i < times; ++i) steps.insert(steps.end(), pattern.begin(), pattern.end());
  return steps;
}

struct ThinCase {
  const char* name;
  std::vector<std::pair<int, int>> steps;
};

TEST(RasterPicture, ThinStepsColourExactlyTheirPixels) {
  const ThinCase cases[] = {
      {"four-connected staircase", Repeat({{1, 0}, {0, -1}}, 150)},
      {"eight-connected diagonal", Repeat({{1, 1}}, 200)},
      {"shallow staircase", Repeat({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 1}}, 60)},
      {"steep staircase going back", Repeat({{0, 1}, {0, 1}, {-1, 0}, {0, 0}}, 80)},
      {"a turn back over itself", Repeat({{1, 0}, {1, 0}, {1, 0}, {-1, 0}, {-1, 0}, {0, 1}}, 40)},
  };
  for (const ThinCase& c : cases) {
    for (int width : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(width));
      TeeCanvas canvas(400, 300);
      canvas.SetPenColor(kRed);
      canvas.SetPenWidth(width);
      Steps(canvas, 50, 150, c.steps);
      EXPECT_EQ(Differences(canvas), "");
      // Independently of the rule's wording: the red pixels are the step points, no more.
      std::set<std::pair<int64_t, int64_t>> points{{50, 150}};
      for (const auto& r : canvas.recorder.records) {
        if (r.x >= 0 && r.y >= 0 && r.x < 400 && r.y < 300) points.insert({r.x, r.y});
      }
      const QImage image = CanvasImage(canvas.raster);
      size_t red = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) red += PixelColor(image, x, y) == kRed;
      }
      EXPECT_EQ(red, points.size());
      for (const auto& [x, y] : points) EXPECT_EQ(PixelColor(image, x, y), kRed) << x << " " << y;
    }
  }
}

TEST(RasterPicture, ThinLinesAreStandardOnePixelLines) {
  // Slopes with exact halves, long and short, steep and flat, in both directions, and points
  // far outside the picture.
  const std::pair<std::pair<int64_t, int64_t>, std::pair<int64_t, int64_t>> lines[] = {
      {{10, 10}, {30, 11}},           {{30, 11}, {10, 10}},  {{5, 200}, {395, 17}},
      {{200, 5}, {201, 290}},         {{300, 280}, {12, 3}}, {{-5000, 150}, {6000, 160}},
      {{100, -100000}, {120, 90000}}, {{0, 0}, {399, 299}},  {{7, 9}, {9, 12}},
  };
  TeeCanvas canvas(400, 300);
  canvas.SetPenColor(kBlack);
  canvas.SetPenWidth(0);
  for (const auto& [from, to] : lines) {
    canvas.MoveTo(from.first, from.second);
    canvas.LineTo(to.first, to.second);
  }
  EXPECT_EQ(Differences(canvas), "");
  const QImage image = CanvasImage(canvas.raster);
  EXPECT_EQ(PixelColor(image, 20, 11), kBlack);  // (20, 10.5): halves go to the larger row
  EXPECT_EQ(PixelColor(image, 20, 10), Color{0xFFFFFF});
}

// The run of `color` through (x, y) in the row: its first and last column.
std::pair<int, int> RunInRow(const QImage& image, int x, int y, Color color) {
  int left = x, right = x;
  while (left > 0 && PixelColor(image, left - 1, y) == color) --left;
  while (right + 1 < image.width() && PixelColor(image, right + 1, y) == color) ++right;
  return {left, right};
}

std::pair<int, int> RunInColumn(const QImage& image, int x, int y, Color color) {
  int top = y, bottom = y;
  while (top > 0 && PixelColor(image, x, top - 1) == color) --top;
  while (bottom + 1 < image.height() && PixelColor(image, x, bottom + 1) == color) ++bottom;
  return {top, bottom};
}

TEST(RasterPicture, AxisParallelBandsAreExactlyAsWideAsThePen) {
  for (int width = 2; width <= 9; ++width) {
    SCOPED_TRACE("width " + std::to_string(width));
    TeeCanvas canvas(300, 300);
    canvas.SetPenColor(kRed);
    canvas.SetPenWidth(width);
    Steps(canvas, 100, 250, Repeat({{0, -1}}, 200));        // up column 100
    Steps(canvas, 150, 20, Repeat({{1, 0}, {0, 0}}, 100));  // along row 20
    EXPECT_EQ(Differences(canvas), "");
    const QImage image = CanvasImage(canvas.raster);
    // Odd widths centred on the path; even ones with half the width on each side of the line
    // through the top-left corners of the path's pixels.
    const int before = width / 2;
    for (int y = 60; y <= 240; ++y) {
      EXPECT_EQ(RunInRow(image, 100, y, kRed),
                std::make_pair(100 - before, 100 - before + width - 1))
          << "row " << y;
    }
    for (int x = 160; x <= 240; ++x) {
      EXPECT_EQ(RunInColumn(image, x, 20, kRed),
                std::make_pair(20 - before, 20 - before + width - 1))
          << "column " << x;
    }
  }
}

// The stepper's bands at a small scale, where many steps share a pixel, for every width of a
// short range, as straight as the steps' columns.
TEST(RasterPicture, SteppedBandsKeepTheirEdgeOnEveryRow) {
  for (int32_t cutter = 40; cutter <= 200; cutter += 20) {
    SCOPED_TRACE("pen " + std::to_string(cutter) + " units");
    Stepping s(0.05f);
    s.m.CutPenColor = kRed;
    s.m.CutPenWidth = cutter;
    s.m.PenZ = -1;
    MoveToXY(s.ctx, 2013, 1000);
    SetPen(s.ctx, kRed, cutter);
    MoveLine(s.ctx, 2013, 8000, -1);  // a column: the band's edges are straight
    MoveLine(s.ctx, 9000, 8000, -1);  // a row
    MoveLine(s.ctx, 3000, 3000, -1);  // a slant back
    EXPECT_EQ(Differences(s.canvas), "");
    const QImage image = CanvasImage(s.canvas.raster);
    const int column = static_cast<int>(PixelColumn(s.m, 2013));
    const int top = kHeight - static_cast<int>(PixelRise(s.m, 7000));
    const int bottom = kHeight - static_cast<int>(PixelRise(s.m, 2000));
    const auto edges = RunInRow(image, column, bottom, kRed);
    EXPECT_EQ(edges.second - edges.first + 1, s.canvas.PenWidth());
    for (int y = top; y <= bottom; ++y)
      EXPECT_EQ(RunInRow(image, column, y, kRed).first, edges.first);
  }
}

TEST(RasterPicture, StepsThatLeaveTheViewAndComeBack) {
  for (int32_t cutter : {1, 12, 13}) {
    SCOPED_TRACE("pen " + std::to_string(cutter) + " units");
    Stepping s(1.0f, 200, 150);
    s.m.CutPenColor = kRed;
    s.m.CutPenWidth = cutter;
    s.m.PenZ = -1;
    MoveToXY(s.ctx, 40, 40);
    SetPen(s.ctx, kRed, cutter);
    MoveLine(s.ctx, -30, 70, -1);  // left of the view
    MoveLine(s.ctx, 60, 100, -1);  // and back: a straight joining segment
    MoveLine(s.ctx, 80, -40, -1);  // below it
    MoveLine(s.ctx, 150, 20, -1);
    MoveLine(s.ctx, 400, 300, -1);  // beyond the right and top edges, which are not tested
    MoveLine(s.ctx, 120, 120, -1);
    EXPECT_EQ(Differences(s.canvas), "");
  }
}

TEST(RasterPicture, PlungesSwitchBetweenTwoWidePens) {
  // At scale 2.5 the travel pen is 2 pixels wide and the cutting pen 22: every plunge and lift
  // changes between two wide pens, on steps of two and three pixels.
  Stepping s(2.5f, 300, 200);
  s.m.CutPenColor = kRed;
  s.m.CutPenWidth = 9;
  s.m.PenZ = 2;
  MoveToXY(s.ctx, 10, 10);
  SetPen(s.ctx, kBlue, 1);
  for (int32_t i = 0; i < 8; ++i) {
    MoveLine(s.ctx, 10 + 12 * i, 10 + 5 * (i % 3), -1);
    MoveLine(s.ctx, 16 + 12 * i, 40 - 3 * i, -1);
    MoveLine(s.ctx, 16 + 12 * i, 40 - 3 * i, 2);
  }
  EXPECT_EQ(Differences(s.canvas), "");
}

TEST(RasterPicture, HugePensAreCutByGeometryOnly) {
  // Pens far wider than the picture, their lines far outside it: what reaches in is painted.
  for (int64_t width : {int64_t{3475}, int64_t{3476}, int64_t{20001}}) {
    SCOPED_TRACE("width " + std::to_string(width));
    TeeCanvas canvas(300, 200);
    canvas.SetPenColor(kBlue);
    canvas.SetPenWidth(0);
    canvas.MoveTo(0, 0);
    canvas.LineTo(299, 199);
    canvas.SetPenColor(kRed);
    canvas.SetPenWidth(width);
    canvas.MoveTo(300 + width / 2 + 40, 100);  // its round end reaches in from the right
    canvas.LineTo(300 + width / 2 - 30, 130);
    canvas.MoveTo(-width / 2 - 20, -5000);  // a line passing left of the picture
    canvas.LineTo(-width / 2 + 10, 5000);
    EXPECT_EQ(Differences(canvas), "");
  }
}

// One DRAW of a program on a tee canvas.
struct DrawnProgram {
  DrawnProgram(ProgramText lines, const char* radius, CompensationSide side)
      : canvas(kWidth, kHeight), host(radius, side), ctx{m, canvas, host, log, drawing, lineWords} {
    FormCreate(m);
    m.FileName = "TEIL.CNC";
    m.ProgramLines = std::move(lines);
    m.RunMode = true;
    const auto logPath = std::filesystem::temp_directory_path() /
                         ("rodida-picture-" + std::to_string(::getpid()) + ".LOG");
    log.SetPathOverride(logPath.string());
    LineButtonClick(ctx);
    std::filesystem::remove(logPath);
  }
  Machine m;
  TeeCanvas canvas;
  HeadlessHost host;
  SimLog log;
  StepDrawing drawing;
  LineWordCache lineWords;
  RunContext ctx;
};

ProgramText Example(const std::string& name) {
  return LoadProgram((kSource / "examples" / (name + ".cnc")).string()).lines;
}

constexpr CompensationSide kLeft = CompensationSide::kLeft, kOff = CompensationSide::kOff,
                           kRight = CompensationSide::kRight;

TEST(RasterPicture, RadiusOneContourShowsItsRedPathBesideTheBlack) {
  // Radius 1 internal unit ("10" tenths, no unit command): a red pen of width 1 at this scale.
  const char* program =
      "G90\r\nG4?\r\nG1 X100 Y100 Z5\r\nG1 X100 Y100 Z-1\r\nG1 X100 Y800 Z-1\r\n"
      "G1 X1400 Y800 Z-1\r\nG1 X1400 Y100 Z-1\r\nG1 X100 Y100 Z-1\r\nG1 X100 Y100 Z5\r\n"
      "G40\r\nEND\r\n";
  DrawnProgram run(SplitProgramText(program), "10", kLeft);
  int redLines = 0;
  for (const auto& r : run.canvas.recorder.records) {
    if (r.op != RecordingCanvas::Op::kLineTo || r.color != kRed) continue;
    ++redLines;
    ASSERT_LE(r.width, 1);  // the thin pen
  }
  ASSERT_GT(redLines, 1000);
  EXPECT_EQ(Differences(run.canvas), "");
  const QImage image = CanvasImage(run.canvas.raster);
  int red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) red += PixelColor(image, x, y) == kRed;
  }
  EXPECT_GT(red, 1000);  // most of the compensated path lies a pixel beside the contour
}

TEST(RasterPicture, HugeCutterOffThePicture) {
  // Radius 10 inches ("100" tenths) after G70: a red pen of thousands of pixels, whose last
  // steps lie far off the right edge, must still cover the travel lines it passes over.
  DrawnProgram run(Example("inch-slot"), "100", kOff);
  int64_t widest = 0;
  for (const auto& r : run.canvas.recorder.records) widest = std::max(widest, r.width);
  EXPECT_GT(widest, 3000);
  EXPECT_EQ(Differences(run.canvas), "");
}

// The band of the straight move at column `x` between rows of y0 and y1: every row alike.
void ExpectStraightBand(const DrawnProgram& run, int32_t x, int32_t y0, int32_t y1) {
  TeeCanvas& canvas = const_cast<TeeCanvas&>(run.canvas);
  const QImage image = CanvasImage(canvas.raster);
  const int column = static_cast<int>(PixelColumn(run.m, x));
  const int top = kHeight - static_cast<int>(PixelRise(run.m, std::max(y0, y1)));
  const int bottom = kHeight - static_cast<int>(PixelRise(run.m, std::min(y0, y1)));
  ASSERT_LT(top, bottom);
  ASSERT_EQ(PixelColor(image, column, top), kRed);
  const auto first = RunInRow(image, column, top, kRed);
  ASSERT_GT(first.second - first.first, 20);  // the band, not a line
  for (int y = top; y <= bottom; ++y) {
    EXPECT_EQ(RunInRow(image, column, y, kRed), first) << "row " << y;
  }
}

TEST(RasterPicture, StraightMovesGiveStraightBands) {
  // The outer left side of the pocket under G42, at X -500 from Y 55 to 25 (inside its arcs).
  DrawnProgram pocket(Example("pocket-arcs"), "50", kRight);
  ExpectStraightBand(pocket, -500, 5500, 2500);
  // The right side of the plate under G41, at X 12500 from Y 75 to 5.
  DrawnProgram plate(Example("contour-g41-g42"), "50", kOff);
  ExpectStraightBand(plate, 12500, 7000, 1000);
}

struct ExampleCase {
  const char* example;
  const char* radius;
  CompensationSide side;
};

class ExamplePicture : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ExamplePicture, IsThePictureOfItsSteps) {
  const ExampleCase& c = GetParam();
  DrawnProgram run(Example(c.example), c.radius, c.side);
  EXPECT_EQ(Differences(run.canvas), "");
}

// The golden runs' settings, then every example under the other sides.
const ExampleCase kExamples[] = {
    {"contour-g41-g42", "50", kOff},
    {"pocket-arcs", "50", kLeft},
    {"pocket-arcs", "50", kRight},
    {"pocket-arcs", "30", kOff},
    {"inch-slot", "2", kOff},
    {"relative-steps", "50", kOff},
    {"helix", "50", kOff},
    {"rounded-plate", "50", kLeft},
    {"rounded-plate", "50", kRight},
    {"contour-g41-g42", "50", kLeft},
    {"contour-g41-g42", "50", kRight},
    {"inch-slot", "50", kLeft},
    {"inch-slot", "50", kRight},
    {"relative-steps", "50", kLeft},
    {"relative-steps", "50", kRight},
    {"helix", "50", kLeft},
    {"helix", "50", kRight},
    {"rounded-plate", "50", kOff},
};

INSTANTIATE_TEST_SUITE_P(Examples, ExamplePicture, ::testing::ValuesIn(kExamples),
                         [](const auto& info) {
                           std::string name = std::string(info.param.example) + "_" +
                                              info.param.radius + "_" +
                                              (info.param.side == kLeft  ? "links"
                                               : info.param.side == kOff ? "keine"
                                                                         : "rechts");
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace rodida

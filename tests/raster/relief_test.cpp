// The relief the raster canvas keeps (raster/relief.h), fed by the steppers that leave quiet
// steps out and by the canvas's batches, against the relief of the unit-step reference, whose
// every step's line lowers the cells it covers one at a time (tests/support): plunges, ramps,
// helices and compensated arcs, pens of odd and even widths, views where the path leaves the
// picture. Keeping the relief leaves the picture as it is; on every example the cut cells are
// the pixels of the red band, no other; and the canvas clears and resizes it as its picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "log/sim_log.h"
#include "motion/line_stepper.h"
#include "motion/step_drawing.h"
#include "motion/step_pen.h"
#include "raster/picture_run.h"
#include "raster/raster_canvas.h"
#include "reader/line_words.h"
#include "reader/program_loader.h"
#include "run/draw_run.h"
#include "run/headless_host.h"
#include "run/run_context.h"
#include "support/recording_canvas.h"
#include "support/reference_raster.h"
#include "support/unit_step_reference.h"

namespace rodida {
namespace {

std::vector<int32_t> DepthsOf(RasterCanvas& canvas) {
  const DepthView relief = canvas.Relief();
  return std::vector<int32_t>(relief.depth,
                              relief.depth + static_cast<size_t>(relief.width) * relief.height);
}

std::vector<uint32_t> PixelsOf(RasterCanvas& canvas) {
  const PictureView picture = canvas.Picture();
  return std::vector<uint32_t>(
      picture.pixels, picture.pixels + static_cast<size_t>(picture.width) * picture.height);
}

// "row R column C: A against B" of the first cell that differs, or the empty text.
template <typename T>
std::string FirstDifference(const std::vector<T>& a, const std::vector<T>& b, int width) {
  if (a.size() != b.size()) return "sizes differ";
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      return "row " + std::to_string(i / width) + " column " + std::to_string(i % width) + ": " +
             std::to_string(a[i]) + " against " + std::to_string(b[i]);
    }
  }
  return "";
}

// The relief of the reference's calls, replayed one line at a time.
std::vector<int32_t> ReferenceRelief(const RecordingCanvas& canvas) {
  testing::ReferencePicture picture(canvas.Width(), canvas.Height());
  picture.Replay(canvas.records);
  return picture.Depths();
}

// Moves on a machine set up by hand: a view where the path leaves the picture on every side.
struct View {
  float scale;
  int32_t offsetX, offsetY;
  int32_t cutPenWidth;  // internal units
};

struct Point {
  int32_t x, y, z;
};

void Walk(Canvas& canvas, const View& v, const std::vector<Point>& path, bool unitSteps) {
  Machine m;
  FormCreate(m);
  m.RunMode = true;
  m.NoPause = true;
  m.Scale = v.scale;
  m.OffsetX = v.offsetX;
  m.OffsetY = v.offsetY;
  m.UnitFactor = 100;
  m.Simulating = true;
  m.CutPenColor = kRed;
  m.CutPenWidth = v.cutPenWidth;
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
  for (size_t i = 1; i < path.size(); ++i) MoveLine(ctx, path[i].x, path[i].y, path[i].z);
}

TEST(Relief, MovesCutAsTheUnitStepWalk) {
  const std::vector<View> views = {
      {0.05f, 0, 0, 400},      // a pen of 20 pixels, a pixel is 20 steps
      {0.05f, 0, 0, 420},      // 21 pixels
      {0.2f, -100, -50, 150},  // 30 pixels
      {0.011f, 3000, -2000, 3000},
      {0.05f, 0, 0, 40},        // a thin cutting pen
      {1.0f, -7, 3, 5},         // a pixel a step
      {9.3f, -48, -15, 1},      // a step is nine pixels
      {-0.05f, 100, 100, 300},  // mirrored
  };
  for (const View& v : views) {
    const double unitsPerPixel = 1.0 / v.scale;
    const int32_t w = static_cast<int32_t>(200 * unitsPerPixel);
    const int32_t h = static_cast<int32_t>(150 * unitsPerPixel);
    const int32_t x0 = v.offsetX + w / 3, y0 = v.offsetY + h / 3;
    const std::vector<Point> path = {
        {x0, y0, 3},
        {x0, y0, -12},                      // a plunge within one pixel
        {x0, y0, -4},                       // up again within it
        {x0 + w / 3, y0, -4},               // a slot at the shallower depth
        {x0 + w / 2, y0 + h / 3, -30},      // a ramp down, Z changing along a row of pixels
        {x0 + w / 2 + 3, y0 + h / 3, -31},  // a step deeper within a pixel or two
        {x0 + 3 * w, y0 + h / 2, -2},       // a ramp up and out at the right
        {x0 + 3 * w, y0 + 3 * h, -9},       // deeper beyond the top-right corner
        {x0 + w / 4, y0 + h / 2, -9},       // back in from above
        {x0 - 2 * w, y0 + h / 2, -20},      // out at the left, deeper where nothing is drawn
        {x0 + w / 5, y0 + h / 5, -20},      // back in at that depth
        {x0 + w / 5, y0 - 2 * h, 4},        // out below, across Z 0
        {x0 + w / 6, y0 + h / 6, -1},       // back in from below, from above Z 0
        {x0 + w / 6 + 40, y0 + h / 6 + 17, -6},
        {x0 + w / 6 + 40, y0 + h / 6 + 17, 0},  // up to Z 0 with the cutting pen
        {x0 + w / 2, y0 + h / 6, 0},
        {x0 + w / 2, y0 + h / 6, -25},  // a last plunge: no step leaves its pixel afterwards
    };
    for (const auto& [width, height] : {std::pair{200, 150}, std::pair{201, 149}}) {
      SCOPED_TRACE(::testing::Message() << "scale " << v.scale << " pen " << v.cutPenWidth
                                        << " size " << width << "x" << height);
      RecordingCanvas unit(width, height);
      unit.KeepRelief();
      Walk(unit, v, path, true);
      RasterCanvas quiet(width, height);
      quiet.KeepRelief(true);
      Walk(quiet, v, path, false);
      const std::vector<int32_t> expected = ReferenceRelief(unit);
      EXPECT_EQ(FirstDifference(DepthsOf(quiet), expected, width), "");
      EXPECT_LT(*std::min_element(expected.begin(), expected.end()), 0);

      RasterCanvas plain(width, height);
      Walk(plain, v, path, false);
      EXPECT_EQ(FirstDifference(PixelsOf(quiet), PixelsOf(plain), width), "");
    }
  }
}

// A whole DRAW through the unit-step reference on a recording canvas.
std::vector<int32_t> UnitStepRelief(const HeadlessSettings& settings, int width, int height,
                                    std::set<int64_t>& cutPenWidths) {
  Machine m;
  FormCreate(m);
  m.FileName = settings.programPath;
  m.ProgramLines = settings.programLines;
  m.RunMode = true;
  HeadlessHost host(settings.cutterRadiusText, settings.side);
  SimLog log;
  log.SetPathOverride(settings.logPath);
  StepDrawing drawing;
  LineWordCache words;
  RecordingCanvas canvas(width, height);
  canvas.KeepRelief();
  RunContext ctx(m, canvas, host, log, drawing, words);
  testing::UnitStepReference reference(ctx);
  ctx.substitute = &reference;
  LineButtonClick(ctx);
  for (const auto& r : canvas.records) {
    if (r.op == RecordingCanvas::Op::kLineTo && r.color == kRed) cutPenWidths.insert(r.width);
  }
  return ReferenceRelief(canvas);
}

class ReliefRun : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string LogPath() {
    std::filesystem::create_directories(dir_);
    return (dir_ / "relief.LOG").string();
  }

 private:
  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("rodida-relief-" + std::to_string(::getpid()));
};

// Generated programs: each case one feature of the relief's feed.
constexpr const char* kPrograms[] = {
    // Plunges and rises within one spot, ramps along a slot and across it.
    "G71\r\nG90\r\nG1 X10 Y10 Z5\r\nG1 X10 Y10 Z-8\r\nG1 X10 Y10 Z-2\r\nG1 X60 Y10 Z-2\r\n"
    "G1 X60 Y50 Z-9\r\nG1 X10 Y50 Z-1\r\nG1 X35 Y30 Z-14\r\nG1 X35 Y30 Z3\r\n"
    "G1 X40 Y40 Z-1\r\nG1 X40 Y40 Z-12\r\nE\r\n",
    // A helix down and a circle at its floor.
    "G71\r\nG90\r\nG1 X30 Y20 Z2\r\nG1 X30 Y20 Z0\r\nG2 X30 Y20 Z-3 I-20 J0\r\n"
    "G2 X30 Y20 Z-7 I-20 J0\r\nG2 X30 Y20 Z-7 I-20 J0\r\nG1 X30 Y20 Z2\r\nE\r\n",
    // A compensated pocket with arcs that ramp.
    "G71\r\nG90\r\nG4?\r\nG1 X20 Y0 Z5\r\nG1 X20 Y0 Z-1\r\nG1 X80 Y0 Z-2\r\n"
    "G3 X100 Y20 I0 J20 Z-4\r\nG1 X100 Y60 Z-4\r\nG3 X80 Y80 R20 Z-6\r\nG1 X20 Y80 Z-6\r\n"
    "G3 X0 Y60 I0 J-20 Z-3\r\nG1 X0 Y20 Z-3\r\nG3 X20 Y0 R20 Z-1\r\nG1 X20 Y0 Z5\r\nG40\r\nE\r\n",
    // Across Z 0 and back while moving, with a clockwise arc below it.
    "G71\r\nG90\r\nG4?\r\nG1 X0 Y0 Z4\r\nG1 X40 Y10 Z-5\r\nG2 X60 Y30 I20 J0 Z-5\r\n"
    "G1 X20 Y40 Z3\r\nG1 X5 Y20 Z-2\r\nG40\r\nE\r\n",
};

TEST_F(ReliefRun, ProgramsCutAsTheUnitStepWalk) {
  std::set<int64_t> cutPenWidths;
  for (const char* program : kPrograms) {
    for (CompensationSide side :
         {CompensationSide::kLeft, CompensationSide::kOff, CompensationSide::kRight}) {
      for (const auto& [width, height, radius] :
           {std::tuple{300, 170, "30"}, std::tuple{300, 170, "33"}, std::tuple{880, 496, "50"},
            std::tuple{880, 496, "47"}, std::tuple{300, 170, "1"}}) {
        SCOPED_TRACE(::testing::Message()
                     << program << " side " << static_cast<int>(side) << " size " << width << "x"
                     << height << " radius " << radius);
        HeadlessSettings settings;
        settings.programPath = "relief.cnc";
        settings.programLines = SplitProgramText(program);
        settings.side = side;
        settings.cutterRadiusText = radius;
        settings.logPath = LogPath();
        const std::vector<int32_t> expected = UnitStepRelief(settings, width, height, cutPenWidths);
        RasterCanvas canvas(width, height);
        canvas.KeepRelief(true);
        RunHeadless(settings, canvas);
        EXPECT_EQ(FirstDifference(DepthsOf(canvas), expected, width), "");
        EXPECT_LT(*std::min_element(expected.begin(), expected.end()), 0);
      }
    }
  }
  // Pens of odd and of even width, and the thin pen, have cut.
  EXPECT_TRUE(std::any_of(cutPenWidths.begin(), cutPenWidths.end(),
                          [](int64_t w) { return w > 1 && w % 2 == 0; }));
  EXPECT_TRUE(std::any_of(cutPenWidths.begin(), cutPenWidths.end(),
                          [](int64_t w) { return w > 1 && w % 2 == 1; }));
  EXPECT_TRUE(
      std::any_of(cutPenWidths.begin(), cutPenWidths.end(), [](int64_t w) { return w <= 1; }));
}

// A canvas that paints only the red lines of a run on a raster canvas of its own: every other
// line only moves there, so that the picture is the red band before anything is drawn over it.
class RedBandCanvas : public Canvas {
 public:
  RedBandCanvas(int width, int height) : Canvas(width, height), band_(width, height) {}
  void MoveTo(int64_t x, int64_t y) override { band_.MoveTo(x, y); }
  void LineTo(int64_t x, int64_t y) override {
    if (PenColor() != kRed) {
      band_.MoveTo(x, y);
      return;
    }
    band_.SetPenColor(PenColor());
    band_.SetPenWidth(PenWidth());
    band_.LineTo(x, y);
  }
  void FillRect(int left, int top, int right, int bottom) override {
    band_.FillRect(left, top, right, bottom);
  }
  // A red line repeated paints nothing new, and another line only moves.
  bool RepeatedLineToIsNoOp() const override { return true; }
  RasterCanvas& Band() { return band_; }

 private:
  RasterCanvas band_;
};

TEST_F(ReliefRun, EveryExampleCutsExactlyItsRedBand) {
  const std::filesystem::path examples = std::filesystem::path(RODIDA_SOURCE_DIR) / "examples";
  int programs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    if (entry.path().extension() != ".cnc") continue;
    ++programs;
    const LoadedProgram program = LoadProgram(entry.path().string());
    for (CompensationSide side :
         {CompensationSide::kLeft, CompensationSide::kOff, CompensationSide::kRight}) {
      for (const auto& [width, height, radius] :
           {std::tuple{880, 496, "50"}, std::tuple{301, 170, "31"}, std::tuple{1200, 900, "8"}}) {
        SCOPED_TRACE(::testing::Message()
                     << entry.path().filename() << " side " << static_cast<int>(side) << " size "
                     << width << "x" << height << " radius " << radius);
        HeadlessSettings settings;
        settings.programPath = entry.path().string();
        settings.programLines = program.lines;
        settings.side = side;
        settings.cutterRadiusText = radius;
        settings.logPath = LogPath();
        RasterCanvas canvas(width, height);
        canvas.KeepRelief(true);
        RunHeadless(settings, canvas);
        RedBandCanvas band(width, height);
        RunHeadless(settings, band);
        const std::vector<int32_t> depths = DepthsOf(canvas);
        const std::vector<uint32_t> red = PixelsOf(band.Band());
        std::vector<int32_t> cut(depths.size()), painted(depths.size());
        for (size_t i = 0; i < depths.size(); ++i) {
          cut[i] = depths[i] < 0 ? 1 : 0;
          painted[i] = red[i] == RasterCanvas::PixelOf(kRed) ? 1 : 0;
        }
        EXPECT_EQ(FirstDifference(cut, painted, width), "");
        EXPECT_NE(std::count(cut.begin(), cut.end(), 1), 0);

        // And the picture is the one drawn without a relief.
        RasterCanvas plain(width, height);
        RunHeadless(settings, plain);
        EXPECT_EQ(FirstDifference(PixelsOf(canvas), PixelsOf(plain), width), "");
      }
    }
  }
  EXPECT_GT(programs, 0);
}

TEST(Relief, ClearsAndResizesAsThePicture) {
  RasterCanvas canvas(10, 8);
  EXPECT_EQ(canvas.Relief().depth, nullptr);
  canvas.KeepRelief(true);
  canvas.SetPenColor(kRed);
  canvas.SetPenWidth(3);
  canvas.MoveTo(2, 6);
  canvas.SetStrokeZ(-4);
  canvas.LineTo(7, 6);
  canvas.SetStrokeZ(-9);
  canvas.LineTo(7, 6);  // deeper at the line's end
  canvas.SetStrokeZ(-1);
  canvas.LineTo(7, 2);  // shallower: keeps what is deeper
  DepthView relief = canvas.Relief();
  EXPECT_EQ(relief.At(2, 6), -4);
  EXPECT_EQ(relief.At(7, 6), -9);
  EXPECT_EQ(relief.At(7, 2), -1);
  EXPECT_EQ(relief.At(0, 0), 0);
  EXPECT_EQ(DeepestOf(relief), -9);

  // Blue lines cut nothing, whatever Z they are told.
  canvas.SetPenColor(kBlue);
  canvas.SetStrokeZ(-20);
  canvas.LineTo(0, 0);
  EXPECT_EQ(canvas.Relief().At(0, 0), 0);

  // Grown by 2 rows and 3 columns: anchored at the bottom-left corner, new cells uncut.
  canvas.Resize(13, 10);
  relief = canvas.Relief();
  EXPECT_EQ(relief.At(2, 8), -4);
  EXPECT_EQ(relief.At(7, 8), -9);
  EXPECT_EQ(relief.At(12, 0), 0);
  canvas.FillRect(0, 0, 13, 10);
  EXPECT_EQ(DeepestOf(canvas.Relief()), 0);
  canvas.KeepRelief(false);
  EXPECT_EQ(canvas.Relief().depth, nullptr);
}

}  // namespace
}  // namespace rodida

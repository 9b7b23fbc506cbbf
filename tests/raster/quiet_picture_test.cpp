// Whole runs through the steppers, which leave quiet steps out, against whole runs through the
// unit-step reference (tests/support), which takes every step of every pass: every example
// program, with each compensation side and a few drawing sizes, draws the same picture pixel
// for pixel, writes the same log byte for byte, shows the same readouts at the same steps and
// leaves the machine in the same state and notes the same extents; and the headless runner's own
// run, whose host keeps only the last position, draws and logs the same too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui/canvas_image.h"
#include "log/sim_log.h"
#include "motion/step_drawing.h"
#include "raster/picture_run.h"
#include "reader/line_words.h"
#include "reader/program_loader.h"
#include "run/draw_run.h"
#include "run/headless_host.h"
#include "run/run_context.h"
#include "support/unit_step_reference.h"

namespace rodida {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// "row R column C" of the first pixel that differs, or the empty text.
std::string FirstPixelDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        return "row " + std::to_string(y) + " column " + std::to_string(x);
      }
    }
  }
  return "";
}

// A headless host that follows the readout through every whole unit, as the window does, and
// keeps every text it is shown with the step it was shown at.
class FollowingHost : public HeadlessHost {
 public:
  FollowingHost(const std::string& radius, CompensationSide side, const Machine& m)
      : HeadlessHost(radius, side), m_(m) {}
  bool ShowsPassingPositions() override { return true; }
  void ShowPosition(const std::string& text) override {
    HeadlessHost::ShowPosition(text);
    shown.push_back(std::to_string(m_.StepCount) + " " + text);
  }
  std::vector<std::string> shown;

 private:
  const Machine& m_;
};

// One DRAW of the settings' program on `canvas` with a following host; `unitSteps`: every move
// and arc goes to the unit-step reference.
struct FollowedRun {
  FollowedRun(const HeadlessSettings& settings, RasterCanvas& canvas, bool unitSteps)
      : host(settings.cutterRadiusText, settings.side, m) {
    FormCreate(m);
    m.FileName = settings.programPath;
    m.ProgramLines = settings.programLines;
    m.RunMode = true;
    SimLog simLog;
    simLog.SetPathOverride(settings.logPath);
    StepDrawing drawing;
    LineWordCache words;
    RunContext ctx(m, canvas, host, simLog, drawing, words);
    testing::UnitStepReference reference(ctx);
    if (unitSteps) ctx.substitute = &reference;
    ctx.extents = &extents;
    reference.extents = &extents;
    outcome = LineButtonClick(ctx);
    canvas.Flush();
    log = ReadAll(settings.logPath);
  }

  Machine m;
  FollowingHost host;
  RunOutcome outcome;
  std::string log;
  PathExtents extents;
};

TEST(QuietPicture, EveryExampleDrawsAndLogsAsTheUnitStepWalk) {
  const std::filesystem::path examples = std::filesystem::path(RODIDA_SOURCE_DIR) / "examples";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("rodida-quiet-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    if (entry.path().extension() != ".cnc") continue;
    const LoadedProgram program = LoadProgram(entry.path().string());
    for (CompensationSide side :
         {CompensationSide::kLeft, CompensationSide::kOff, CompensationSide::kRight}) {
      for (const auto& [width, height, radius] :
           {std::tuple{880, 496, "50"}, std::tuple{300, 170, "30"}, std::tuple{2000, 1600, "8"}}) {
        SCOPED_TRACE(::testing::Message()
                     << entry.path().filename() << " side " << static_cast<int>(side) << " size "
                     << width << "x" << height << " radius " << radius);
        HeadlessSettings settings;
        settings.programPath = entry.path().string();
        settings.programLines = program.lines;
        settings.side = side;
        settings.cutterRadiusText = radius;
        settings.logPath = (dir / "unit.LOG").string();
        RasterCanvas unitCanvas(width, height);
        const FollowedRun unit(settings, unitCanvas, true);

        settings.logPath = (dir / "quiet.LOG").string();
        RasterCanvas quietCanvas(width, height);
        const FollowedRun quiet(settings, quietCanvas, false);
        EXPECT_EQ(quiet.outcome.Steps, unit.outcome.Steps);
        EXPECT_FALSE(unit.extents.cut.Empty());
        EXPECT_EQ(quiet.extents.path, unit.extents.path);
        EXPECT_EQ(quiet.extents.cut, unit.extents.cut);
        EXPECT_EQ(quiet.host.arcStatus, unit.host.arcStatus);
        EXPECT_EQ(quiet.host.shown, unit.host.shown);
        EXPECT_TRUE(quiet.log == unit.log) << "the logs differ";
        EXPECT_EQ(testing::StateDifference(quiet.m, unit.m), "");
        EXPECT_EQ(FirstPixelDifference(CanvasImage(quietCanvas), CanvasImage(unitCanvas)), "");

        // The runner's own run: its host keeps only the last position.
        settings.logPath = (dir / "runner.LOG").string();
        RasterCanvas runnerCanvas(width, height);
        const HeadlessOutcome runner = RunHeadlessPicture(settings, runnerCanvas);
        EXPECT_EQ(runner.run.Steps, unit.outcome.Steps);
        EXPECT_EQ(runner.position, unit.host.position);
        EXPECT_EQ(runner.arcStatus, unit.host.arcStatus);
        EXPECT_TRUE(ReadAll(dir / "runner.LOG") == unit.log) << "the logs differ";
        EXPECT_EQ(FirstPixelDifference(CanvasImage(runnerCanvas), CanvasImage(unitCanvas)), "");
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace rodida

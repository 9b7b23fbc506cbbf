// Whole runs with quiet steps against the unit-step walk: every example program, with each
// compensation side and a few drawing sizes, draws the same picture pixel for pixel and writes
// the same log byte for byte whether step drawing leaves out repeated lines or makes every
// step the full way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/canvas_image.h"
#include "raster/picture_run.h"
#include "reader/program_loader.h"
#include "support/unit_step_canvas.h"

namespace rodida {
namespace {

using testing::UnitStepCanvas;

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
        settings.logPath = (dir / "quiet.LOG").string();
        RasterCanvas quiet(width, height);
        const HeadlessOutcome q = RunHeadlessPicture(settings, quiet);
        const std::string quietLog = ReadAll(dir / "quiet.LOG");
        settings.logPath = (dir / "unit.LOG").string();
        UnitStepCanvas unit(width, height);
        const HeadlessOutcome u = RunHeadlessPicture(settings, unit);
        const std::string unitLog = ReadAll(dir / "unit.LOG");
        EXPECT_EQ(q.run.Steps, u.run.Steps);
        EXPECT_EQ(q.position, u.position);
        EXPECT_EQ(q.arcStatus, u.arcStatus);
        EXPECT_TRUE(quietLog == unitLog) << "the logs differ";
        EXPECT_EQ(FirstPixelDifference(CanvasImage(quiet), CanvasImage(unit)), "");
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace rodida

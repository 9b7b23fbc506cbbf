// The headless DRAW with a picture: the PNG holds exactly the canvas's pixels, and a picture
// that cannot be written is reported, not fatal.
#include "raster/picture_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>

#include "gui/canvas_image.h"
#include "reader/program_loader.h"

namespace rodida {
namespace {

HeadlessSettings Slot(const std::filesystem::path& dir) {
  HeadlessSettings settings;
  settings.programPath = (dir / "slot.cnc").string();
  settings.programLines = SplitProgramText(
      "G71\r\nG1 X0 Y0 Z5\r\nG1 X0 Y0 Z-1\r\nG1 X40 Y0 Z-1\r\nG1 X40 Y20 Z-1\r\nEND\r\n");
  settings.width = 300;
  settings.height = 200;
  settings.logPath = (dir / "slot.LOG").string();
  return settings;
}

class PictureRun : public ::testing::Test {
 protected:
  PictureRun()
      : dir(std::filesystem::temp_directory_path() /
            ("rodida-picture-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir);
  }
  ~PictureRun() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};

TEST_F(PictureRun, SavesThePictureOfTheRun) {
  HeadlessSettings settings = Slot(dir);
  settings.picturePath = (dir / "slot.png").string();
  RasterCanvas canvas(settings.width, settings.height);
  const HeadlessOutcome outcome = RunHeadlessPicture(settings, canvas);
  EXPECT_TRUE(outcome.ended);
  EXPECT_FALSE(outcome.logWriteFailed);
  EXPECT_TRUE(outcome.pictureProblem.empty());
  EXPECT_EQ(outcome.run.PenZ, 10);
  EXPECT_GT(outcome.run.Steps, 6000);
  EXPECT_TRUE(std::filesystem::exists(dir / "slot.LOG"));

  const QImage saved(QString::fromStdString(settings.picturePath));
  ASSERT_EQ(saved.size(), QSize(300, 200));
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), CanvasImage(canvas));
  int red = 0;
  for (int y = 0; y < saved.height(); ++y) {
    for (int x = 0; x < saved.width(); ++x) red += saved.pixelColor(x, y) == Qt::red;
  }
  EXPECT_GT(red, 100);
}

TEST_F(PictureRun, TellsAPictureThatCannotBeWritten) {
  HeadlessSettings settings = Slot(dir);
  settings.picturePath = (dir / "no-such-folder" / "slot.png").string();
  const HeadlessOutcome outcome = RunHeadlessPicture(settings);
  EXPECT_FALSE(outcome.pictureProblem.empty());
  EXPECT_FALSE(outcome.logWriteFailed);
  EXPECT_EQ(outcome.run.PenZ, 10);
}

}  // namespace
}  // namespace rodida

// The headless DRAW with a picture: the PNG holds exactly the canvas's pixels, the relief's PNG
// its shaded relief and the depth map its depths, none is written over another, and a file that
// cannot be written is reported, not fatal.
#include "raster/picture_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "gui/canvas_image.h"
#include "raster/relief_file.h"
#include "raster/relief_shading.h"
#include "reader/program_loader.h"

namespace rodida {
namespace {

// An L-shaped slot at Z -1, 40 along X and then 20 along Y, on a canvas of 300 by 200. No picture,
// relief or depth path is set; each test adds those it needs. The program's lines are handed over
// in memory, and slot.cnc itself is not created here.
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

// The folder is named by the process id alone, so the tests of one process use the same path one
// after another; each removes it at its end and the next starts with an empty one.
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
  // The canvas is passed in so that its pixels can still be compared with the file after the run.
  const HeadlessOutcome outcome = RunHeadlessPicture(settings, canvas);
  EXPECT_TRUE(outcome.ended);
  EXPECT_FALSE(outcome.logWriteFailed);
  EXPECT_TRUE(outcome.pictureProblem.empty());
  // None of the program's moves goes to Z 10, so the pen gets there only when the run ends.
  EXPECT_EQ(outcome.run.PenZ, 10);
  // With G71 a unit is 100 steps: the two cutting moves alone make 40 * 100 + 20 * 100 = 6000.
  EXPECT_GT(outcome.run.Steps, 6000);
  EXPECT_TRUE(std::filesystem::exists(dir / "slot.LOG"));

  const QImage saved(QString::fromStdString(settings.picturePath));
  ASSERT_EQ(saved.size(), QSize(300, 200));
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), CanvasImage(canvas));
  // The comparison above would also hold for two blank pictures; counting red pixels shows that
  // the slot was drawn.
  int red = 0;
  for (int y = 0; y < saved.height(); ++y) {
    for (int x = 0; x < saved.width(); ++x) red += saved.pixelColor(x, y) == Qt::red;
  }
  EXPECT_GT(red, 100);
}

TEST_F(PictureRun, TellsAPictureThatCannotBeWritten) {
  HeadlessSettings settings = Slot(dir);
  settings.picturePath = (dir / "no-such-folder" / "slot.png").string();
  // The missing folder costs only the picture: the log is still written and the run still reaches
  // its end.
  const HeadlessOutcome outcome = RunHeadlessPicture(settings);
  EXPECT_FALSE(outcome.pictureProblem.empty());
  EXPECT_FALSE(outcome.logWriteFailed);
  EXPECT_EQ(outcome.run.PenZ, 10);
}

// A file that cannot be opened gives an empty string and no error, so callers have to check the
// size or the content too.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A slot at Z -3 that ends in a plunge to Z -7.
HeadlessSettings Steps(const std::filesystem::path& dir) {
  HeadlessSettings settings = Slot(dir);
  settings.programLines = SplitProgramText(
      "G71\r\nG1 X0 Y0 Z5\r\nG1 X0 Y0 Z-3\r\nG1 X40 Y0 Z-3\r\nG1 X40 Y0 Z-7\r\n"
      "G1 X40 Y0 Z5\r\nEND\r\n");
  settings.reliefPath = (dir / "steps-relief.png").string();
  settings.depthPath = (dir / "steps.pgm").string();
  return settings;
}

TEST_F(PictureRun, SavesTheReliefAndTheDepthMap) {
  const HeadlessSettings settings = Steps(dir);
  RasterCanvas canvas(settings.width, settings.height);
  const HeadlessOutcome outcome = RunHeadlessPicture(settings, canvas);
  EXPECT_EQ(outcome.reliefProblem, "");
  EXPECT_EQ(outcome.depthProblem, "");
  const DepthView relief = canvas.Relief();
  ASSERT_NE(relief.depth, nullptr);

  const std::string pgm = ReadAll(settings.depthPath);
  const std::string header =
      "P5\n# depth below Z 0 in program units (-Z), 0 where nothing is cut\n300 200\n65535\n";
  ASSERT_EQ(pgm.substr(0, header.size()), header);
  // Two bytes a pixel, 120000 in all after the header. The assertion stops the test here, because
  // the loop below indexes the text without checking its length.
  ASSERT_EQ(pgm.size(), header.size() + 2 * 300 * 200);
  std::set<int> depths;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) {
      const size_t at = header.size() + 2 * (static_cast<size_t>(y) * 300 + x);
      // With a maximum above 255, a PGM stores each value in two bytes, the high one first. The
      // casts keep bytes from 0x80 up from turning negative.
      const int value =
          static_cast<unsigned char>(pgm[at]) << 8 | static_cast<unsigned char>(pgm[at + 1]);
      ASSERT_EQ(value, -relief.At(x, y)) << "row " << y << " column " << x;
      depths.insert(value);
    }
  }
  // Uncut ground, the slot at Z -3 and the plunge to Z -7 are all there is; moves at Z 5 leave no
  // depth.
  EXPECT_EQ(depths, (std::set<int>{0, 3, 7}));

  const QImage shaded(QString::fromStdString(settings.reliefPath));
  ASSERT_EQ(shaded.size(), QSize(300, 200));
  // The expected shading is worked out from the canvas's own relief, so this checks that the file
  // holds it unchanged, not how the shading looks.
  const std::vector<uint32_t> expected = ShadeRelief(relief);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) {
      ASSERT_EQ(shaded.pixel(x, y), expected[static_cast<size_t>(y) * 300 + x]);
    }
  }
}

// Depth -65536 would become 0 if cut to sixteen bits, and INT32_MIN has no positive counterpart in
// 32 bits; both must end as 65535. The -258 fixes the byte order: 258 = 1 * 256 + 2, so 01 comes
// before 02.
TEST(DepthMap, ClampsWhatIsTooDeepForSixteenBits) {
  const int32_t depth[] = {0, -1, -65535, -65536, INT32_MIN, -258};
  const std::string pgm = DepthMapOf(DepthView{3, 2, depth});
  // Six values of two bytes each end the file, whatever the length of the header.
  const std::string values = pgm.substr(pgm.size() - 12);
  // The length is given because the text starts with a zero byte, where a plain literal would end.
  EXPECT_EQ(values, std::string("\x00\x00\x00\x01\xFF\xFF\xFF\xFF\xFF\xFF\x01\x02", 12));
}

TEST_F(PictureRun, NeverWritesTheFilesOverEachOther) {
  HeadlessSettings settings = Steps(dir);
  settings.picturePath = settings.reliefPath;
  // With one path for both, neither is written and each message names the other file. The depth
  // map has its own path and is still saved.
  HeadlessOutcome outcome = RunHeadlessPicture(settings);
  EXPECT_EQ(outcome.pictureProblem, "the picture " + settings.picturePath + " is the relief");
  EXPECT_EQ(outcome.reliefProblem, "the relief " + settings.reliefPath + " is the picture");
  EXPECT_EQ(outcome.depthProblem, "");

  settings = Steps(dir);
  settings.depthPath = settings.logPath;
  outcome = RunHeadlessPicture(settings);
  EXPECT_EQ(outcome.depthProblem, "the depth map " + settings.depthPath + " is the log");
  // slot.cnc does not have to exist for this: the program is recognised by its path.
  settings.depthPath = settings.programPath;
  outcome = RunHeadlessPicture(settings);
  EXPECT_EQ(outcome.depthProblem, "the depth map " + settings.depthPath + " is the part program");
  EXPECT_EQ(outcome.reliefProblem, "");
}

// A run whose picture is seen only when it has ended leaves out the contour drawn before it:
// the contour drawn over the finished run covers it. Every example under each compensation
// side, at the window's size and a small one, gives the same picture, relief and log either way.
class PreviewLeftOut : public PictureRun,
                       public ::testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(PreviewLeftOut, LeavesThePictureReliefAndLogAsTheyAre) {
  const auto [example, size] = GetParam();
  const std::filesystem::path program =
      std::filesystem::path(RODIDA_SOURCE_DIR) / "examples" / (std::string(example) + ".cnc");
  for (const CompensationSide side :
       {CompensationSide::kLeft, CompensationSide::kOff, CompensationSide::kRight}) {
    // Index 0 is the run without the preview, index 1 the run with it.
    std::vector<uint32_t> pictures[2];
    std::vector<int32_t> reliefs[2];
    std::string logs[2];
    for (const bool drawsPreview : {true, false}) {
      HeadlessSettings settings;
      settings.programPath = program.string();
      settings.programLines = LoadProgram(program.string()).lines;
      settings.side = side;
      settings.width = size == 0 ? 880 : 150;
      settings.height = size == 0 ? 496 : 90;
      settings.logPath = (dir / "run.LOG").string();
      settings.drawsPreview = drawsPreview;
      RasterCanvas canvas(settings.width, settings.height);
      // No relief path is set in these settings, so the canvas is told directly to keep the
      // depths.
      canvas.KeepRelief(true);
      RunHeadless(std::move(settings), canvas);
      const PictureView picture = canvas.Picture();
      // The view points into the canvas, which is gone after this pass of the loop, so the pixels
      // and the depths are copied.
      pictures[drawsPreview].assign(picture.pixels,
                                    picture.pixels + size_t(picture.width) * picture.height);
      const DepthView relief = canvas.Relief();
      reliefs[drawsPreview].assign(relief.depth,
                                   relief.depth + size_t(relief.width) * relief.height);
      // Both runs write to the same log path, so the text is read before the next run replaces it.
      logs[drawsPreview] = ReadAll(dir / "run.LOG");
    }
    SCOPED_TRACE(static_cast<int>(side));
    EXPECT_TRUE(pictures[0] == pictures[1]);
    EXPECT_TRUE(reliefs[0] == reliefs[1]);
    EXPECT_TRUE(logs[0] == logs[1]);
    // Two missing logs would read as equal empty strings; the size rules that out.
    EXPECT_GT(logs[0].size(), 1000u);
  }
}

// Six examples at two sizes make 12 cases, each with three sides and two runs: 72 runs. Size 0 is
// 880 by 496, size 1 is 150 by 90.
INSTANTIATE_TEST_SUITE_P(Examples, PreviewLeftOut,
                         ::testing::Combine(::testing::Values("contour-g41-g42", "helix",
                                                              "inch-slot", "pocket-arcs",
                                                              "relative-steps", "rounded-plate"),
                                            ::testing::Values(0, 1)));

}  // namespace
}  // namespace rodida

/*
 * Saves small Qt images with SavePicture and checks both the returned text, empty on success, and
 * what is then on disk. The fixture gives each test its own folder with a program and a log, and
 * passes both as the files to keep. The tests go through replacing an older picture, refused
 * targets, devices and saves that fail midway or cannot start. After most of them Others() lists
 * the folder, so that a leftover temporary file shows up.
 */
#include "raster/picture_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "support/image_view.h"
#include "support/sim_fixture.h"
#include "support/unprivileged.h"

namespace rodida {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;
using testing::ViewOf;

QImage Drawing() {
  QImage image(64, 32, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int x = 0; x < 64; ++x) image.setPixelColor(x, 16, Qt::red);
  return image;
}

// The folder's name holds the process id and the test's name, so tests run at the same time in
// several processes do not meet in one folder.
class PictureFileTest : public ::testing::Test {
 protected:
  PictureFileTest()
      : dir(fs::temp_directory_path() /
            ("rodida-picture-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(dir);
    std::ofstream(program, std::ios::binary) << "G1 X1\r\n";
    std::ofstream(log, std::ios::binary) << "Log of:TEIL.CNC\r\n";
    keep = {{program.string(), "the part program"}, {log.string(), "the log"}};
  }
  // The owner's rights come back first, since a folder without them could not be emptied. The
  // error code keeps both calls from throwing out of the destructor.
  ~PictureFileTest() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  // The files in the folder besides the program and the log.
  std::vector<std::string> Others() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name != "TEIL.CNC" && name != "TEIL.LOG") names.push_back(name);
    }
    // A directory iterator gives names in no fixed order; sorted, they can be compared with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Must stay declared before program and log: their initialisers use it, and members are
  // initialised in the order of declaration.
  fs::path dir;
  fs::path program = dir / "TEIL.CNC";
  fs::path log = dir / "TEIL.LOG";
  std::vector<KeptFile> keep;
};

TEST_F(PictureFileTest, SavesThePictureUnderItsName) {
  const fs::path png = dir / "teil.png";
  std::ofstream(png, std::ios::binary) << "an older picture";
  ::chmod(png.c_str(), 0640);
  EXPECT_EQ(SavePicture(ViewOf(Drawing()), png.string(), keep), "");
  // The PNG may load in another pixel format, so it is converted to the drawing's format before
  // the two are compared.
  EXPECT_EQ(QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32),
            Drawing());
  // The new picture has the 0640 of the file it replaced.
  EXPECT_EQ(fs::status(png).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Others(), std::vector<std::string>{"teil.png"});  // no temporary file left
}

// The picture passes the log's guard: never the program or the log, by name, hard link or
// symbolic link, and never through any symbolic link.
TEST_F(PictureFileTest, NeverReplacesTheProgramTheLogOrALinksTarget) {
  const fs::path other = dir / "other.txt";
  std::ofstream(other, std::ios::binary) << "keep me";
  fs::create_hard_link(program, dir / "hard.png");
  fs::create_symlink(program, dir / "soft.png");
  fs::create_symlink(other, dir / "other.png");
  fs::create_symlink(dir / "nowhere.txt", dir / "dangling.png");
  fs::create_directory(dir / "folder.png");
  // The problem is the end of the message, after the path. soft.png leads to the program but is
  // told as a symbolic link, so that answer comes before the comparison with the kept files;
  // hard.png is no link of that kind and is recognised as the program itself.
  struct Case {
    fs::path path;
    const char* problem;
  } cases[] = {
      {program, "is the part program"},
      {dir / "." / "TEIL.CNC", "is the part program"},
      {log, "is the log"},
      {dir / "hard.png", "is the part program"},
      {dir / "soft.png", "is a symbolic link"},
      {dir / "other.png", "is a symbolic link"},
      {dir / "dangling.png", "is a symbolic link"},
      {dir / "folder.png", "is a folder"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SavePicture(ViewOf(Drawing()), c.path.string(), keep),
              "the picture " + c.path.string() + " " + c.problem);
  }
  EXPECT_EQ(ReadFile(program), "G1 X1\r\n");
  EXPECT_EQ(ReadFile(log), "Log of:TEIL.CNC\r\n");
  EXPECT_EQ(ReadFile(other), "keep me");
  // Writing through the dangling link would have created its target.
  EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));
  EXPECT_EQ(Others(), (std::vector<std::string>{"dangling.png", "folder.png", "hard.png",
                                                "other.png", "other.txt", "soft.png"}));
}

// A device must be written in place: a new file renamed over it would leave a regular file there,
// which the last two checks would notice. /dev/null is accepted even as a kept file, and /dev/full
// fails each write for lack of space.
TEST_F(PictureFileTest, DevicesAreWrittenAsTheyAreAndTheirFailuresTold) {
  EXPECT_EQ(SavePicture(ViewOf(Drawing()), "/dev/null", keep), "");
  EXPECT_EQ(SavePicture(ViewOf(Drawing()), "/dev/null", {{"/dev/null", "the log"}}),
            "");  // no content
  EXPECT_EQ(SavePicture(ViewOf(Drawing()), "/dev/full", keep),
            "the picture /dev/full cannot be written: No space left on device");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A disk that fills up during the save (here: a file size limit) leaves the older picture whole.
TEST_F(PictureFileTest, AFailedSaveKeepsTheOlderPicture) {
  const fs::path png = dir / "teil.png";
  std::ofstream(png, std::ios::binary) << "an older picture";
  QImage noise(256, 256, QImage::Format_RGB32);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) noise.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, x ^ y));
  }
  rlimit before;
  ::getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  // Only the soft limit is lowered, because a process without privileges could not raise the hard
  // one again.
  small.rlim_cur = 1024;
  // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error that SavePicture can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  const std::string problem = SavePicture(ViewOf(noise), png.string(), keep);
  ::setrlimit(RLIMIT_FSIZE, &before);
  // Limit and handler are put back before the checks, so that the test's own output is not cut
  // off.
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(problem, "the picture " + png.string() + " cannot be written: File too large");
  EXPECT_EQ(ReadFile(png), "an older picture");
  EXPECT_EQ(Others(), std::vector<std::string>{"teil.png"});
}

TEST_F(PictureFileTest, AMissingFolderIsTold) {
  const fs::path png = dir / "no-such-folder" / "teil.png";
  EXPECT_EQ(SavePicture(ViewOf(Drawing()), png.string(), keep),
            "the picture " + png.string() + " cannot be created: its folder does not exist");
  // The missing folder was not created either.
  EXPECT_EQ(Others(), std::vector<std::string>{});
}

TEST_F(PictureFileTest, AFolderThatCannotBeWrittenIsTold) {
  ::chmod(dir.c_str(), 0755);
  const fs::path png = dir / "teil.png";
  std::string problem;
  {
    // Mode 0755 lets only the owner write to the folder. The block ends this object's life right
    // after the save, before the checks.
    testing::Unprivileged user;
    problem = SavePicture(ViewOf(Drawing()), png.string(), keep);
  }
  EXPECT_EQ(problem, "the picture " + png.string() + " cannot be written: permission denied");
  EXPECT_FALSE(fs::exists(png));
}

}  // namespace
}  // namespace rodida

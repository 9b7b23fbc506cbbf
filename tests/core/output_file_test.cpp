#include "core/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "core/signal_cleanup.h"

namespace rodida {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
 protected:
  OutputFileTest()
      : dir(fs::temp_directory_path() /
            ("rodida-output-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(dir);
  }
  ~OutputFileTest() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;

  std::string Text(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const fs::path& path, const std::string& text) const {
    std::ofstream(path, std::ios::binary) << text;
  }
};

struct GuardCase {
  const char* name;
  // Makes what stands at the output's name (in `dir`); returns the output's path.
  std::function<std::string(const fs::path& dir)> make;
  bool opens;
  std::string problem;  // the refusal or failure, "" when it opens
  bool refused;         // trying again cannot help
};

// What stands at an output's name, and what opening it for the log does: links of either kind,
// the part program under its own or another name, folders, devices, pipes and missing folders.
TEST_F(OutputFileTest, TheGuardOpensOnlyWhatMayBeWritten) {
  const auto program = [](const fs::path& d) { return (d / "TEIL.CNC").string(); };
  const GuardCase cases[] = {
      {"new file", [](const fs::path& d) { return (d / "new.LOG").string(); }, true, "", false},
      {"older log",
       [](const fs::path& d) {
         std::ofstream(d / "old.LOG") << "old";
         return (d / "old.LOG").string();
       },
       true, "", false},
      {"symbolic link",
       [](const fs::path& d) {
         fs::create_symlink(d / "other", d / "link.LOG");
         return (d / "link.LOG").string();
       },
       false, "is a symbolic link", true},
      {"dangling link",
       [](const fs::path& d) {
         fs::create_symlink(d / "nowhere", d / "link.LOG");
         return (d / "link.LOG").string();
       },
       false, "is a symbolic link", true},
      {"hard link",
       [](const fs::path& d) {
         fs::create_hard_link(d / "other", d / "hard.LOG");
         return (d / "hard.LOG").string();
       },
       false, "is a hard link to another file", true},
      {"the program", program, false, "is the part program", true},
      {"the program by a hard link",
       [](const fs::path& d) {
         fs::create_hard_link(d / "TEIL.CNC", d / "hard.LOG");
         return (d / "hard.LOG").string();
       },
       false, "is the part program", true},
      {"the program through a linked folder",
       [](const fs::path& d) {
         fs::create_directory_symlink(d, d / "same");
         return (d / "same" / "TEIL.CNC").string();
       },
       false, "is the part program", true},
      {"folder",
       [](const fs::path& d) {
         fs::create_directory(d / "folder.LOG");
         return (d / "folder.LOG").string();
       },
       false, "is a folder", true},
      {"pipe nobody reads",
       [](const fs::path& d) {
         ::mkfifo((d / "pipe.LOG").c_str(), 0600);
         return (d / "pipe.LOG").string();
       },
       false, "is a pipe that nobody reads", false},
      {"missing folder", [](const fs::path& d) { return (d / "none" / "x.LOG").string(); }, false,
       "cannot be created: its folder does not exist", false},
      {"null device", [](const fs::path&) { return std::string("/dev/null"); }, true, "", false},
  };
  for (const GuardCase& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    Write(dir / "TEIL.CNC", "G1 X1 Z-1\r\n");
    Write(dir / "other", "keep me");
    const std::string path = c.make(dir);
    OutputFile file = OutputFile::Open(path, {{program(dir), "the part program"}});
    EXPECT_EQ(file.IsOpen(), c.opens) << c.name;
    EXPECT_EQ(file.Problem(), c.problem) << c.name;
    EXPECT_EQ(file.Refused(), c.refused) << c.name;
    if (file.IsOpen()) {
      EXPECT_TRUE(file.Write("log")) << c.name;
    }
    file.Close();
    EXPECT_EQ(Text(dir / "other"), "keep me") << c.name << ": another file was written";
    EXPECT_EQ(Text(dir / "TEIL.CNC"), "G1 X1 Z-1\r\n") << c.name << ": the program was written";
    EXPECT_FALSE(fs::exists(dir / "nowhere")) << c.name << ": a dangling link made its target";
  }
}

// A full device fails the write, in words; a file that may only be new is never one that is
// there already.
TEST_F(OutputFileTest, AFullDiskAndAnExistingFileAreTold) {
  OutputFile full = OutputFile::Open("/dev/full", {});
  ASSERT_TRUE(full.IsOpen());
  EXPECT_FALSE(full.Write("picture"));
  EXPECT_EQ(full.Problem(), "cannot be written: No space left on device");
  Write(dir / "there.cnc", "G1");
  const OutputFile again = OutputFile::Open((dir / "there.cnc").string(), {}, true);
  EXPECT_FALSE(again.IsOpen());
  EXPECT_EQ(again.Problem(), "exists");
  EXPECT_EQ(Text(dir / "there.cnc"), "G1");
}

// A replacement goes into a new file that takes the name: a hard link's other name keeps the
// old text, the file keeps its mode, and the program is never replaced.
TEST_F(OutputFileTest, AReplacementNeverWritesThroughAName) {
  const fs::path picture = dir / "picture.png";
  Write(picture, "old");
  fs::permissions(picture, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_hard_link(picture, dir / "other-name");
  EXPECT_EQ(ReplaceFileContent(picture.string(), "new", {}), "");
  EXPECT_EQ(Text(picture), "new");
  EXPECT_EQ(Text(dir / "other-name"), "old");
  EXPECT_EQ(fs::status(picture).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  Write(dir / "TEIL.CNC", "G1");
  EXPECT_EQ(ReplaceFileContent((dir / "TEIL.CNC").string(), "png",
                               {{(dir / "TEIL.CNC").string(), "the part program"}}),
            "is the part program");
  EXPECT_EQ(Text(dir / "TEIL.CNC"), "G1");
  fs::create_symlink(dir / "TEIL.CNC", dir / "link.png");
  EXPECT_EQ(ReplaceFileContent((dir / "link.png").string(), "png", {}), "is a symbolic link");
  EXPECT_EQ(Text(dir / "TEIL.CNC"), "G1");
}

// A signal that ends the program while a new file is being written removes that file: nothing
// half-written stays beside the name, and the name itself is never made.
TEST_F(OutputFileTest, ASignalDuringAReplacementLeavesNoTemporaryFile) {
  // The child is a fork of this process (the "fast" style), writing into this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  const fs::path target = dir / "picture.png";
  EXPECT_EXIT(
      {
        CleanUpOnSignals();
        // The signal comes as soon as the new file is there, in the middle of a long write.
        std::thread signaller([this] {
          for (;;) {
            for (const auto& entry : fs::directory_iterator(dir)) {
              if (entry.path().filename().string().rfind(".picture.png.", 0) == 0) {
                ::kill(::getpid(), SIGTERM);
                return;
              }
            }
            std::this_thread::yield();
          }
        });
        const std::string data(size_t{256} << 20, 'x');
        ReplaceFileContent(target.string(), data, {});
        signaller.join();
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  // The signal may come just after the new file took its name: the whole picture may then
  // stay, a temporary file never.
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_EQ(entry.path(), target) << "left behind: " << entry.path();
  }
}

// Written over, an old file ends where the new text ends once it is cut (at every flush of the
// log, and as it is closed), is copied only as far as it was written when it must be created
// again, and is cut by a signal that ends the program in the middle of it.
TEST_F(OutputFileTest, AFileWrittenOverHoldsOnlyTheNewText) {
  const fs::path log = dir / "TEIL.LOG";
  Write(log, std::string(1 << 20, 'o'));
  OutputFile file = OutputFile::Open(log.string(), {});
  ASSERT_TRUE(file.IsOpen() && file.Lock());
  file.WriteOver();
  ASSERT_TRUE(file.Write("new "));
  EXPECT_EQ(Text(log).substr(0, 5), "new o");
  ASSERT_TRUE(file.CutToWritten());
  EXPECT_EQ(Text(log), "new ");
  fs::remove(log);
  ASSERT_TRUE(file.RecreateAt(log.string()));
  ASSERT_TRUE(file.Write("text"));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(Text(log), "new text");

  Write(log, std::string(1 << 20, 'o'));
  OutputFile closed = OutputFile::Open(log.string(), {});
  closed.WriteOver();
  ASSERT_TRUE(closed.Write("short"));
  ASSERT_TRUE(closed.Close());
  EXPECT_EQ(Text(log), "short");

  GTEST_FLAG_SET(death_test_style, "fast");
  Write(log, std::string(1 << 20, 'o'));
  EXPECT_EXIT(
      {
        CleanUpOnSignals();
        OutputFile ended = OutputFile::Open(log.string(), {});
        ended.WriteOver();
        ended.Write("ended");
        ::kill(::getpid(), SIGTERM);
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(Text(log), "ended");
}

}  // namespace
}  // namespace rodida

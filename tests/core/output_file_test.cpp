#include "core/output_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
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
};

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
  EXPECT_TRUE(fs::is_empty(dir)) << fs::begin(fs::directory_iterator(dir))->path();
}

}  // namespace
}  // namespace rodida

// Running a child program: no shell, a time limit, a private folder.
#include "import/child_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "support/sim_fixture.h"

namespace rodida {
namespace {

ChildRun ChildIn(const PrivateTempDir& dir, std::vector<std::string> argv, int seconds = 10) {
  ChildRun run;
  run.argv = std::move(argv);
  run.argv[0] = FindExecutable(run.argv[0]);
  run.workingDirectory = dir.path();
  run.outputPath = dir.path() + "/out.txt";
  run.timeLimitSeconds = seconds;
  return run;
}

TEST(ChildProcess, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
  PrivateTempDir dir;
  ASSERT_TRUE(dir.ok());
  const ChildResult result = RunChild(ChildIn(dir, {"echo", "a;b", "$HOME", "`x`"}));
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(testing::ReadFile(dir.path() + "/out.txt"), "a;b $HOME `x`\n");
}

TEST(ChildProcess, TheExitStatusIsTold) {
  PrivateTempDir dir;
  EXPECT_EQ(RunChild(ChildIn(dir, {"false"})).exitStatus, 1);
}

TEST(ChildProcess, AChildBeyondItsTimeLimitIsKilled) {
  PrivateTempDir dir;
  const auto start = std::chrono::steady_clock::now();
  const ChildResult result = RunChild(ChildIn(dir, {"sleep", "30"}, 1));
  EXPECT_TRUE(result.timedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(ChildProcess, AnExistingOutputFileIsNotWrittenThrough) {
  PrivateTempDir dir;
  std::filesystem::create_symlink("/nonexistent-target", dir.path() + "/out.txt");
  const ChildResult result = RunChild(ChildIn(dir, {"echo", "x"}));
  EXPECT_NE(result.exitStatus, 0);
  EXPECT_FALSE(std::filesystem::exists("/nonexistent-target"));
}

TEST(ChildProcess, ThePrivateFolderIsOnlyTheUsersAndGoesWithItsObject) {
  std::string path;
  {
    PrivateTempDir dir;
    ASSERT_TRUE(dir.ok());
    path = dir.path();
    const auto perms = std::filesystem::status(path).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    std::ofstream(path + "/file") << "x";
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ChildProcess, AProgramThatIsNotThereIsNotFound) {
  EXPECT_EQ(FindExecutable("rodida-no-such-program"), "");
  EXPECT_EQ(FindExecutable("/etc/passwd"), "");
}

}  // namespace
}  // namespace rodida

namespace rodida {
namespace {

TEST(ChildProcess, TheChildSeesOnlyItsEnvironmentAndNoOtherFiles) {
  PrivateTempDir dir;
  // A file of this process without close-on-exec, at a number the child would not use itself.
  const int first = ::open("/dev/null", O_RDONLY);
  const int open = ::dup2(first, 57);
  ::close(first);
  ChildRun run;
  run.argv = {FindExecutable("sh"), "-c", "env; ls /proc/self/fd"};
  run.environment = {"ONLY=this"};
  run.workingDirectory = dir.path();
  run.outputPath = dir.path() + "/out.txt";
  ASSERT_EQ(RunChild(run).exitStatus, 0);
  ::close(open);
  ASSERT_EQ(open, 57);
  const std::string out = testing::ReadFile(dir.path() + "/out.txt");
  EXPECT_NE(out.find("ONLY=this"), std::string::npos);
  EXPECT_EQ(out.find("HOME="), std::string::npos);
  EXPECT_EQ(out.find("\n" + std::to_string(open) + "\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace rodida

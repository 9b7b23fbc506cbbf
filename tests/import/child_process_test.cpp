// Running a child program: no shell, its output as it comes, limits; a private folder that goes
// however the program ends.
#include "import/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "import/private_temp_dir.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

// A run of `argv` (its program found in PATH) in `dir`, its output kept in `output`.
ChildRun ChildIn(const PrivateTempDir& dir, std::vector<std::string> argv, std::string& output,
                 int seconds = 10) {
  ChildRun run;
  run.argv = std::move(argv);
  run.argv[0] = FindExecutable(run.argv[0]);
  run.workingDirectory = dir.path();
  run.timeLimitSeconds = seconds;
  run.onOutput = [&output](std::string_view piece) {
    output.append(piece);
    return true;
  };
  return run;
}

TEST(ChildProcess, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
  PrivateTempDir dir;
  ASSERT_TRUE(dir.ok());
  std::string output;
  const ChildResult result = RunChild(ChildIn(dir, {"echo", "a;b", "$HOME", "`x`"}, output));
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(output, "a;b $HOME `x`\n");
}

// A child that asks for System V IPC of its own gets a namespace of its own where this program
// may make one (as root); what it leaves in shared memory then dies with it.
TEST(ChildProcess, APrivateIpcChildHasItsOwnNamespace) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a child an IPC namespace of its own";
  PrivateTempDir dir;
  ASSERT_TRUE(dir.ok());
  std::string shared, own;
  RunChild(ChildIn(dir, {"readlink", "/proc/self/ns/ipc"}, shared));
  ChildRun run = ChildIn(dir, {"readlink", "/proc/self/ns/ipc"}, own);
  run.privateIpc = true;
  RunChild(run);
  char mine[64] = {};
  ASSERT_GT(::readlink("/proc/self/ns/ipc", mine, sizeof mine - 1), 0);
  EXPECT_EQ(shared, std::string(mine) + "\n");
  EXPECT_NE(own, shared);
  EXPECT_EQ(own.rfind("ipc:[", 0), 0u) << own;
}

TEST(ChildProcess, TheExitStatusIsTold) {
  PrivateTempDir dir;
  std::string output;
  EXPECT_EQ(RunChild(ChildIn(dir, {"false"}, output)).exitStatus, 1);
}

// The child writes its second line only once its first has been handed over.
TEST(ChildProcess, TheOutputComesAsItIsWrittenAndTheMessagesApart) {
  PrivateTempDir dir;
  std::string output;
  ChildRun run = ChildIn(
      dir, {"sh", "-c", "echo one; until [ -e go ]; do sleep 0.01; done; echo two; echo why >&2"},
      output);
  run.onOutput = [&](std::string_view piece) {
    output.append(piece);
    std::ofstream(dir.path() + "/go");
    return true;
  };
  const ChildResult result = RunChild(run);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(output, "one\ntwo\n");
  EXPECT_EQ(result.messages, "why\n");
}

TEST(ChildProcess, AChildBeyondItsTimeLimitIsKilled) {
  PrivateTempDir dir;
  std::string output;
  const auto start = std::chrono::steady_clock::now();
  const ChildResult result = RunChild(ChildIn(dir, {"sleep", "30"}, output, 1));
  EXPECT_TRUE(result.timedOut);
  EXPECT_EQ(result.exitStatus, -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// Output beyond its limit, or refused by the taker, stops the child at once.
TEST(ChildProcess, OutputBeyondItsLimitOrRefusedStopsTheChild) {
  PrivateTempDir dir;
  std::string output;
  ChildRun limited = ChildIn(dir, {"yes"}, output);
  limited.outputLimitBytes = 100'000;
  const ChildResult passed = RunChild(limited);
  EXPECT_TRUE(passed.outputLimited);
  EXPECT_FALSE(passed.timedOut);
  EXPECT_LE(output.size(), 100'000u);
  ChildRun refused = ChildIn(dir, {"yes"}, output);
  refused.onOutput = [](std::string_view) { return false; };
  const ChildResult stopped = RunChild(refused);
  EXPECT_TRUE(stopped.stopped);
  EXPECT_FALSE(stopped.timedOut);
}

// Each limit ends the child with the signal that names it.
TEST(ChildProcess, AChildBeyondItsLimitsEndsWithTheirSignal) {
  PrivateTempDir dir;
  const struct {
    const char* script;
    ChildLimits limits;
    int signal;
  } cases[] = {
      {"while :; do :; done", {0, 0, 1}, SIGXCPU},
      {"exec head -c 100000 /dev/zero > big", {0, 4096, 0}, SIGXFSZ},
  };
  for (const auto& c : cases) {
    std::string output;
    ChildRun run = ChildIn(dir, {"sh", "-c", c.script}, output);
    run.limits = c.limits;
    const ChildResult result = RunChild(run);
    EXPECT_EQ(result.signal, c.signal) << c.script;
    EXPECT_FALSE(result.timedOut) << c.script;
  }
}

TEST(ChildProcess, WhatKeptTheChildFromRunningIsTold) {
  PrivateTempDir dir;
  std::string output;
  ChildRun nowhere = ChildIn(dir, {"true"}, output);
  nowhere.workingDirectory = dir.path() + "/missing";
  const ChildResult lost = RunChild(nowhere);
  EXPECT_FALSE(lost.started);
  EXPECT_EQ(lost.problem,
            "cannot enter the folder " + dir.path() + "/missing: No such file or directory");
  ChildRun folder = ChildIn(dir, {"true"}, output);
  folder.argv[0] = dir.path();
  const ChildResult notProgram = RunChild(folder);
  EXPECT_FALSE(notProgram.started);
  EXPECT_EQ(notProgram.problem, "cannot run " + dir.path() + ": Permission denied");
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

TEST(ChildProcess, APrivateFolderThatCannotBeMadeSaysWhy) {
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before != nullptr ? before : "";
  ::setenv("TMPDIR", "/rodida-no-such-folder", 1);
  const PrivateTempDir dir;
  if (before != nullptr) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  EXPECT_FALSE(dir.ok());
  EXPECT_EQ(dir.problem(),
            "cannot make a private folder in /rodida-no-such-folder: No such file or directory");
}

// A process that makes a private folder with a file in it, tells its path and waits to be
// ended: the folder is gone after a handled signal (removed by the handler) and after SIGKILL
// (removed by its keeper).
TEST(ChildProcess, ThePrivateFolderGoesHoweverTheProgramEnds) {
  for (const int signal : {SIGTERM, SIGKILL}) {
    int told[2];
    ASSERT_EQ(::pipe(told), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      CleanUpOnSignals();
      const PrivateTempDir dir;
      std::ofstream(dir.path() + "/file") << "x";
      const std::string line = dir.path() + "\n";
      if (::write(told[1], line.data(), line.size()) < 0) _exit(1);
      for (;;) ::pause();
    }
    ::close(told[1]);
    std::string path;
    for (char c; ::read(told[0], &c, 1) == 1 && c != '\n';) path += c;
    ::close(told[0]);
    ASSERT_TRUE(std::filesystem::exists(path + "/file"));
    ::kill(pid, signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
    if (signal == SIGTERM) {
      EXPECT_FALSE(std::filesystem::exists(path));
    }
    // The keeper removes it as soon as it sees the end, in well under its two seconds.
    for (int wait = 0; wait < 300 && std::filesystem::exists(path); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "signal " << signal;
  }
}

// Whether process `pid` still runs (a zombie, dead and waiting for its status to be taken, does
// not: an orphan's status is taken by the first process, which some containers never do).
bool Runs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string number, name, state;
  return static_cast<bool>(stat >> number >> name >> state) && state != "Z";
}

// A process that runs a child and tells its number is ended: by a handled signal, which kills
// the child before it ends the process, and by SIGKILL, after which the child gets the death
// signal set for it.
TEST(ChildProcess, AChildDiesWithThisProgramHoweverItEnds) {
  for (const int signal : {SIGTERM, SIGINT, SIGKILL}) {
    int told[2];
    ASSERT_EQ(::pipe(told), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      CleanUpOnSignals();
      PrivateTempDir dir;
      std::string output;
      ChildRun run = ChildIn(dir, {"sh", "-c", "echo $$; exec sleep 30"}, output, 60);
      run.onOutput = [&told](std::string_view piece) {
        return ::write(told[1], piece.data(), piece.size()) >= 0;
      };
      RunChild(run);
      _exit(0);
    }
    ::close(told[1]);
    std::string number;
    for (char c; ::read(told[0], &c, 1) == 1 && c != '\n';) number += c;
    ::close(told[0]);
    const pid_t child = std::stoi(number);
    ASSERT_TRUE(Runs(child));
    ::kill(pid, signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
    for (int wait = 0; wait < 300 && Runs(child); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(Runs(child)) << "signal " << signal;
  }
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
  std::string out;
  ChildRun run = ChildIn(dir, {"sh", "-c", "env; ls /proc/self/fd"}, out);
  run.environment = {"ONLY=this"};
  ASSERT_EQ(RunChild(run).exitStatus, 0);
  ::close(open);
  ASSERT_EQ(open, 57);
  EXPECT_NE(out.find("ONLY=this"), std::string::npos);
  EXPECT_EQ(out.find("HOME="), std::string::npos);
  EXPECT_EQ(out.find("\n" + std::to_string(open) + "\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace rodida

#include "import/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "core/signal_cleanup.h"
#include "import/fork_support.h"

namespace rodida {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMessagesKept = size_t{64} << 10;
constexpr size_t kPieceBytes = size_t{64} << 10;

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// What the child could not do before it ran the program, told through a close-on-exec pipe:
// nothing arrives once the program runs.
enum class Step : int { Input, Folder, Limits, Program };
struct StartFailure {
  Step step;
  int error;
};

// Everything the child needs, ready before the fork: after it, a child of a threaded program
// may not allocate.
struct ChildStart {
  const ChildRun* run;
  char* const* argv;
  char* const* envp;
  pid_t parent;
  int output, messages, report;  // the child's ends of the pipes
};

[[noreturn]] void FailStart(int report, Step step) {
  const StartFailure failure{step, errno};
  [[maybe_unused]] const ssize_t told = ::write(report, &failure, sizeof failure);
  _exit(127);
}

// Lowers the limit to at most `soft` and `hard` (0: leaves it): a lower limit this program
// runs under itself stays.
bool LowerLimit(int resource, std::uint64_t soft, std::uint64_t hard) {
  if (soft == 0) return true;
  rlimit limit{};
  if (::getrlimit(resource, &limit) != 0) return false;
  limit.rlim_max = std::min(limit.rlim_max, static_cast<rlim_t>(hard));
  limit.rlim_cur = std::min({limit.rlim_cur, static_cast<rlim_t>(soft), limit.rlim_max});
  return ::setrlimit(resource, &limit) == 0;
}

bool SetLimits(const ChildLimits& limits) {
  const auto cpu = static_cast<std::uint64_t>(limits.cpuSeconds);
  // No core file either: a limit's SIGXCPU or SIGXFSZ would write one into the working folder.
  const rlimit noCore{0, 0};
  return LowerLimit(RLIMIT_AS, limits.memoryBytes, limits.memoryBytes) &&
         LowerLimit(RLIMIT_FSIZE, limits.fileBytes, limits.fileBytes) &&
         LowerLimit(RLIMIT_CPU, cpu, cpu + 1) && ::setrlimit(RLIMIT_CORE, &noCore) == 0;
}

// In the child: only calls that are safe between fork and exec of a threaded program.
[[noreturn]] void StartChild(const ChildStart& start) {
  ::setpgid(0, 0);
  // Killed when the thread that forked it ends; if that has already happened, it ends at once.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != start.parent) _exit(127);
  DefaultSignals();
  // Above the numbers they are going to, so that no dup2 below overwrites another of them.
  const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (input < 0) FailStart(start.report, Step::Input);
  const int high[] = {
      ::fcntl(input, F_DUPFD_CLOEXEC, 10), ::fcntl(start.output, F_DUPFD_CLOEXEC, 10),
      ::fcntl(start.messages, F_DUPFD_CLOEXEC, 10), ::fcntl(start.report, F_DUPFD_CLOEXEC, 10)};
  if (::chdir(start.run->workingDirectory.c_str()) != 0) FailStart(start.report, Step::Folder);
  if (!SetLimits(start.run->limits)) FailStart(start.report, Step::Limits);
  // Where this program may (as root), the child's System V shared memory is its own: what it
  // leaves there dies with it. Elsewhere it shares the system's, as any program does.
  if (start.run->privateIpc) ::unshare(CLONE_NEWIPC);
  for (int fd = 0; fd < 3; ++fd) ::dup2(high[fd], fd);
  ::dup3(high[3], 3, O_CLOEXEC);
  ::close_range(4, ~0U, 0);  // nothing else of this process reaches the child
  ::execve(start.argv[0], start.argv, start.envp);
  FailStart(3, Step::Program);
}

std::string StartProblem(const ChildRun& run, const StartFailure& failure) {
  std::string what;
  switch (failure.step) {
    case Step::Input:
      what = "cannot open /dev/null";
      break;
    case Step::Folder:
      what = "cannot enter the folder " + run.workingDirectory;
      break;
    case Step::Limits:
      what = "cannot set its limits";
      break;
    case Step::Program:
      what = "cannot run " + run.argv[0];
      break;
  }
  return what + ": " + std::strerror(failure.error);
}

// Hands the child's output over and keeps its messages until both end, the time limit passes,
// the output passes its limit or is refused: which of these it was goes into `result`.
void Pump(const ChildRun& run, int output, int messages, Clock::time_point deadline,
          ChildResult& result) {
  pollfd fds[] = {{output, POLLIN, 0}, {messages, POLLIN, 0}};
  std::vector<char> piece(kPieceBytes);
  std::uint64_t taken = 0;
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      return;
    }
    const int most = run.keepGoing ? 100 : 1000;
    const int wait = static_cast<int>(std::min<std::int64_t>(left.count(), most));
    if (::poll(fds, 2, wait) < 0 && errno != EINTR) return;
    if (run.keepGoing && !run.keepGoing()) {
      result.stopped = true;
      return;
    }
    for (pollfd& fd : fds) {
      if (fd.fd < 0 || fd.revents == 0) continue;
      const ssize_t got = ::read(fd.fd, piece.data(), piece.size());
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        fd.fd = -1;  // its end: poll leaves it out from now on
        continue;
      }
      const std::string_view text(piece.data(), static_cast<size_t>(got));
      if (fd.fd == messages) {
        result.messages.append(text.substr(0, kMessagesKept - result.messages.size()));
        continue;
      }
      taken += text.size();
      if (run.outputLimitBytes != 0 && taken > run.outputLimitBytes) {
        result.outputLimited = true;
        return;
      }
      if (run.onOutput && !run.onOutput(text)) {
        result.stopped = true;
        return;
      }
    }
  }
}

// Whether the child has ended, without waiting for it to end and without taking its status:
// until its status is taken, its number stays its own.
bool HasEnded(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
         info.si_pid == pid;
}

// Waits until the child ends by itself (it may close its output before it ends), at most until
// the deadline; true when it did.
bool AwaitEnd(pid_t pid, Clock::time_point deadline) {
  while (!HasEnded(pid)) {
    if (Clock::now() >= deadline) return false;
    const timespec pause{0, 2'000'000};
    ::nanosleep(&pause, nullptr);
  }
  return true;
}

bool IsExecutable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

ChildResult RunChild(const ChildRun& run) {
  ChildResult result;
  if (run.argv.empty()) return result;
  Fd output, outputEnd, messages, messagesEnd, report, reportEnd;
  if (!MakePipe(output, outputEnd) || !MakePipe(messages, messagesEnd) ||
      !MakePipe(report, reportEnd)) {
    result.problem = std::string("cannot make a pipe: ") + std::strerror(errno);
    return result;
  }
  const std::vector<char*> argv = Pointers(run.argv);
  const std::vector<char*> envp = Pointers(run.environment);
  const ChildStart start{&run,           argv.data(),     envp.data(),
                         ::getpid(),     outputEnd.get(), messagesEnd.get(),
                         reportEnd.get()};
  pid_t pid = -1;
  SignalCleanup stopOnSignal;
  {
    const SignalsHeld held;
    pid = ::fork();
    if (pid == 0) StartChild(start);
    if (pid > 0) {
      ::setpgid(pid, pid);  // also here, so the group exists before a kill
      stopOnSignal = SignalCleanup::StopChild(pid);
    }
  }
  if (pid < 0) {
    result.problem = std::string("cannot start a process: ") + std::strerror(errno);
    return result;
  }
  outputEnd.Reset();
  messagesEnd.Reset();
  reportEnd.Reset();
  StartFailure failure{};
  ssize_t told = 0;
  while ((told = ::read(report.get(), &failure, sizeof failure)) < 0 && errno == EINTR) {
  }
  const auto deadline = Clock::now() + std::chrono::seconds(run.timeLimitSeconds);
  if (told == static_cast<ssize_t>(sizeof failure)) {
    result.problem = StartProblem(run, failure);
  } else {
    result.started = true;
    Pump(run, output.get(), messages.get(), deadline, result);
  }
  bool killed = !result.started || result.timedOut || result.outputLimited || result.stopped;
  if (!killed && !AwaitEnd(pid, deadline)) {
    result.timedOut = true;
    killed = true;
  }
  if (killed) ::kill(-pid, SIGKILL);
  stopOnSignal.Release();  // before its status is taken: its number may then be given again
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!killed && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (!killed && WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

std::string FindExecutable(const std::string& name) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) return IsExecutable(name) ? name : "";
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t colon = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, colon - start);
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (IsExecutable(candidate)) return candidate;
    start = colon + 1;
  }
  return "";
}

}  // namespace rodida

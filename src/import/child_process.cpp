#include "import/child_process.h"

#include <fcntl.h>
#include <poll.h>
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

namespace rodida {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMessagesKept = size_t{64} << 10;
constexpr size_t kPieceBytes = size_t{64} << 10;

// A file descriptor, closed when the object goes.
class Fd {
 public:
  Fd() = default;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Reset(); }
  int get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // The descriptor, no longer closed by this object.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

// Both ends of a new pipe, close-on-exec; false when none could be made.
bool MakePipe(Fd& read, Fd& write) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  read.Reset(ends[0]);
  write.Reset(ends[1]);
  return true;
}

// Every signal blocked in this thread for as long as the object lives: a signal that reached
// a new process before it has let go of this program's handlers would run this program's
// cleanup there. A forked child inherits the mask and calls DefaultSignals.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

// In a forked child: every signal back to its default action (an ignored SIGXFSZ or SIGPIPE of
// this program's included) and none blocked.
void DefaultSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &action, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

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

bool SetLimit(int resource, std::uint64_t soft, std::uint64_t hard) {
  if (soft == 0) return true;
  const rlimit limit{static_cast<rlim_t>(soft), static_cast<rlim_t>(hard)};
  return ::setrlimit(resource, &limit) == 0;
}

bool SetLimits(const ChildLimits& limits) {
  const auto cpu = static_cast<std::uint64_t>(limits.cpuSeconds);
  // No core file either: a limit's SIGXCPU or SIGXFSZ would write one into the working folder.
  const rlimit noCore{0, 0};
  return SetLimit(RLIMIT_AS, limits.memoryBytes, limits.memoryBytes) &&
         SetLimit(RLIMIT_FSIZE, limits.fileBytes, limits.fileBytes) &&
         SetLimit(RLIMIT_CPU, cpu, cpu + 1) && ::setrlimit(RLIMIT_CORE, &noCore) == 0;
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
    const int wait = static_cast<int>(std::min<std::int64_t>(left.count(), 1000));
    if (::poll(fds, 2, wait) < 0 && errno != EINTR) return;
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

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// The keeper: waits until the other end of `line` closes (when the folder's object goes, or
// when this program ends, however it ends), then removes the folder. rs274 may still be dying
// then (a program's files are closed before its children get their death signal), and write one
// more file: the folder is removed again until it is gone, for at most two seconds.
[[noreturn]] void KeepFolder(const char* folder, int line) {
  ::setpgid(0, 0);  // no signal of the terminal's reaches it
  DefaultSignals();
  ::dup2(line, 0);
  ::close_range(1, ~0U, 0);
  for (char byte = 0;;) {
    const ssize_t got = ::read(0, &byte, 1);
    if (got == 0 || (got < 0 && errno != EINTR)) break;
  }
  for (int attempt = 0; attempt < 200; ++attempt) {
    RemoveFlatFolder(folder);
    struct stat info;
    if (::lstat(folder, &info) != 0 && errno == ENOENT) break;
    const timespec pause{0, 10'000'000};
    ::nanosleep(&pause, nullptr);
  }
  _exit(0);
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

PrivateTempDir::PrivateTempDir() {
  const std::string folder = TemporaryFolder();
  std::string pattern = folder + "/rodida-import-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {  // mkdtemp makes it 0700
    problem_ = "cannot make a private folder in " + folder + ": " + std::strerror(errno);
    return;
  }
  path_ = pattern;
  removeOnSignal_ = SignalCleanup::RemoveFolder(path_);
  StartKeeper();
}

// Without a keeper (no process could be started) the folder is still removed on every way out
// but SIGKILL and a crash.
void PrivateTempDir::StartKeeper() {
  Fd line, lineEnd;
  if (!MakePipe(line, lineEnd)) return;
  const char* folder = path_.c_str();
  const SignalsHeld held;
  keeper_ = ::fork();
  if (keeper_ == 0) KeepFolder(folder, line.get());
  if (keeper_ > 0) keeperLine_ = lineEnd.Release();
}

PrivateTempDir::~PrivateTempDir() {
  if (path_.empty()) return;
  RemoveFlatFolder(path_.c_str());
  removeOnSignal_.Release();
  if (keeper_ <= 0) return;
  ::close(keeperLine_);
  while (::waitpid(keeper_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace rodida

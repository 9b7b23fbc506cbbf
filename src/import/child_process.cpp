#include "import/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rodida {

namespace {

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// In the child: only calls that are safe between fork and exec.
[[noreturn]] void StartChild(const ChildRun& run, char* const* argv, char* const* envp,
                             int output) {
  setpgid(0, 0);
  const int input = open("/dev/null", O_RDONLY);
  if (input < 0 || output < 0 || chdir(run.workingDirectory.c_str()) != 0) _exit(127);
  dup2(input, 0);
  dup2(output, 1);
  dup2(output, 2);
  close_range(3, ~0U, 0);  // nothing else of this process reaches the child
  execve(argv[0], argv, envp);
  _exit(127);
}

bool IsExecutable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

ChildResult RunChild(const ChildRun& run) {
  ChildResult result;
  if (run.argv.empty()) return result;
  const std::vector<char*> argv = Pointers(run.argv);
  const std::vector<char*> envp = Pointers(run.environment);
  const int output =
      open(run.outputPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  const pid_t pid = fork();
  if (pid < 0) {
    if (output >= 0) close(output);
    return result;
  }
  if (pid == 0) StartChild(run, argv.data(), envp.data(), output);
  if (output >= 0) close(output);
  setpgid(pid, pid);  // also here, so the group exists before a kill
  result.started = true;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(run.timeLimitSeconds);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return result;
    if (std::chrono::steady_clock::now() >= deadline) {
      result.timedOut = true;
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      return result;
    }
    const timespec pause{0, 5'000'000};
    nanosleep(&pause, nullptr);
  }
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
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
  std::error_code ec;
  std::string pattern =
      (std::filesystem::temp_directory_path(ec) / "rodida-import-XXXXXX").string();
  if (ec) pattern = "/tmp/rodida-import-XXXXXX";
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;  // mkdtemp makes it 0700
}

PrivateTempDir::~PrivateTempDir() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace rodida

#include "import/private_temp_dir.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "import/fork_support.h"

namespace rodida {

namespace {

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// The keeper: waits until the other end of `line` closes (when the folder's object goes, or
// when this program ends, however it ends), then removes the folder. A child may still be dying
// then (a program's files are closed before its children get their death signal) and write one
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
    RemoveFolderAndContents(folder);
    struct stat info;
    if (::lstat(folder, &info) != 0 && errno == ENOENT) break;
    const timespec pause{0, 10'000'000};
    ::nanosleep(&pause, nullptr);
  }
  _exit(0);
}

}  // namespace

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

// Without a keeper (when no process could be started) the folder is still removed on every way
// out but SIGKILL and a crash.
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
  RemoveFolderAndContents(path_.c_str());
  removeOnSignal_.Release();
  if (keeper_ <= 0) return;
  ::close(keeperLine_);
  while (::waitpid(keeper_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace rodida

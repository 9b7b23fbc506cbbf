#include "core/signal_cleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace rodida {

namespace {

// The order the handler acts in.
enum class Kind { StopChild, RemoveFolder, RemoveFile, CutFile };

// A slot is claimed (Free to Filling), filled, then made Ready; the handler acts only on a slot
// it has taken from Ready to Acting, so it never reads one being filled or given back.
enum State : int { kFree, kFilling, kReady, kActing };
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots' states");
static_assert(std::atomic<off_t>::is_always_lock_free, "the handler reads a file's length");

struct Slot {
  std::atomic<int> state{kFree};
  Kind kind = Kind::RemoveFile;
  pid_t child = 0;
  int fd = -1;  // the file of CutFile
  std::atomic<off_t> length{0};
  char path[PATH_MAX] = {};
};

// An import uses two at a time (its private folder and rs274), a picture's new file one.
constexpr int kSlots = 16;
Slot slots[kSlots];

int Claim(Kind kind, pid_t child, const std::string& path, int fd = -1) {
  if (path.size() >= sizeof Slot::path) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    slots[i].kind = kind;
    slots[i].child = child;
    slots[i].fd = fd;
    slots[i].length.store(0);
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].state.store(kReady);
    return i;
  }
  return -1;
}

void Act(const Slot& slot) {
  switch (slot.kind) {
    case Kind::StopChild:
      ::kill(-slot.child, SIGKILL);
      ::kill(slot.child, SIGKILL);  // in case it has no group of its own yet
      while (::waitpid(slot.child, nullptr, 0) < 0 && errno == EINTR) {
      }
      break;
    case Kind::RemoveFolder:
      RemoveFolderAndContents(slot.path);
      break;
    case Kind::RemoveFile:
      ::unlink(slot.path);
      break;
    case Kind::CutFile:
      while (::ftruncate(slot.fd, slot.length.load()) < 0 && errno == EINTR) {
      }
      break;
  }
}

extern "C" void CleanUpAndEnd(int signal) {
  for (const Kind kind : {Kind::StopChild, Kind::RemoveFolder, Kind::RemoveFile, Kind::CutFile}) {
    for (Slot& slot : slots) {
      int expected = kReady;
      if (!slot.state.compare_exchange_strong(expected, kActing)) continue;
      if (slot.kind == kind) {
        Act(slot);
      } else {
        slot.state.store(kReady);  // for its own pass
      }
    }
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);  // delivered, and ending the program, as soon as the handler returns
}

bool IsDots(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

constexpr int kFolderDepth = 2;  // folders within folders removed, to this depth

// Removes what the open folder `dir` holds, its folders to `depth` levels. Entries removed
// while the folder is read may hide others from that reading: it is read again until a reading
// removes nothing (a bounded number of times, should entries keep coming).
void RemoveEntries(int dir, int depth) {
  alignas(struct dirent64) char entries[2048];
  bool removed = true;
  for (int reading = 0; removed && reading < 8; ++reading) {
    removed = false;
    ::lseek(dir, 0, SEEK_SET);
    for (ssize_t got; (got = ::getdents64(dir, entries, sizeof entries)) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
        at += entry->d_reclen;
        if (IsDots(entry->d_name)) continue;
        if (::unlinkat(dir, entry->d_name, 0) == 0) {
          removed = true;
        } else if (errno == EISDIR && depth > 0) {
          const int inner =
              ::openat(dir, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
          if (inner < 0) continue;
          RemoveEntries(inner, depth - 1);
          ::close(inner);
          removed = ::unlinkat(dir, entry->d_name, AT_REMOVEDIR) == 0 || removed;
        }
      }
    }
  }
}

}  // namespace

void CleanUpOnSignals() {
  struct sigaction action {};
  action.sa_handler = CleanUpAndEnd;
  sigemptyset(&action.sa_mask);
  // One cleanup at a time: another of these signals waits until the first has ended the program.
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&action.sa_mask, signal);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

SignalCleanup SignalCleanup::StopChild(pid_t child) {
  return SignalCleanup(Claim(Kind::StopChild, child, ""));
}

SignalCleanup SignalCleanup::RemoveFolder(const std::string& path) {
  return SignalCleanup(Claim(Kind::RemoveFolder, 0, path));
}

SignalCleanup SignalCleanup::RemoveFile(const std::string& path) {
  return SignalCleanup(Claim(Kind::RemoveFile, 0, path));
}

SignalCleanup SignalCleanup::CutFile(int fd) {
  return SignalCleanup(Claim(Kind::CutFile, 0, "", fd));
}

void SignalCleanup::SetLength(off_t length) {
  if (slot_ >= 0) slots[slot_].length.store(length);
}

SignalCleanup& SignalCleanup::operator=(SignalCleanup&& other) noexcept {
  if (this != &other) {
    Release();
    slot_ = other.slot_;
    other.slot_ = -1;
  }
  return *this;
}

void SignalCleanup::Release() {
  if (slot_ < 0) return;
  // A slot the handler is acting on stays its own: the program is ending.
  int expected = kReady;
  slots[slot_].state.compare_exchange_strong(expected, kFree);
  slot_ = -1;
}

void RemoveFolderAndContents(const char* path) {
  const int dir = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir >= 0) {
    RemoveEntries(dir, kFolderDepth);
    ::close(dir);
  }
  ::rmdir(path);
}

}  // namespace rodida

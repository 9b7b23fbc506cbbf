// What a run must not leave behind when a signal ends it: the new file a picture is being
// written to, an import's private folder, the rs274 child and its process group, the old text
// after what a log has written over it.
//
// One handler for SIGTERM, SIGINT and SIGHUP carries out the actions registered at that moment
// and then ends the program as the signal would have. A handler may neither allocate nor lock,
// so the actions live in a small fixed table: a slot is claimed and filled before it counts,
// and the handler claims each slot before it acts on it. Children are stopped first (they might
// still write into a folder), then folders and files are removed.
#pragma once

#include <sys/types.h>

#include <string>

namespace rodida {

// From now on SIGTERM, SIGINT and SIGHUP carry out the registered actions, then end the program.
void CleanUpOnSignals();

// One registered action, for as long as the object lives (or until Release).
class SignalCleanup {
 public:
  // Kills the process group that `child` leads and waits for `child` to end. Register it only
  // while `child` has not been waited for: until then its number cannot go to another process.
  static SignalCleanup StopChild(pid_t child);
  // Removes the folder `path` and what it holds.
  static SignalCleanup RemoveFolder(const std::string& path);
  // Removes the file `path`.
  static SignalCleanup RemoveFile(const std::string& path);
  // Cuts the open file `fd` to the length SetLength gave last (0 until then). Release it before
  // the file is closed: its number may then go to another file.
  static SignalCleanup CutFile(int fd);
  void SetLength(off_t length);

  SignalCleanup() = default;
  SignalCleanup(const SignalCleanup&) = delete;
  SignalCleanup& operator=(const SignalCleanup&) = delete;
  SignalCleanup(SignalCleanup&& other) noexcept : slot_(other.slot_) { other.slot_ = -1; }
  SignalCleanup& operator=(SignalCleanup&& other) noexcept;
  ~SignalCleanup() { Release(); }

  // The action is no longer needed.
  void Release();

 private:
  explicit SignalCleanup(int slot) : slot_(slot) {}
  int slot_ = -1;  // -1: nothing registered (also when the table was full)
};

// Removes the folder `path` with what it holds (folders in it to two levels). Only calls that a
// signal handler or a forked child of a threaded program may make: it allocates nothing.
void RemoveFolderAndContents(const char* path);

}  // namespace rodida

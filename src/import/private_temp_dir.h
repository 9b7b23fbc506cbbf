// A private folder for the files of a child program, gone however this program ends.
#pragma once

#include <sys/types.h>

#include <string>

#include "core/signal_cleanup.h"

namespace rodida {

// A private folder (mode 0700) in the temporary folder (TMPDIR, else /tmp), removed with its
// files when the object goes and when a signal that CleanUpOnSignals handles ends the program.
// However else the program ends (SIGKILL, a crash), a small process started with the folder, its
// keeper, removes it: the keeper waits until this program lets the folder go or ends.
class PrivateTempDir {
 public:
  PrivateTempDir();
  ~PrivateTempDir();
  PrivateTempDir(const PrivateTempDir&) = delete;
  PrivateTempDir& operator=(const PrivateTempDir&) = delete;
  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // Why there is none ("cannot make a private folder in /x: No such file or directory").
  const std::string& problem() const { return problem_; }

 private:
  void StartKeeper();

  std::string path_;
  std::string problem_;
  SignalCleanup removeOnSignal_;
  pid_t keeper_ = -1;
  int keeperLine_ = -1;  // the pipe's end whose closing sets the keeper to work
};

}  // namespace rodida

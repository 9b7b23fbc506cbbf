// The files a run writes, the log and the picture, and the one guard both pass.
//
// A run writes beside a part program, often in a folder others can write to as well. So an output
// is never written through a symbolic link (a planted TEIL.LOG -> ~/.bashrc must leave the
// link's target untouched, and a dangling link must not create one), never over a file the run
// must keep (the part program, the log), whether named alike or reached by a hard link, and never
// into a folder or a block device. A name that holds a character device or a pipe (/dev/null) is
// written as it is. Every test is made on the opened file itself (open without following links,
// then fstat), so nothing can be swapped between a check and the write.
//
// This is the one place where the program talks to the operating system's file calls (POSIX):
// the standard library has no way to refuse a link when opening, nor to lock a file.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/signal_cleanup.h"

namespace rodida {

// A file the output must not be, and what to call it in a message ("the part program").
struct KeptFile {
  std::string path;
  std::string name;
};

// An output opened for writing, nothing truncated yet; `problem` says why it was refused. A
// regular file with more than one name (a hard link) is refused too: writing it would change
// the other name's content.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  OutputFile(OutputFile&& other) noexcept { *this = std::move(other); }
  OutputFile& operator=(OutputFile&& other) noexcept;
  ~OutputFile() { Close(); }

  // Opens `path` (creating it when missing) unless it is a link, a folder, a block device or
  // one of `keep`. A regular file is opened for reading too, so that its text can be copied.
  // With `onlyNew` the file is created by this call or not at all: anything already at `path`
  // is refused ("exists").
  static OutputFile Open(const std::string& path, const std::vector<KeptFile>& keep,
                         bool onlyNew = false);

  bool IsOpen() const { return fd_ >= 0; }
  // A regular file, not a device or a pipe.
  bool IsRegularFile() const { return regular_; }
  // Why the file was not opened, or why the last call failed ("is a symbolic link").
  const std::string& Problem() const { return problem_; }
  // The name holds what must never be written (a link, a kept file, a folder, a file another
  // run holds): trying again cannot help, unlike a missing folder or a full disk.
  bool Refused() const { return refused_; }

  // Takes the run's lock on a regular file without waiting; false (and the problem "is in use
  // by another run") when another run holds it. The lock lasts until the file is closed; where
  // the file system has no locks, the file is written unlocked.
  bool Lock();
  // Empties a regular file (a device has nothing to empty).
  bool Truncate();
  // Writing over an old file instead of emptying it first: the writes from now on go from the
  // start of a regular file over what it holds, and CutToWritten drops what is left of the old
  // text. Emptying a large file first costs the system more than writing it (its pages are
  // freed and taken anew, and ext4 sends a file emptied and written again to the disk when it
  // is closed), and overwriting them costs a fraction of either. Until the cut, the old text's
  // tail follows what was written: a signal that CleanUpOnSignals handles cuts it before the
  // program ends. False where the file cannot be written so: it is then to be emptied first.
  bool WriteOver();
  bool CutToWritten();
  // Writes all of `data`; false on any failure (a full disk, a file too large).
  bool Write(std::string_view data);
  // Whether `path` still names this file; false when it was deleted, moved or replaced.
  bool StillAt(const std::string& path) const;
  // Whether nothing at all is at `path` now (deleted or moved away, not replaced).
  static bool Missing(const std::string& path);
  // Puts a new file at `path` (which must be free), locked, holding all this file's text, and
  // continues in it. False, with the problem, when that cannot be done; this file stays open.
  bool RecreateAt(const std::string& path);
  bool Close();

 private:
  bool Refuse(std::string problem);

  int fd_ = -1;
  bool regular_ = false;
  bool over_ = false;  // writing over the old text (WriteOver), at `written_`
  off_t written_ = 0;
  SignalCleanup cutOnSignal_;
  bool refused_ = false;
  std::string problem_;
};

// Writes `data` as the whole new content of the file at `path`: into a new file beside it that
// then takes its name, so the old content stays whole until the new one is complete on disk. A
// device (/dev/null) is written directly. Returns an empty text, or why it was not written.
// Where CleanUpOnSignals (signal_cleanup.h) is in force, a run ended by a signal meanwhile
// leaves no half-written file beside the name.
std::string ReplaceFileContent(const std::string& path, std::string_view data,
                               const std::vector<KeptFile>& keep);

}  // namespace rodida

#include "core/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/signal_cleanup.h"

namespace rodida {

namespace {

bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string Normal(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return (ec ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

// The kept file that `path` (found as `found`, or null when not there yet) would overwrite, by
// its name or by its inode (a hard link, or a link the kept name goes through). A device has no
// content to lose: the log and the picture may both go to /dev/null.
const KeptFile* KeptFileAt(const std::string& path, const struct stat* found,
                           const std::vector<KeptFile>& keep) {
  if (found != nullptr && !S_ISREG(found->st_mode)) return nullptr;
  for (const KeptFile& kept : keep) {
    if (kept.path.empty()) continue;
    struct stat st;
    if (found != nullptr && ::stat(kept.path.c_str(), &st) == 0 && SameInode(st, *found)) {
      return &kept;
    }
    if (Normal(kept.path) == Normal(path)) return &kept;
  }
  return nullptr;
}

std::string ReasonOf(int error) {
  switch (error) {
    case ELOOP:
      return "is a symbolic link";
    case EISDIR:
      return "is a folder";
    case ENXIO:
      return "is a pipe that nobody reads";
    case EEXIST:
      return "exists";
    case ENOENT:
      return "cannot be created: its folder does not exist";
    case EACCES:
    case EPERM:
      return "cannot be written: permission denied";
    default:
      return std::string("cannot be written: ") + std::strerror(error);
  }
}

// What kinds of file an output may be: a regular file, a character device such as /dev/null, a
// pipe. A folder or a block device (a whole disk) never.
std::string KindProblem(const struct stat& st) {
  if (S_ISREG(st.st_mode) || S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return "is a folder";
  return "is not a regular file";
}

// The same tests on the file as opened, which nothing can swap any more.
std::string OpenedFileProblem(int fd, const std::string& path, bool readable,
                              const std::vector<KeptFile>& keep) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return ReasonOf(errno);
  if (S_ISREG(st.st_mode) != readable) return "changed while it was being opened";
  if (const KeptFile* kept = KeptFileAt(path, &st, keep)) return "is " + kept->name;
  // Written through, another name of the file would change as well: a planted hard link to a
  // file of the user's is refused as a symbolic link is.
  if (S_ISREG(st.st_mode) && st.st_nlink > 1) return "is a hard link to another file";
  return KindProblem(st);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The same at `at` and on, which goes on by what was written.
bool WriteAllAt(int fd, std::string_view data, off_t& at) {
  while (!data.empty()) {
    const ssize_t written = ::pwrite(fd, data.data(), data.size(), at);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data.remove_prefix(static_cast<size_t>(written));
    at += written;
  }
  return true;
}

// The mode a new file gets from the user's file creation mask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    regular_ = other.regular_;
    over_ = other.over_;
    written_ = other.written_;
    cutOnSignal_ = std::move(other.cutOnSignal_);
    refused_ = other.refused_;
    problem_ = std::move(other.problem_);
    other.fd_ = -1;
  }
  return *this;
}

OutputFile OutputFile::Open(const std::string& path, const std::vector<KeptFile>& keep,
                            bool onlyNew) {
  OutputFile out;
  struct stat before;
  const bool exists = ::lstat(path.c_str(), &before) == 0;
  if (exists && S_ISLNK(before.st_mode)) {
    out.Refuse("is a symbolic link");
    return out;
  }
  if (exists && out.Refuse(KindProblem(before))) return out;
  if (const KeptFile* kept = KeptFileAt(path, exists ? &before : nullptr, keep)) {
    out.Refuse("is " + kept->name);
    return out;
  }
  if (exists && onlyNew) {
    out.Refuse(S_ISREG(before.st_mode) ? ReasonOf(EEXIST) : "is not a regular file");
    return out;
  }
  // Reading is asked for only where the name held a regular file or nothing: opening a pipe
  // for reading and writing would make the run its own reader and block it.
  const bool readable = !exists || S_ISREG(before.st_mode);
  const int flags = (readable ? O_RDWR : O_WRONLY) | O_CREAT | (onlyNew ? O_EXCL : 0) | O_APPEND |
                    O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  out.fd_ = ::open(path.c_str(), flags, 0666);
  if (out.fd_ < 0) {
    const int error = errno;
    out.problem_ = ReasonOf(error);
    out.refused_ = error == ELOOP || error == EISDIR || error == EEXIST;
    return out;
  }
  if (out.Refuse(OpenedFileProblem(out.fd_, path, readable, keep))) {
    out.Close();
    return out;
  }
  out.regular_ = readable;
  ::fcntl(out.fd_, F_SETFL, ::fcntl(out.fd_, F_GETFL) & ~O_NONBLOCK);
  return out;
}

// Records a problem that trying again cannot mend; false when there is none.
bool OutputFile::Refuse(std::string problem) {
  if (problem.empty()) return false;
  problem_ = std::move(problem);
  refused_ = true;
  return true;
}

bool OutputFile::Lock() {
  if (!regular_ || ::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
  // A file system without locks (some network and user-space ones) still gets its log.
  return errno != EWOULDBLOCK || !Refuse("is in use by another run");
}

bool OutputFile::Truncate() {
  if (!regular_ || ::ftruncate(fd_, 0) == 0) return true;
  problem_ = ReasonOf(errno);
  return false;
}

bool OutputFile::WriteOver() {
  if (fd_ < 0 || !regular_ || over_) return true;
  // Appending would put every write at the end, whatever its offset.
  if (::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_APPEND) != 0) return false;
  over_ = true;
  written_ = 0;
  cutOnSignal_ = SignalCleanup::CutFile(fd_);
  return true;
}

bool OutputFile::CutToWritten() {
  if (!over_) return true;
  struct stat st;
  if (::fstat(fd_, &st) == 0 && st.st_size == written_) return true;
  if (::ftruncate(fd_, written_) == 0) return true;
  problem_ = ReasonOf(errno);
  return false;
}

bool OutputFile::Write(std::string_view data) {
  if (fd_ < 0) return false;
  if (over_) {
    const bool all = WriteAllAt(fd_, data, written_);
    cutOnSignal_.SetLength(written_);
    if (all) return true;
  } else if (WriteAll(fd_, data)) {
    return true;
  }
  problem_ = ReasonOf(errno);
  return false;
}

bool OutputFile::StillAt(const std::string& path) const {
  if (!regular_) return true;
  struct stat here, mine;
  return ::lstat(path.c_str(), &here) == 0 && ::fstat(fd_, &mine) == 0 && SameInode(here, mine);
}

bool OutputFile::Missing(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

bool OutputFile::RecreateAt(const std::string& path) {
  const int fd =
      ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    problem_ = ReasonOf(errno);
    return false;
  }
  bool copied = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
  std::vector<char> piece(1 << 20);
  for (off_t offset = 0; copied;) {
    // Writing over an old text, only what was written counts.
    const size_t wanted =
        over_ ? static_cast<size_t>(std::min<off_t>(written_ - offset, 1 << 20)) : piece.size();
    if (wanted == 0) break;
    const ssize_t got = ::pread(fd_, piece.data(), wanted, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      copied = got == 0;
      break;
    }
    copied = WriteAll(fd, std::string_view(piece.data(), static_cast<size_t>(got)));
    offset += got;
  }
  if (!copied) {
    problem_ = ReasonOf(errno);
    ::close(fd);
    ::unlink(path.c_str());
    return false;
  }
  // The new file holds only what was written: it is appended to from now on.
  cutOnSignal_.Release();
  over_ = false;
  ::close(fd_);
  fd_ = fd;
  return true;
}

bool OutputFile::Close() {
  if (fd_ < 0) return true;
  bool closed = CutToWritten();
  // Given back before the number of the file can go to another.
  cutOnSignal_.Release();
  over_ = false;
  closed = ::close(fd_) == 0 && closed;
  if (!closed && problem_.empty()) problem_ = ReasonOf(errno);
  fd_ = -1;
  return closed;
}

std::string ReplaceFileContent(const std::string& path, std::string_view data,
                               const std::vector<KeptFile>& keep) {
  struct stat st;
  const bool exists = ::lstat(path.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    // A device or a pipe cannot take a new file's name; a link or a folder is refused by Open.
    OutputFile device = OutputFile::Open(path, keep);
    if (!device.Write(data) || !device.Close()) return device.Problem();
    return {};
  }
  if (const KeptFile* kept = KeptFileAt(path, exists ? &st : nullptr, keep)) {
    return "is " + kept->name;
  }
  const std::filesystem::path target(path);
  std::string temporary =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return ReasonOf(errno);
  // A signal that ends the run before this function returns removes the new file (once it has
  // taken its real name, the removal of the old name finds nothing).
  const SignalCleanup removeOnSignal = SignalCleanup::RemoveFile(temporary);
  // No fsync: it would wait for every file the run wrote (the log's hundreds of megabytes) to
  // reach the disk; write and close report a full disk, and the rename only follows them.
  bool written =
      ::fchmod(fd, exists ? (st.st_mode & 0777) : NewFileMode()) == 0 && WriteAll(fd, data);
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  // The new file takes the name: a link or file put there meanwhile is replaced, not followed.
  const bool renamed = written && ::rename(temporary.c_str(), path.c_str()) == 0;
  if (renamed) return {};
  if (written) error = errno;
  ::unlink(temporary.c_str());
  return ReasonOf(error);
}

}  // namespace rodida

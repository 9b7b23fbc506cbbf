#include "sim/import_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "import/import.h"

namespace rodida {

namespace {

constexpr int kFailed = 2;

const char* SeverityName(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    case Severity::Note:
      return "note";
  }
  return "note";
}

// Imports the program, telling standard error how and what was found.
ImportedProgram Import(const SimOptions& options) {
  ImportedProgram program = ImportCommonFile(options.program);
  if (program.route == ImportRoute::Flattened) {
    std::fprintf(stderr, "rodida-sim: %s flattened through rs274 (LinuxCNC's interpreter)\n",
                 options.program.c_str());
  }
  for (const Finding& finding : program.findings) {
    const std::string where =
        finding.line > 0 ? options.program + ":" + std::to_string(finding.line) : options.program;
    std::fprintf(stderr, "%s: %s: %s\n", where.c_str(), SeverityName(finding.severity),
                 finding.text.c_str());
  }
  if (!program.complete) {
    std::fprintf(stderr, "rodida-sim: %s cannot be imported\n", options.program.c_str());
  }
  return program;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens `path` for the translation: a new file, or with `force` an existing regular file that
// is not the original; never through a symbolic link. -1 with `error` set when it may not.
int OpenOutput(const std::string& path, const std::string& original, bool force,
               std::string& error) {
  struct stat source {
  }, target{};
  const bool haveSource = stat(original.c_str(), &source) == 0;
  if (lstat(path.c_str(), &target) == 0) {
    if (S_ISLNK(target.st_mode))
      error = path + " is a symbolic link";
    else if (haveSource && SameFile(source, target))
      error = path + " is the original program";
    else if (!S_ISREG(target.st_mode))
      error = path + " is not a regular file";
    else if (!force)
      error = path + " exists (--force replaces it)";
    if (!error.empty()) return -1;
  }
  const int fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (force ? 0 : O_EXCL), 0644);
  if (fd < 0) {
    error = "cannot create " + path;
    return -1;
  }
  // Checked again on what was opened, before anything is truncated.
  if (fstat(fd, &target) != 0 || !S_ISREG(target.st_mode) ||
      (haveSource && SameFile(source, target)) || ftruncate(fd, 0) != 0) {
    close(fd);
    error = "will not write over " + path;
    return -1;
  }
  return fd;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<LoadedProgram> ImportForRun(const SimOptions& options) {
  const ImportedProgram imported = Import(options);
  if (!imported.complete) return std::nullopt;
  LoadedProgram program;
  program.lines = ProgramLinesOf(imported);
  for (const int line : OriginalLinesOf(imported)) program.editorLines.push_back(line);
  return program;
}

int WriteImport(const SimOptions& options) {
  const ImportedProgram program = Import(options);
  if (!program.complete) return kFailed;
  std::string error;
  const int fd = OpenOutput(options.importOut, options.program, options.force, error);
  if (fd < 0) {
    std::fprintf(stderr, "rodida-sim: %s\n", error.c_str());
    return kFailed;
  }
  const bool written = WriteAll(fd, TranslationText(program));
  if (close(fd) != 0 || !written) {
    std::fprintf(stderr, "rodida-sim: cannot write %s\n", options.importOut.c_str());
    return kFailed;
  }
  return 0;
}

}  // namespace rodida

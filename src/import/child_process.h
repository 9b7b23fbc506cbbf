// Running another program safely: no shell, the arguments as a vector, standard input from
// /dev/null, standard output and error into files, its own process group, and a time limit
// after which the whole group is killed.
#pragma once

#include <string>
#include <vector>

namespace rodida {

struct ChildRun {
  std::vector<std::string> argv;         // argv[0] is the program's path
  std::vector<std::string> environment;  // "NAME=value" each; the child sees only these
  std::string workingDirectory;
  std::string outputPath;  // standard output and standard error go here
  int timeLimitSeconds = 30;
};

struct ChildResult {
  bool started = false;
  bool timedOut = false;
  int exitStatus = -1;  // the exit status when the child exited, else -1
};

ChildResult RunChild(const ChildRun& run);

// The path of `name` found in the directories of PATH (or `name` itself when it holds a "/"
// and is executable); empty when there is none.
std::string FindExecutable(const std::string& name);

// A private folder (mode 0700) in the system's temporary folder, removed with its contents
// when the object goes.
class PrivateTempDir {
 public:
  PrivateTempDir();
  ~PrivateTempDir();
  PrivateTempDir(const PrivateTempDir&) = delete;
  PrivateTempDir& operator=(const PrivateTempDir&) = delete;
  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace rodida

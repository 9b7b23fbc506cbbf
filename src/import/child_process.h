// Running another program safely: no shell, the arguments as a vector, standard input from
// /dev/null, standard output handed over as it comes and standard error kept, its own process
// group, limits on its memory, its files and its processor time, and a time limit after which
// the whole group is killed.
//
// The child never outlives this program. It dies with the thread that started it, however that
// ends (the kernel's death signal, set in the child before it runs the program), and a signal
// that CleanUpOnSignals handles kills its group before it ends this program
// (core/signal_cleanup.h). RunChild waits in its thread until the child has ended, so that
// thread outlives it unless the whole program ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rodida {

// What the child may use (0: no limit). Passing one ends it in its own way: the memory limit
// fails its allocations, the file limit ends it with SIGXFSZ, the processor time with SIGXCPU.
struct ChildLimits {
  std::uint64_t memoryBytes = 0;  // its address space
  std::uint64_t fileBytes = 0;    // the size of any file it writes
  int cpuSeconds = 0;             // its processor time
};

struct ChildRun {
  std::vector<std::string> argv;         // argv[0] is the program's path
  std::vector<std::string> environment;  // "NAME=value" each; the child sees only these
  std::string workingDirectory;
  int timeLimitSeconds = 30;
  ChildLimits limits;
  // Takes its standard output as it comes, in pieces cut anywhere; false stops the child.
  std::function<bool(std::string_view)> onOutput;
  // The most standard output it may write (0: no limit); when it writes more, it is stopped.
  std::uint64_t outputLimitBytes = 0;
  // Asked at least every tenth of a second while the child runs; false stops it (`stopped`).
  std::function<bool()> keepGoing;
  // Its own System V IPC namespace where the system allows it (see StartChild).
  bool privateIpc = false;
};

struct ChildResult {
  bool started = false;
  std::string problem;  // why it was not started ("cannot enter the folder /x: ...")
  bool timedOut = false;
  bool outputLimited = false;  // it wrote more than outputLimitBytes
  bool stopped = false;        // onOutput or keepGoing stopped it
  int exitStatus = -1;         // the exit status when it exited by itself, else -1
  int signal = 0;              // the signal that ended it, when not killed by RunChild
  std::string messages;        // its standard error, the first 64 KiB
};

ChildResult RunChild(const ChildRun& run);

// The path of `name` found in the directories of PATH (or `name` itself when it holds a "/"
// and is executable); empty when there is none.
std::string FindExecutable(const std::string& name);

}  // namespace rodida

// Flattening a program of the common dialect through rs274, LinuxCNC's interpreter (Debian
// package linuxcnc-uspace), for what a line-by-line translation cannot do: parameters,
// expressions, O-word subroutines and loops, canned cycles, offsets. rs274 runs the program with
// a tool table whose tools all have zero diameter, so that its moves are the programmed path and
// not its own compensated one, and writes canonical calls (STRAIGHT_TRAVERSE, STRAIGHT_FEED,
// ARC_FEED, ...), which are translated like the moves of a direct import; its comments
// "interpreter: cutter radius compensation on left/right/off" become G41/G42/G40, so that the
// compensation is this program's own. Canonical moves carry no source line: the translated lines
// have none, and findings name the call's number in rs274's output. The output is read from a
// pipe and translated as it comes, so that it is never held whole; rs274 runs under limits
// (FlattenOptions) and dies with this program (child_process.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/child_process.h"
#include "import/imported_program.h"

namespace rodida {

struct FlattenOptions {
  std::string rs274 = "rs274";  // a name looked up in PATH, or a path
  // Limits of one run of rs274, far beyond what a real program needs: rs274 runs in some 25 MB
  // and writes files of some 100 KB; a CAM program as large as a program file may be (64 MiB,
  // 2.5 million moves of 27 characters) gives some 200 MB of output, which rs274 writes in
  // some 15 seconds. Passing one stops the import with an error that names it.
  int timeLimitSeconds = 60;
  // Its processor time, which only counts where the time limit cannot stop it (this program
  // stopped meanwhile, Ctrl+Z): rs274 runs on one processor, never longer than the time taken.
  int cpuLimitSeconds = 120;
  std::uint64_t outputLimitBytes = std::uint64_t{512} << 20;  // its canonical output
  std::uint64_t memoryLimitBytes = std::uint64_t{1} << 30;
  std::uint64_t fileLimitBytes = std::uint64_t{64} << 20;  // each file it writes
  // Both on the thread that imports. Asked at least every tenth of a second while rs274 runs:
  // false cancels the import (rs274 is stopped, and the import ends with an error that says so).
  std::function<bool()> keepGoing;
  // Told, after each piece of rs274's output, how many canonical calls are translated so far.
  std::function<void(long calls)> progress;
};

// The Debian package that holds rs274, for the findings that ask for it.
inline constexpr const char* kFlattenerPackage = "linuxcnc-uspace";

bool FlattenerInstalled(const FlattenOptions& options = {});
// What to tell when it is not: the interpreter and the package that holds it.
std::string FlattenerMissingText();

// A word taken out of the program (or a subroutine file it calls) before rs274 runs it.
struct DroppedWord {
  std::string file;  // the subroutine file's name ("square.ngc"), empty for the program
  int line = 0;      // its editor line
  std::string word;  // as written, upper case ("M101")
};

// One run of rs274 on a copy of a program, with copies of the subroutine files it calls beside
// it (subroutine_files.h), in a private temporary folder that is gone afterwards.
struct PeerRun {
  std::string problem;    // why rs274 was not run ("cannot make a private folder in /x: ...")
  ChildResult child;      // how the run of rs274 ended
  std::string messages;   // what it wrote to standard error, naming the original program
  std::string canonical;  // its canonical calls, one a line (only where RunPeer keeps them)
  std::vector<DroppedWord> userMCodes;  // M100 to M199, which only a machine's own programs run
  bool finished() const { return child.started && child.exitStatus == 0; }
};
// Hands rs274's canonical output to `onOutput` as it comes (false stops rs274).
PeerRun RunPeer(const std::string& path, const std::string& text, const FlattenOptions& options,
                const std::function<bool(std::string_view)>& onOutput);
// The same, with all of the output kept in `canonical` (for comparisons with rs274's moves).
PeerRun RunPeer(const std::string& path, const std::string& text, const FlattenOptions& options);

// Runs rs274 on the program file at `path` (its text is `text`) and translates its moves as
// they come.
ImportedProgram FlattenCommonProgram(const std::string& path, const std::string& text,
                                     const FlattenOptions& options = {});

// The longest line of rs274's output that is read (its calls are far shorter).
inline constexpr size_t kLongestCanonicalLine = size_t{1} << 20;

// Translates rs274's canonical output (one call per line) into `out` as it comes: pieces of any
// size, cut anywhere.
class CanonicalTranslation {
 public:
  explicit CanonicalTranslation(ImportedProgram& out);
  ~CanonicalTranslation();
  CanonicalTranslation(const CanonicalTranslation&) = delete;
  CanonicalTranslation& operator=(const CanonicalTranslation&) = delete;
  // The next piece; false once the translation has stopped at a call it cannot translate
  // (what follows is not read).
  bool Add(std::string_view piece);
  // The end of the output: `finished` when rs274 ran the program to its end (else the
  // translation stops after the last call, without an end line).
  void Finish(bool finished);
  long calls() const;  // canonical calls read so far

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The whole of rs274's output at once.
void TranslateCanonical(const std::string& canonical, bool finished, ImportedProgram& out);

}  // namespace rodida

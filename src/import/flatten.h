// Flattening a program of the common dialect through rs274, LinuxCNC's interpreter (Debian
// package linuxcnc-uspace), for what a line-by-line translation cannot do: parameters,
// expressions, O-word subroutines and loops, canned cycles, offsets. rs274 runs the program with
// a tool table whose tools all have zero diameter, so that its moves are the programmed path and
// not its own compensated one, and writes canonical calls (STRAIGHT_TRAVERSE, STRAIGHT_FEED,
// ARC_FEED, ...), which are translated like the moves of a direct import; its comments
// "interpreter: cutter radius compensation on left/right/off" become G41/G42/G40, so that the
// compensation is this program's own. Canonical moves carry no source line: the translated lines
// have none, and findings name the call's number in rs274's output.
#pragma once

#include <string>

#include "import/child_process.h"
#include "import/imported_program.h"

namespace rodida {

struct FlattenOptions {
  std::string rs274 = "rs274";  // a name looked up in PATH, or a path
  int timeLimitSeconds = 30;
};

// The Debian package that holds rs274, for the findings that ask for it.
inline constexpr const char* kFlattenerPackage = "linuxcnc-uspace";

bool FlattenerInstalled(const FlattenOptions& options = {});
// What to tell when it is not: the interpreter and the package that holds it.
std::string FlattenerMissingText();

// One run of rs274 on a program, in a private temporary folder that is gone afterwards.
struct PeerRun {
  ChildResult child;      // how the run of rs274 ended
  std::string canonical;  // its canonical calls, one a line
  std::string messages;   // what it wrote to standard output and error
  bool finished() const { return child.started && !child.timedOut && child.exitStatus == 0; }
};
PeerRun RunPeer(const std::string& path, const std::string& text, const FlattenOptions& options);

// Runs rs274 on the program file at `path` (its text is `text`) and translates its moves.
ImportedProgram FlattenCommonProgram(const std::string& path, const std::string& text,
                                     const FlattenOptions& options = {});

// Translates rs274's canonical output (one call per line) into `out`; `finished` when rs274 ran
// the program to its end (else the translation stops after the last call, without an end line).
void TranslateCanonical(const std::string& canonical, bool finished, ImportedProgram& out);

}  // namespace rodida

// Reading a part program file into its lines.
#pragma once

#include <string>
#include <vector>

namespace rodida {

struct LoadedProgram {
  std::vector<std::string> lines;
  // False when the file could not be opened or read to its end; `lines` then holds the lines
  // read before the failure.
  bool complete = true;
};

// A line ends at a carriage return; a line feed right after it is skipped, a line feed on its
// own does not end a line, and byte 26 ends the text. A comment runs from the first ";" to the
// end of its line and is cut; lines that are then empty are dropped, all others are kept byte
// for byte.
LoadedProgram LoadProgram(const std::string& path);

// The same rules applied to text already in memory.
std::vector<std::string> SplitProgramText(const std::string& text);

}  // namespace rodida

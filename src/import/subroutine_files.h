// The files of the subroutines a program calls, found as rs274 finds them beside the program:
// "o<name> call" and "o100 call" look for the file name.ngc and 100.ngc (the name in lower case,
// without blanks) in the program's folder, where no subroutine of that name precedes the call;
// the files those call, in turn. They are read here so that rs274 can be given copies it may
// read (of user M codes cleared, in a folder whose name it can take).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rodida {

struct SubroutineFile {
  std::string name;  // "square.ngc"
  std::string text;
};

// The readable files beside the program (in `folder`) that `text` calls, and those they call;
// at most 64 MiB of them all.
std::vector<SubroutineFile> CalledSubroutineFiles(const std::string& text,
                                                  const std::filesystem::path& folder);

}  // namespace rodida

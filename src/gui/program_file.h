// Whether a part program file can be loaded, said before anything is read: a missing file, a
// folder, a pipe or a device (never opened, so loading cannot block on it), a file that may not
// be read and one too large to hold are refused with a text that says which.
#pragma once

#include <cstdint>
#include <string>

namespace rodida {

// The largest program file the window loads.
inline constexpr std::uintmax_t kMostProgramBytes = std::uintmax_t{64} << 20;

// Empty when the file at `path` can be loaded, else why not ("there is no file ...").
std::string ProgramFileProblem(const std::string& path);

}  // namespace rodida

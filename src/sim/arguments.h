// The command line of rodida-sim.
#pragma once

#include <optional>
#include <string>

namespace rodida {

struct SimOptions {
  std::string program;
  std::string radius = "50";
  int comboIndex = 1;  // keine
  int width = 880;
  int height = 496;
  std::string logPath;  // empty: beside the program
  std::string pngPath;
  bool import = false;    // --import: `program` is in the common G-code dialect
  std::string importOut;  // --out: only write the translation here
  bool force = false;     // --force: --out may replace an existing file
};

inline constexpr const char* kUsage =
    "usage: rodida-sim PROGRAM [--radius TEXT] [--comp links|keine|rechts] [--size WxH]\n"
    "                  [--log FILE] [--png FILE]\n"
    "       rodida-sim --import PROGRAM [--out FILE.cnc [--force]] [options as above]\n"
    "  One DRAW of PROGRAM in RUN mode, without a window.\n"
    "  --radius TEXT  cutter radius field, tenths of a program unit (default 50)\n"
    "  --comp SIDE    radius compensation: links|left, keine|off, rechts|right (default keine)\n"
    "  --size WxH     drawing size in pixels (default 880x496)\n"
    "  --log FILE     write the log here instead of beside the program\n"
    "  --png FILE     save the picture as PNG\n"
    "  --import PROGRAM  translate PROGRAM from the common G-code dialect (LinuxCNC, grbl, CAM\n"
    "                 posts) and run the translation; findings go to standard error at the\n"
    "                 original's lines; programs with parameters, subroutines or cycles are\n"
    "                 flattened through rs274 (Debian package linuxcnc-uspace) where installed\n"
    "  --out FILE     with --import: only write the translation to FILE (never over the\n"
    "                 original, an existing file or through a link)\n"
    "  --force        with --out: replace FILE if it exists\n"
    "Prints one line: the arc status, the final pen position and the steps made.\n"
    "Exit status: 0 done, 1 the log or picture could not be written, 2 bad arguments or an\n"
    "unreadable program (or one that cannot be imported, or a translation not written).\n";

// The options, or nothing: with `error` empty for --help, else saying what is wrong.
std::optional<SimOptions> ParseArguments(int argc, char** argv, std::string& error);

}  // namespace rodida

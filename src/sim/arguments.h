// The command line of rodida-sim.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/host.h"

namespace rodida {

struct SimOptions {
  std::string program;
  std::string radius = "50";
  CompensationSide side = CompensationSide::kOff;
  int width = 880;
  int height = 496;
  std::string logPath;  // empty: beside the program
  std::string pngPath;
  std::string reliefPath;  // --relief: the shaded relief as PNG
  std::string depthPath;   // --depth: the depth map as 16-bit PGM
  bool version = false;    // --version: print the version and do nothing else
  bool extents = false;    // --extents: print the extents of the path and the cut
  // The program check (findings_output.h).
  bool strict = false;
  bool quiet = false;
  bool checkOnly = false;
  std::vector<std::string> checkPrograms;
  bool import = false;    // --import: `program` is in the common G-code dialect
  std::string importOut;  // --out: only write the translation here
  bool force = false;     // --force: --out may replace an existing file
  std::string language;   // --lang en|de: the findings' language; empty: the environment's
};

inline constexpr const char* kUsage =
    "usage: rodida-sim PROGRAM [--radius TEXT] [--comp links|keine|rechts] [--size WxH]\n"
    "                  [--log FILE] [--png FILE] [--relief FILE] [--depth FILE] [--extents]\n"
    "                  [--strict] [--quiet]\n"
    "       rodida-sim --import PROGRAM [--out FILE.cnc [--force]] [options as above]\n"
    "       rodida-sim --check PROGRAM... [--radius TEXT] [--comp SIDE] [--quiet]\n"
    "  One DRAW of PROGRAM in RUN mode, without a window.\n"
    "  --radius TEXT  cutter radius field, tenths of a program unit (default 50)\n"
    "  --comp SIDE    radius compensation: links|left, keine|off, rechts|right (default keine)\n"
    "  --size WxH     drawing size in pixels (default 880x496)\n"
    "  --log FILE     write the log here instead of beside the program\n"
    "  --png FILE     save the picture as PNG\n"
    "  --relief FILE  save the relief of the cut as PNG: coloured by depth, hill-shaded\n"
    "  --depth FILE   save the depth map as 16-bit binary PGM: a value a pixel, the depth\n"
    "                 below Z 0 in program units (-Z), 0 where nothing is cut\n"
    "  --extents      print the extents of the path and of the cut (below Z 0) as one line\n"
    "  --strict       exit status 3 when the program has any warning or error\n"
    "  --quiet        no notes or warnings on standard error, only errors\n"
    "  --check PROGRAM...  check each program, walked as a DRAW walks it, without drawing\n"
    "                 or writing a log or picture: the findings of --strict; exit status 3\n"
    "                 when any has a warning or error, else 0\n"
    "  --import PROGRAM  translate PROGRAM from the common G-code dialect (LinuxCNC, grbl, CAM\n"
    "                 posts) and run the translation; findings go to standard error at the\n"
    "                 original's lines; programs with parameters, subroutines or cycles are\n"
    "                 flattened through rs274 (Debian package linuxcnc-uspace) where installed\n"
    "  --out FILE     with --import: only write the translation to FILE (never over the\n"
    "                 original, an existing file or through a link)\n"
    "  --force        with --out: replace FILE if it exists\n"
    "  --lang en|de   the language of the findings and messages (default: LANGUAGE, LC_ALL,\n"
    "                 LC_MESSAGES or LANG; German where they name de, else English)\n"
    "  --version      print the version\n"
    "  --             what follows is the program, even when it begins with '-'\n"
    "Prints one line: the arc status, the final pen position and the steps made.\n"
    "The program check's findings go to standard error, one a line, as\n"
    "  PROGRAM:LINE: warning: TEXT   (error:, note:; no LINE for the whole file)\n"
    "with LINE as a text editor counts lines (a line ends at CR LF, LF or CR).\n"
    "Exit status: 0 done (warnings too, unless --strict), 1 the log, picture, relief or depth\n"
    "map could not be written, 2 bad arguments, a program that cannot be loaded or imported,\n"
    "a translation not written, or too little memory, 3 --strict or --check and a warning or\n"
    "error.\n";

// The options, or nothing: with `error` empty for --help, else saying what is wrong.
std::optional<SimOptions> ParseArguments(int argc, char** argv, std::string& error);

}  // namespace rodida

// The command line of rodida-sim.
#pragma once

#include <optional>
#include <string>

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
  bool version = false;  // --version: print the version and do nothing else
};

inline constexpr const char* kUsage =
    "usage: rodida-sim PROGRAM [--radius TEXT] [--comp links|keine|rechts] [--size WxH]\n"
    "                  [--log FILE] [--png FILE]\n"
    "  One DRAW of PROGRAM in RUN mode, without a window.\n"
    "  --radius TEXT  cutter radius field, tenths of a program unit (default 50)\n"
    "  --comp SIDE    radius compensation: links|left, keine|off, rechts|right (default keine)\n"
    "  --size WxH     drawing size in pixels (default 880x496)\n"
    "  --log FILE     write the log here instead of beside the program\n"
    "  --png FILE     save the picture as PNG\n"
    "  --version      print the version\n"
    "  --             what follows is the program, even when it begins with '-'\n"
    "Prints one line: the arc status, the final pen position and the steps made.\n"
    "Exit status: 0 done, 1 the log or picture could not be written, 2 bad arguments, an\n"
    "unreadable program or too little memory.\n";

// The options, or nothing: with `error` empty for --help, else saying what is wrong.
std::optional<SimOptions> ParseArguments(int argc, char** argv, std::string& error);

}  // namespace rodida

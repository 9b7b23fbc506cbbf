/*
 * Builds the programs as lists of lines without line ends, which callers add where they need text.
 * The generators take no random input, so equal arguments give equal programs and timings stay
 * comparable.
 */
#include "programs.h"

#include <cstdio>

namespace rodida::bench {

namespace {

// `format` must consume exactly two doubles; text beyond 63 characters would be cut off.
std::string Format(const char* format, double a, double b) {
  char line[64];
  std::snprintf(line, sizeof line, format, a, b);
  return line;
}

}  // namespace

std::vector<std::string> PocketProgram(int lines) {
  std::vector<std::string> program = {"G71", "G90", "G1 X0 Y0 Z5", "G1 X0 Y0 Z-1"};
  constexpr int kMovesPerRow = 100;  // 50 mm rows
  int move = 0;
  double y = 0;
  // Each pass adds exactly one line and two places stay free for the ending, so the size equals
  // `lines` from 6 up; smaller values still give 6.
  while (static_cast<int>(program.size()) < lines - 2) {
    const int row = move / (kMovesPerRow + 1);
    const int column = move % (kMovesPerRow + 1);
    // The pass after a row's 100 moves steps to the next row: y rises first, so row 0 goes from
    // X50 Y0 to X50 Y0.5.
    if (column == kMovesPerRow) {
      y += 0.5;
    } else {
      // Even rows run from X0.5 to X50, odd ones from X49.5 back to X0.
      const int step = row % 2 == 0 ? column + 1 : kMovesPerRow - column - 1;
      program.push_back(Format("G1 X%.1f Y%.1f Z-1", step * 0.5, y));
    }
    if (column == kMovesPerRow)
      program.push_back(Format("G1 X%.1f Y%.1f Z-1", row % 2 == 0 ? 50.0 : 0.0, y));
    ++move;
  }
  program.push_back("G1 X0 Y0 Z5");
  program.push_back("END");
  return program;
}

std::vector<std::string> ArcProgram(int arcs) {
  std::vector<std::string> program = {"G71",         "G90",          "G41",
                                      "G1 X0 Y0 Z5", "G1 X0 Y0 Z-1", "G1 X10 Y0 Z-1"};
  double x = 10;
  for (int i = 0; i < arcs; ++i) {
    const char* code = i % 2 == 0 ? "G3" : "G2";
    char line[64];
    std::snprintf(line, sizeof line, "%s X%.1f Y0 I5 J0 Z-1", code, x + 10);
    program.push_back(line);
    x += 10;
  }
  program.push_back(Format("G1 X%.1f Y%.1f Z-1", x + 10, 0.0));
  program.push_back("G1 X0 Y0 Z5");
  program.push_back("G40");
  program.push_back("END");
  return program;
}

std::vector<std::string> BigCircleProgram() {
  return {"G71",
          "G90",
          "G1 X0 Y0 Z5",
          "G1 X0 Y0 Z-1",
          "G2 X0 Y0 I-4000 J0 Z-1",
          "G3 X0 Y0 I-4000 J0 Z-1",
          "G2 X0 Y0 I-2000 J0 Z-1",
          "G3 X0 Y0 I-2000 J0 Z-1",
          "G1 X0 Y0 Z5",
          "END"};
}

std::vector<std::string> BigHelixProgram() {
  // Each helix starts at the depth where the last one ended: Z-1, -5, -9, -13, down to -17.
  return {"G71",
          "G90",
          "G1 X0 Y0 Z5",
          "G1 X0 Y0 Z-1",
          "G2 X0 Y0 I-4000 J0 Z-5",
          "G3 X0 Y0 I-4000 J0 Z-9",
          "G2 X0 Y0 I-2000 J0 Z-13",
          "G3 X0 Y0 I-2000 J0 Z-17",
          "G1 X0 Y0 Z5",
          "END"};
}

}  // namespace rodida::bench

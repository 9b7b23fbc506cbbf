// Writes the generated benchmark programs as files: the pocket in this program's dialect
// (.cnc) and in the peer's (.ngc), the pocket of a million lines, the four big circles and the
// arc wave.
#include <cstdio>
#include <fstream>
#include <string>

#include "programs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write-programs FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const auto pocket = rodida::bench::PocketProgram(200000);
  std::ofstream cnc(folder + "/pocket.cnc", std::ios::binary);
  for (const auto& line : pocket) cnc << line << "\r\n";
  std::ofstream ngc(folder + "/pocket.ngc", std::ios::binary);
  ngc << "G21 G90 G17 F500\n";
  for (const auto& line : pocket) {
    if (line == "G71" || line == "G90" || line == "END") continue;
    ngc << line << "\n";
  }
  ngc << "M2\n";
  std::ofstream million(folder + "/pocket1m.cnc", std::ios::binary);
  for (const auto& line : rodida::bench::PocketProgram(1000000)) million << line << "\r\n";
  std::ofstream circles(folder + "/circles.cnc", std::ios::binary);
  for (const auto& line : rodida::bench::BigCircleProgram()) circles << line << "\r\n";
  std::ofstream arcs(folder + "/arcs.cnc", std::ios::binary);
  for (const auto& line : rodida::bench::ArcProgram(5000)) arcs << line << "\r\n";
  return 0;
}

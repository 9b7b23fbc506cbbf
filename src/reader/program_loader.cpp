#include "reader/program_loader.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <vector>

namespace rodida {

namespace {

constexpr char kEndOfText = 26;

void KeepLine(std::vector<std::string>& lines, std::string_view line) {
  line = line.substr(0, line.find(';'));
  if (!line.empty()) lines.emplace_back(line);
}

}  // namespace

std::vector<std::string> SplitProgramText(const std::string& text) {
  const std::string_view all(text.data(), std::min(text.find(kEndOfText), text.size()));
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t cr = all.find('\r'); cr != std::string_view::npos; cr = all.find('\r', start)) {
    KeepLine(lines, all.substr(start, cr - start));
    start = cr + 1;
    if (start < all.size() && all[start] == '\n') ++start;
  }
  KeepLine(lines, all.substr(start));
  return lines;
}

LoadedProgram LoadProgram(const std::string& path) {
  LoadedProgram program;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    program.complete = false;
    return program;
  }
  // Read in large pieces into one text: a stream copy of the whole file would copy it twice.
  std::string text;
  std::vector<char> piece(1 << 16);
  while (file.read(piece.data(), static_cast<std::streamsize>(piece.size())) || file.gcount() > 0) {
    text.append(piece.data(), static_cast<size_t>(file.gcount()));
  }
  program.complete = !file.bad();
  program.lines = SplitProgramText(text);
  return program;
}

}  // namespace rodida

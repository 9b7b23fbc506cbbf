#include "reader/program_loader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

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
  std::ostringstream text;
  // Inserting an empty file sets the failbit of `text` without any failure to read.
  if (file.peek() != std::ifstream::traits_type::eof()) text << file.rdbuf();
  program.complete = !file.bad() && !text.fail();
  program.lines = SplitProgramText(text.str());
  return program;
}

}  // namespace rodida

#include "reader/program_loader.h"

#include <fstream>
#include <iterator>

namespace rodida {

namespace {

constexpr char kEndOfText = 26;

void KeepLine(std::vector<std::string>& lines, std::string& line) {
  const size_t comment = line.find(';');
  if (comment != std::string::npos) line.erase(comment);
  if (!line.empty()) lines.push_back(std::move(line));
  line.clear();
}

}  // namespace

std::vector<std::string> SplitProgramText(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == kEndOfText) break;
    if (c == '\r') {
      KeepLine(lines, line);
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  KeepLine(lines, line);
  return lines;
}

LoadedProgram LoadProgram(const std::string& path) {
  LoadedProgram program;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    program.complete = false;
    return program;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  program.complete = !file.bad();
  program.lines = SplitProgramText(text);
  return program;
}

}  // namespace rodida

#include "reader/program_loader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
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
  lines.reserve(static_cast<size_t>(std::count(all.begin(), all.end(), '\r')) + 1);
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
  // Read in large pieces into one text, with room for a regular file's size taken first. The
  // size is only a hint (a sparse or growing file may say anything), so that room is bounded.
  std::string text;
  constexpr std::uintmax_t kMostReserved = std::uintmax_t{1} << 28;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec) text.reserve(static_cast<size_t>(std::min(size, kMostReserved)));
  std::vector<char> piece(1 << 16);
  while (file.read(piece.data(), static_cast<std::streamsize>(piece.size())) || file.gcount() > 0) {
    text.append(piece.data(), static_cast<size_t>(file.gcount()));
  }
  program.complete = !file.bad();
  program.lines = SplitProgramText(text);
  return program;
}

}  // namespace rodida

#include "core/program_text.h"

#include <stdexcept>

namespace rodida {

void ProgramText::push_back(std::string_view line) {
  if (text_.size() + line.size() > UINT32_MAX) throw std::length_error("program text too large");
  text_.append(line);
  ends_.push_back(static_cast<uint32_t>(text_.size()));
}

std::vector<std::string> ProgramText::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(size());
  for (std::string_view line : *this) lines.emplace_back(line);
  return lines;
}

}  // namespace rodida

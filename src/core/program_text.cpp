#include "core/program_text.h"

#include <cstring>
#include <stdexcept>

namespace rodida {

void ProgramText::push_back(std::string_view line) {
  if (text_.size() + line.size() > UINT32_MAX) throw std::length_error("program text too large");
  text_.append(line);
  ends_.push_back(static_cast<uint32_t>(text_.size()));
}

ProgramText ProgramText::InPlace(std::string&& text) {
  ProgramText lines;
  lines.text_ = std::move(text);
  return lines;
}

void ProgramText::KeepInPlace(size_t at, size_t length) {
  if (kept_ + length > UINT32_MAX) throw std::length_error("program text too large");
  std::memmove(text_.data() + kept_, text_.data() + at, length);
  kept_ += length;
  ends_.push_back(static_cast<uint32_t>(kept_));
}

void ProgramText::FinishInPlace() {
  text_.resize(kept_);
  kept_ = 0;
}

std::vector<std::string> ProgramText::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(size());
  for (std::string_view line : *this) lines.emplace_back(line);
  return lines;
}

}  // namespace rodida

#include "core/program_text.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace rodida {

void ProgramText::push_back(std::string_view line) {
  if (text_.size() + line.size() > UINT32_MAX) throw std::length_error("program text too large");
  text_.append(line);
  AddEnd(static_cast<uint32_t>(text_.size()));
}

void ProgramText::AddEnd(uint32_t end) {
  if (!wide_) {
    if (lines_ % kBlock == 0)
      blockStarts_.push_back(lines_ == 0 ? 0 : static_cast<uint32_t>(End(lines_ - 1)));
    const uint32_t offset = end - blockStarts_.back();
    if (offset <= UINT16_MAX) {
      offsets_.push_back(static_cast<uint16_t>(offset));
      ++lines_;
      return;
    }
    MakeWide();
  }
  wideEnds_.push_back(end);
  ++lines_;
}

void ProgramText::MakeWide() {
  wideEnds_.reserve(offsets_.capacity());
  for (size_t i = 0; i < lines_; ++i) wideEnds_.push_back(static_cast<uint32_t>(End(i)));
  std::vector<uint16_t>().swap(offsets_);
  std::vector<uint32_t>().swap(blockStarts_);
  wide_ = true;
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
  AddEnd(static_cast<uint32_t>(kept_));
}

namespace {

// Gives the memory pages of `text` past its end back to the system. Cutting in place leaves
// the line ends and comments behind the kept lines, a tenth of a program or more, and copying
// the lines into a smaller buffer would hold the text twice for a moment. The pages stay part
// of the string's room and come back zeroed if it grows; the page holding the room's last
// byte is kept, as the allocator may keep its own data right after it.
void ReleaseRoomPastEnd(std::string& text) {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto end = reinterpret_cast<uintptr_t>(text.data()) + text.size() + 1;  // past the NUL
  const auto roomEnd = reinterpret_cast<uintptr_t>(text.data()) + text.capacity();
  const uintptr_t first = (end + page - 1) / page * page;
  const uintptr_t last = roomEnd / page * page;  // the start of the page holding roomEnd
  if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

}  // namespace

void ProgramText::FinishInPlace() {
  text_.resize(kept_);
  kept_ = 0;
  ReleaseRoomPastEnd(text_);
}

std::vector<std::string> ProgramText::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(size());
  for (std::string_view line : *this) lines.emplace_back(line);
  return lines;
}

}  // namespace rodida

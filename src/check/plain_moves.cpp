#include "check/plain_moves.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace rodida {

void PlainMoves::ReadShare(const ProgramText& lines, size_t from, size_t to) {
  // A batch of this share's own: the shares read side by side and write apart.
  PlainMoves batch;
  for (size_t i = from; i < to; ++i) {
    window_[i - windowFirst_] = batch.Code(lines, static_cast<int32_t>(i));
  }
}

void PlainMoves::ReadWindow(const ProgramText& lines, size_t first) {
  const size_t end = std::min(lines.size(), first + windowLines_);
  windowFirst_ = first;
  window_.assign(end - first, 0);
  const size_t share = (end - first + threads_ - 1) / threads_;
  std::vector<std::jthread> helpers;  // joined when they go, on every way out
  size_t from = first + share;
  for (; from < end; from += share) {
    const size_t to = std::min(end, from + share);
    try {
      helpers.emplace_back([this, &lines, from, to] { ReadShare(lines, from, to); });
    } catch (const std::system_error&) {
      break;  // no more threads: this one reads what is left
    }
  }
  ReadShare(lines, first, std::min(end, first + share));
  if (from < end) ReadShare(lines, from, end);
}

}  // namespace rodida

#include "check/plain_moves.h"

#include <system_error>
#include <thread>

namespace rodida {

void PlainMoves::ReadShare(const ProgramText& lines, size_t from, size_t to) {
  // A batch of this share's own: the shares read side by side and write apart.
  PlainMoves batch;
  for (size_t i = from; i < to; ++i) all_[i] = batch.Code(lines, static_cast<int32_t>(i));
}

void PlainMoves::ReadAll(const ProgramText& lines, unsigned threads) {
  all_.assign(lines.size(), 0);
  if (lines.empty()) return;
  threads = std::max(1u, threads);
  const size_t share = (lines.size() + threads - 1) / threads;
  std::vector<std::jthread> helpers;  // joined when they go, on every way out
  size_t from = share;
  for (; from < lines.size(); from += share) {
    const size_t to = std::min(lines.size(), from + share);
    try {
      helpers.emplace_back([this, &lines, from, to] { ReadShare(lines, from, to); });
    } catch (const std::system_error&) {
      break;  // no more threads: this one reads what is left
    }
  }
  ReadShare(lines, 0, std::min(lines.size(), share));
  if (from < lines.size()) ReadShare(lines, from, lines.size());
}

}  // namespace rodida

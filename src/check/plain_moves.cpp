/*
 * Reads a long program's lines into tables of one byte a line, a window at a time, on helper
 * threads that work ahead of the thread asking. Code calls TurnTo when window_ does not hold the
 * line it wants; TurnTo waits for the helpers, takes over ahead_ or reads a new window, then sets
 * the helpers on the window after it. ReadWindow cuts a window into shares and ReadShare fills one
 * of them. While helpers_ holds running threads, the window they were given belongs to them, and
 * only a join gives it back. ReadAhead must have set the lines, the thread count and the window's
 * size first.
 */
#include "check/plain_moves.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace rodida {

// Fills the table for lines `from` up to but not including `to`. Shares do not overlap and each
// line has a byte of its own, so the threads write side by side without a lock. That holds only
// while nobody resizes window.codes, and while the program's lines stay unchanged.
void PlainMoves::ReadShare(Window& window, size_t from, size_t to) const {
  // A batch of this share's own: the shares read side by side and write apart.
  PlainMoves batch;
  for (size_t i = from; i < to; ++i) {
    window.codes[i - window.first] = batch.Code(*lines_, static_cast<int32_t>(i));
  }
}

// `first` must be below the number of lines, or the unsigned end - first would wrap round. On
// return the helpers may still be writing, so the caller has to join them before it looks at the
// window.
void PlainMoves::ReadWindow(Window& window, size_t first, bool ahead) {
  const size_t end = std::min(lines_->size(), first + windowLines_);
  window.first = first;
  // The table gets its full size before a helper starts: the helpers write into its elements, and
  // growing it later could move the storage away under them. The last window of a program may be
  // shorter than windowLines_.
  window.codes.assign(end - first, 0);
  // Rounded up, so that at most threads_ shares cover the window: 10 lines on 4 threads give
  // shares of 3, 3, 3 and 1. It also keeps a share at 1 or more when there are fewer lines than
  // threads; a share of 0 would keep the loop below from ever moving on.
  const size_t share = (end - first + threads_ - 1) / threads_;
  // When the window is wanted now, the first share is left out for the calling thread; with one
  // thread that share is the whole window and no helper starts. For a window read ahead even a
  // single thread means one helper, so that the caller can go on.
  size_t from = ahead ? first : first + share;
  for (; from < end; from += share) {
    const size_t to = std::min(end, from + share);
    try {
      // `from` and `to` are captured by value because the loop changes `from` while earlier
      // helpers still run. The window is captured by reference, which works because TurnTo passes
      // only the members window_ and ahead_, and these outlive the helpers.
      helpers_.emplace_back([this, &window, from, to] { ReadShare(window, from, to); });
    } catch (const std::system_error&) {
      break;  // no more threads: this one reads what is left
    }
  }
  // Comes after the helpers are started, so that this share is read at the same time as theirs and
  // not before them.
  if (!ahead) ReadShare(window, first, std::min(end, first + share));
  if (from < end) ReadShare(window, from, end);
}

void PlainMoves::TurnTo(size_t line) {
  // Must come before ahead_ is looked at or swapped: the helpers may still be filling its table,
  // and they reach it through a reference to the member, which would name the other window after a
  // swap. On the first turn there are no helpers and the loop does nothing.
  for (std::jthread& helper : helpers_) helper.join();
  helpers_.clear();
  if (ahead_.Holds(line)) {
    std::swap(window_, ahead_);
  } else {
    ReadWindow(window_, line, false);
    // Code looks up its answer as soon as this returns, and the line may be followed at once by
    // others from a helper's share, so the whole window has to be complete. Clearing the list then
    // leaves it free for the helpers of the next window.
    for (std::jthread& helper : helpers_) helper.join();
    helpers_.clear();
  }
  const size_t next = window_.first + window_.codes.size();
  // The test keeps ReadWindow from being given a start past the last line. These helpers are not
  // joined here: they run on while Find works through window_, and the next turn waits for them.
  // At the end of the program nothing is started, and ahead_ keeps the table it had, which still
  // fits its lines.
  if (next < lines_->size()) ReadWindow(ahead_, next, true);
}

}  // namespace rodida

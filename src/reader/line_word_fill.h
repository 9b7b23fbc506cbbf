// Filling a run's word cache (line_words.h) for all lines of a long program at once: a few
// helper threads parse a chunk of lines each time while the first pass reads the program in
// order. The pass takes a chunk that no helper has taken yet and keeps its lines itself as it
// reads them, and reads the lines of a chunk that a helper is still filling without keeping
// them: it never waits for a helper.
//
// A chunk keeps exactly what the pass would keep reading its lines one by one: the words of
// every line that is not blanks only and holds no placeholder ("G4?", whose command follows the
// window). Where the pass ends early (an END block) the lines after it may be kept too; they
// are the same words a later read would keep.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include "core/program_text.h"
#include "reader/line_words.h"

namespace rodida {

class LineWordFill {
 public:
  // Starts filling `cache`, which has room for `lines` (LineWordCache::Reset), on `helpers`
  // threads beside this one; with no helpers, or a cache without that room, nothing is filled
  // ahead and the pass keeps the lines one by one as it reads them.
  LineWordFill(LineWordCache& cache, const ProgramText& lines, unsigned helpers);
  // Stops the helpers (each finishes its chunk); the chunks nobody took stay open.
  ~LineWordFill();
  LineWordFill(const LineWordFill&) = delete;
  LineWordFill& operator=(const LineWordFill&) = delete;

  // Helper threads for a program of `lines` lines: none for a short one, where the threads'
  // start would outweigh their share.
  static unsigned HelpersFor(size_t lines);

 private:
  friend class LineWordCache;

  void Work();
  bool Claim(size_t chunk);
  void Fill(size_t chunk);
  void FillOrFail(size_t chunk);
  // Whether the pass may read and keep the lines of `chunk`: filled by a helper, or the
  // pass's own; throws std::bad_alloc where its helper ran out of memory.
  bool Ready(size_t chunk);

  LineWordCache& cache_;
  const ProgramText& lines_;
  size_t chunks_ = 0;
  std::atomic<size_t> next_{0};  // the next chunk a helper looks at
  std::atomic<bool> stop_{false};
  std::vector<std::jthread> helpers_;
};

}  // namespace rodida

#include "reader/line_word_fill.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "reader/line_source.h"
#include "reader/words.h"

namespace rodida {

LineWordFill::LineWordFill(LineWordCache& cache, const ProgramText& lines, unsigned helpers)
    : cache_(cache), lines_(lines) {
  if (helpers == 0 || !cache.Covers(lines.size()) || cache.fill_ != nullptr) return;
  chunks_ = cache.ChunkCount();
  cache.fill_ = this;
  cache.readyChunk_ = SIZE_MAX;
  for (unsigned k = 0; k < helpers; ++k) {
    try {
      helpers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // no more threads: the pass reads what the others leave
    } catch (const std::bad_alloc&) {
      break;
    }
  }
}

LineWordFill::~LineWordFill() {
  stop_.store(true, std::memory_order_relaxed);
  helpers_.clear();  // joins them
  if (cache_.fill_ == this) cache_.fill_ = nullptr;
}

unsigned LineWordFill::HelpersFor(size_t lines) {
  // A helper pays for its start when it has a few chunks to fill.
  constexpr size_t kChunksPerHelper = 4;
  constexpr unsigned kMostHelpers = 3;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t chunks = (lines + LineWordCache::kChunkLines - 1) / LineWordCache::kChunkLines;
  return static_cast<unsigned>(
      std::min<size_t>({kMostHelpers, cores - 1, chunks / kChunksPerHelper}));
}

void LineWordFill::Work() {
  while (!stop_.load(std::memory_order_relaxed)) {
    const size_t chunk = next_.fetch_add(1, std::memory_order_relaxed);
    if (chunk >= chunks_) return;
    if (Claim(chunk)) FillOrFail(chunk);
  }
}

// A helper that runs out of memory marks its chunk failed and stops the others: the pass meets
// the failure where it reaches that chunk, as it would keeping the lines itself.
void LineWordFill::FillOrFail(size_t chunk) {
  try {
    Fill(chunk);
  } catch (const std::bad_alloc&) {
    stop_.store(true, std::memory_order_relaxed);
    std::atomic<int>& state = cache_.chunks_[chunk].state;
    state.store(LineWordCache::kFailed, std::memory_order_release);
  }
}

bool LineWordFill::Claim(size_t chunk) {
  int open = LineWordCache::kOpen;
  return cache_.chunks_[chunk].state.compare_exchange_strong(open, LineWordCache::kClaimed,
                                                             std::memory_order_acquire);
}

// The chunk's lines read first and each column then packed at once: a column never widens
// as its values come. The lines count as known only once all columns are made, so a fill that
// runs out of memory leaves no line known.
void LineWordFill::Fill(size_t chunk) {
  LineWordCache::Chunk& into = cache_.chunks_[chunk];
  const size_t first = chunk * LineWordCache::kChunkLines;
  const size_t count = cache_.LinesOfChunk(chunk);
  std::vector<float> number(count), x(count), y(count), z(count);
  decltype(into.known) known{};
  for (size_t i = 0; i < count; ++i) {
    const std::string_view line = lines_[first + i];
    if (line.find_first_not_of(' ') == std::string_view::npos || HoldsPlaceholder(line)) continue;
    const LineWords words = ReadLineWords(line);
    number[i] = words.number;
    x[i] = words.x;
    y[i] = words.y;
    z[i] = words.z;
    known[i / 64] |= uint64_t{1} << i % 64;
  }
  into.number.Assign(number);
  into.x.Assign(x);
  into.y.Assign(y);
  into.z.Assign(z);
  into.opened = true;
  into.known = known;
  into.state.store(LineWordCache::kFilled, std::memory_order_release);
}

// A chunk no helper has taken yet the pass takes for itself: reading its lines one by one
// costs the pass less than filling it first and reading the words back.
bool LineWordFill::Ready(size_t chunk) {
  std::atomic<int>& state = cache_.chunks_[chunk].state;
  int now = state.load(std::memory_order_acquire);
  if (now == LineWordCache::kOpen &&
      state.compare_exchange_strong(now, LineWordCache::kTaken, std::memory_order_acquire)) {
    return true;
  }
  if (now == LineWordCache::kFailed) throw std::bad_alloc();
  return now == LineWordCache::kFilled || now == LineWordCache::kTaken;
}

}  // namespace rodida

#include "log/writer_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace rodida {
namespace {

// What the thread did, in its order: a piece's number, or -1 for the caught-up step. Only the
// thread writes it while it has work; the test reads it after WaitIdle.
struct Trace {
  std::vector<int64_t> steps;
  WriterThread thread{[this](uint64_t n) { steps.push_back(static_cast<int64_t>(n)); },
                      [this] { steps.push_back(-1); }};

  // The pieces done in order, each once, the caught-up step after the last.
  void ExpectPieces(uint64_t count) {
    std::vector<int64_t> pieces;
    for (int64_t step : steps) {
      if (step >= 0) pieces.push_back(step);
    }
    ASSERT_EQ(pieces.size(), count);
    for (uint64_t i = 0; i < count; ++i) EXPECT_EQ(pieces[i], static_cast<int64_t>(i));
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), -1);
  }
};

TEST(WriterThread, DoesThePiecesInOrderAndCatchesUpAfterTheLast) {
  Trace trace;
  for (int i = 0; i < 20000; ++i) trace.thread.HandOver();
  trace.thread.WaitIdle();
  trace.ExpectPieces(20000);
  EXPECT_EQ(trace.thread.HandedOver(), 20000u);
}

// However long the thread has slept (polling or parked), the next piece is done, and a stopped
// thread is started again by the next piece.
TEST(WriterThread, WakesForTheNextPieceAfterSleepingAndAfterStop) {
  Trace trace;
  trace.thread.HandOver();
  trace.thread.WaitIdle();
  std::this_thread::sleep_for(WriterThread::kPollInterval *
                              (WriterThread::kPollsBeforeParking + 5));
  trace.thread.HandOver();
  trace.thread.WaitUntilDone(2);
  trace.thread.Stop();
  trace.thread.HandOver();
  trace.thread.Stop();
  trace.ExpectPieces(3);
}

// A piece's exception reaches the owner once, at a HandOver (which then hands nothing over)
// or at WaitIdle; the pieces after it are still done.
TEST(WriterThread, AnExceptionOfAPieceReachesTheOwner) {
  std::vector<uint64_t> done;
  WriterThread thread(
      [&](uint64_t n) {
        if (n == 3) throw std::runtime_error("piece 3");
        done.push_back(n);
      },
      [] {});
  int thrown = 0;
  for (int handed = 0; handed < 6;) {
    try {
      thread.HandOver();
      ++handed;
    } catch (const std::runtime_error&) {
      ++thrown;
    }
  }
  try {
    thread.WaitIdle();
  } catch (const std::runtime_error&) {
    ++thrown;
  }
  thread.WaitIdle();
  EXPECT_EQ(thrown, 1);
  EXPECT_EQ(done, (std::vector<uint64_t>{0, 1, 2, 4, 5}));
}

}  // namespace
}  // namespace rodida

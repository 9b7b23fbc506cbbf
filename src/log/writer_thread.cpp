#include "log/writer_thread.h"

#include <system_error>
#include <utility>

namespace rodida {

// The counts and the sleep state are stored and loaded in one total order (seq_cst): the
// thread announces its sleep before it looks for work, the owner its piece before it looks
// whether the thread sleeps, so one of them always sees the other. The same holds for the
// owner's waiting and the thread's progress.

void WriterThread::HandOver() {
  RethrowFailure();
  const uint64_t piece = handed_.load(std::memory_order_relaxed);
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread(&WriterThread::Serve, this);
    } catch (const std::system_error&) {
      Run([&] { work_(piece); });
      Run(caughtUp_);
      handed_.store(piece + 1);
      done_.store(piece + 1);
      idle_.store(piece + 1);
      return;
    }
  }
  handed_.store(piece + 1);
  if (sleep_.load() == kParked) {
    std::lock_guard lock(mutex_);
    wakeThread_.notify_one();
  }
}

void WriterThread::WaitUntilDone(uint64_t count) {
  WaitFor([this, count] { return done_.load() >= count; });
}

void WriterThread::WaitIdle() {
  WaitFor([this] { return idle_.load() == handed_.load(std::memory_order_relaxed); });
  RethrowFailure();
}

void WriterThread::WaitFor(const std::function<bool()>& ready) {
  if (ready()) return;
  std::unique_lock lock(mutex_);
  urgent_ = true;
  wakeThread_.notify_one();
  ownerWaits_.store(true);
  wakeOwner_.wait(lock, ready);
  ownerWaits_.store(false);
}

void WriterThread::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wakeThread_.notify_one();
  }
  thread_.join();
  thread_ = std::thread();
  stopping_ = false;
  sleep_.store(kAwake);
}

void WriterThread::RethrowFailure() {
  if (!failed_.load()) return;
  std::lock_guard lock(mutex_);
  failed_.store(false);
  std::rethrow_exception(std::exchange(failure_, nullptr));
}

void WriterThread::Run(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    std::lock_guard lock(mutex_);
    if (!failure_) failure_ = std::current_exception();
    failed_.store(true);
  }
}

void WriterThread::WakeOwnerIfWaiting() {
  if (ownerWaits_.load()) {
    std::lock_guard lock(mutex_);
    wakeOwner_.notify_all();
  }
}

void WriterThread::Serve() {
  int vainPolls = 0;
  for (;;) {
    const uint64_t done = done_.load(std::memory_order_relaxed);
    if (done != handed_.load()) {
      Run([&] { work_(done); });
      done_.store(done + 1);
      WakeOwnerIfWaiting();
      vainPolls = 0;
      continue;
    }
    if (idle_.load(std::memory_order_relaxed) != done) {
      Run(caughtUp_);
      idle_.store(done);
      WakeOwnerIfWaiting();
    }
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    const bool park = vainPolls >= kPollsBeforeParking;
    sleep_.store(park ? kParked : kPolling);
    const auto ready = [&] { return urgent_ || stopping_ || handed_.load() != done; };
    if (park) {
      wakeThread_.wait(lock, ready);
    } else if (!wakeThread_.wait_for(lock, kPollInterval, ready)) {
      ++vainPolls;
    }
    urgent_ = false;
    sleep_.store(kAwake);
  }
}

}  // namespace rodida

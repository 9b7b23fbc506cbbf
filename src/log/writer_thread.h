// The log's writer thread: the run's thread hands it pieces of work, numbered 0, 1, 2, ...,
// and goes on at once; the thread does them in order.
//
// Handing a piece over costs the run no system call while the thread is busy or polling:
// after its last piece the thread looks for more every kPollInterval, and only after
// kPollsBeforeParking polls in vain does it sleep until the run wakes it. The run waits only
// where it must: for a piece's room to be free again, and for everything to be written
// (WaitIdle, at a flush), when the thread is still at it.
//
// The owner and the thread never touch the same data at the same time: the thread touches a
// piece's data from its HandOver until it is done, and what the caught-up step writes until
// WaitIdle returns. An exception of either reaches the owner at its next HandOver (which then
// hands nothing over) or WaitIdle.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace rodida {

class WriterThread {
 public:
  static constexpr std::chrono::microseconds kPollInterval{1000};
  static constexpr int kPollsBeforeParking = 20;

  // `work(n)` does piece n; `caughtUp()` runs when every piece handed over is done, before
  // the thread looks for more.
  WriterThread(std::function<void(uint64_t)> work, std::function<void()> caughtUp)
      : work_(std::move(work)), caughtUp_(std::move(caughtUp)) {}
  WriterThread(const WriterThread&) = delete;
  WriterThread& operator=(const WriterThread&) = delete;
  ~WriterThread() { Stop(); }

  // The pieces handed over so far: the number of the next one.
  uint64_t HandedOver() const { return handed_.load(std::memory_order_relaxed); }
  // Piece HandedOver() is ready. Starts the thread when it is not running; where no thread
  // can be started, does the piece and the caught-up step right here.
  void HandOver();
  // Returns once the first `count` pieces are done.
  void WaitUntilDone(uint64_t count);
  // Returns once every piece handed over is done and the caught-up step has run after it.
  void WaitIdle();
  // Waits for that, then ends the thread; a later HandOver starts a new one.
  void Stop();

 private:
  enum Sleep { kAwake, kPolling, kParked };

  void Serve();
  // Runs `step`, keeping its exception for the owner.
  void Run(const std::function<void()>& step);
  void WakeOwnerIfWaiting();
  void WaitFor(const std::function<bool()>& ready);
  void RethrowFailure();

  std::function<void(uint64_t)> work_;
  std::function<void()> caughtUp_;
  std::atomic<uint64_t> handed_{0};
  std::atomic<uint64_t> done_{0};
  std::atomic<uint64_t> idle_{0};  // the pieces done when the caught-up step last ended
  std::atomic<int> sleep_{kAwake};
  std::atomic<bool> ownerWaits_{false};
  std::atomic<bool> failed_{false};
  std::mutex mutex_;
  std::condition_variable wakeThread_;
  std::condition_variable wakeOwner_;
  bool urgent_ = false;    // the owner waits: no poll interval to sleep out
  bool stopping_ = false;  // both under mutex_
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace rodida

/*
 * Hands jobs to a helper thread through one slot, job_, which stays set while its job runs
 * unlocked and so doubles as the busy flag that Start, Wait and Stop wait on.
 */
#include "log/background_job.h"

#include <system_error>
#include <utility>

namespace rodida {

void BackgroundJob::Start(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  WaitLocked(lock);
  if (!thread_.joinable()) {
    try {
      stopping_ = false;
      thread_ = std::thread(&BackgroundJob::Serve, this);
    } catch (const std::system_error&) {
      lock.unlock();
      job();
      return;
    }
  }
  job_ = std::move(job);
  changed_.notify_all();
}

void BackgroundJob::Wait() {
  std::unique_lock lock(mutex_);
  WaitLocked(lock);
}

void BackgroundJob::WaitLocked(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return !job_; });
  // The exchange clears the failure, so it is thrown once; thrown out of Start, it leaves the new
  // job unstarted.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void BackgroundJob::Stop() {
  {
    std::unique_lock lock(mutex_);
    // WaitLocked could throw here, and the destructor calls Stop.
    changed_.wait(lock, [this] { return !job_; });
    stopping_ = true;
    changed_.notify_all();
  }
  // Joined with the mutex released: Serve needs it to wake and return.
  if (thread_.joinable()) thread_.join();
}

void BackgroundJob::Serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return job_ || stopping_; });
    if (!job_) return;
    lock.unlock();
    std::exception_ptr failure;
    try {
      job_();
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    failure_ = failure;
    job_ = nullptr;
    changed_.notify_all();
  }
}

}  // namespace rodida

// One helper thread that runs the jobs its owner hands over, one at a time: the log is written
// to its file there while the run goes on computing.
//
// The owner and the job never touch the same data at the same time: Start waits until the
// previous job is done before it hands over the next, and the owner reads what a job writes only
// after Wait. A job's exception reaches the owner at the next Start or Wait.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace rodida {

class BackgroundJob {
 public:
  BackgroundJob() = default;
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;
  ~BackgroundJob() { Stop(); }

  // Runs `job` on the helper thread, started when it is not running yet, once the previous job
  // is done; where no thread can be started, runs it right here.
  void Start(std::function<void()> job);
  // Returns once no job is running.
  void Wait();
  // Waits, then ends the helper thread; a later Start begins a new one.
  void Stop();

 private:
  void Serve();
  void WaitLocked(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;  // the job handed over and not done yet
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace rodida

#pragma once
// A point where a worker thread stops until the test lets it go on: the test waits for the
// worker's arrival, looks at what holds meanwhile, and opens the gate. Every wait is bounded, so
// that a fault fails the test instead of hanging the suite.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace testutil {

class ThreadGate {
 public:
  // On the worker: marks its arrival and waits until the gate is open (at once once it is), or
  // until `stop` is requested; whether it was let through.
  bool Pass(std::stop_token stop = {}) {
    std::unique_lock<std::mutex> lock(mutex_);
    arrived_ = true;
    changed_.notify_all();
    return changed_.wait_for(lock, stop, kLimit, [this] { return open_; });
  }
  // On the test's thread: whether a worker has arrived.
  bool AwaitArrival() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kLimit, [this] { return arrived_; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  static constexpr std::chrono::minutes kLimit{1};
  std::mutex mutex_;
  std::condition_variable_any changed_;
  bool arrived_ = false;
  bool open_ = false;
};

}  // namespace testutil

// A fixed number of threads that run queued tasks; the queue is bounded, so a burst is
// refused at once instead of piling up.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace reportd {

class WorkerPool {
 public:
  WorkerPool(unsigned threads, std::size_t maxQueued);
  // Runs what is queued, then joins the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // False when `maxQueued` tasks are already waiting, or after Join().
  bool TrySubmit(std::function<void()> task);
  // Runs what is queued, then joins the threads; once only, the destructor's work.
  void Join();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  std::size_t maxQueued_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace reportd

// A lone report commits at once; reports arriving during a commit share the next one.
#include "report_batcher.h"

#include <algorithm>
#include <future>

namespace reportd {

ReportBatcher::ReportBatcher(std::function<void(const std::vector<Report>&)> commit, int committers)
    : commit_(std::move(commit)) {
  for (int i = 0; i < std::max(committers, 1); ++i) {
    threads_.emplace_back([this] { CommitBatches(); });
  }
}

ReportBatcher::~ReportBatcher() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  added_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void ReportBatcher::Add(Report report) {
  std::promise<void> committed;
  std::future<void> done = committed.get_future();
  Submit(std::move(report), [&committed](std::exception_ptr error) {
    if (error) {
      committed.set_exception(error);
    } else {
      committed.set_value();
    }
  });
  done.get();
}

void ReportBatcher::Submit(Report report, Done done) {
  {
    const std::lock_guard lock(mutex_);
    open_.push_back(std::move(report));
    waiting_.push_back(std::move(done));
  }
  added_.notify_one();
}

std::size_t ReportBatcher::Pending() {
  const std::lock_guard lock(mutex_);
  return open_.size();
}

void ReportBatcher::CommitBatches() {
  for (;;) {
    std::vector<Report> reports;
    std::vector<Done> waiting;
    {
      std::unique_lock lock(mutex_);
      added_.wait(lock, [this] { return stopping_ || !open_.empty(); });
      if (open_.empty()) return;
      reports.swap(open_);
      waiting.swap(waiting_);
    }
    std::exception_ptr error;
    try {
      commit_(reports);
    } catch (...) {
      error = std::current_exception();
    }
    for (const Done& done : waiting) done(error);
  }
}

}  // namespace reportd

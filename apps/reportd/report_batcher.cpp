// The leader of a batch is whichever waiting thread finds no commit running: a lone report
// commits at once, and reports arriving during a commit share the next one.
#include "report_batcher.h"

namespace reportd {

void ReportBatcher::Add(Report report) {
  std::unique_lock lock(mutex_);
  if (!open_) open_ = std::make_shared<Batch>();
  const std::shared_ptr<Batch> mine = open_;
  mine->reports.push_back(std::move(report));
  changed_.wait(lock, [&] { return mine->done || !committing_; });
  if (!mine->done) {
    // Only a leader takes the open batch, so a batch not yet done is still the open one.
    committing_ = true;
    open_.reset();
    lock.unlock();
    try {
      commit_(mine->reports);
    } catch (...) {
      mine->error = std::current_exception();
    }
    lock.lock();
    mine->done = true;
    committing_ = false;
    changed_.notify_all();
  }
  if (mine->error) std::rethrow_exception(mine->error);
}

std::size_t ReportBatcher::Pending() {
  std::lock_guard lock(mutex_);
  return open_ ? open_->reports.size() : 0;
}

}  // namespace reportd

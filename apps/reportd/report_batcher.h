// Group commit of reports: handler threads that add a report while a batch is being
// committed wait together, and the first of them commits all their reports in the next
// transaction. Each Add returns only after the transaction holding its report committed.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "report_store.h"

namespace reportd {

class ReportBatcher {
 public:
  explicit ReportBatcher(std::function<void(const std::vector<Report>&)> commit)
      : commit_(std::move(commit)) {}

  // Rethrows the error of the commit that held the report.
  void Add(Report report);
  // Reports waiting for the next commit.
  std::size_t Pending();

 private:
  struct Batch {
    std::vector<Report> reports;
    bool done = false;
    std::exception_ptr error;
  };

  std::function<void(const std::vector<Report>&)> commit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::shared_ptr<Batch> open_;  // collecting reports for the next commit
  bool committing_ = false;
};

}  // namespace reportd

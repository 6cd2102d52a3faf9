// Group commit of reports on threads of its own: reports that arrive while the batches
// under way commit wait together and share the next transaction. A caller either waits for its
// report's commit (Add) or is called back once that commit is done (Submit), which lets a
// network thread take a report without blocking.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "report_store.h"

namespace reportd {

class ReportBatcher {
 public:
  // Called on the batcher's thread with the commit's error, null when it committed.
  using Done = std::function<void(std::exception_ptr)>;

  // `committers` batches may commit at once (a database that commits transactions side by
  // side gains from more than one).
  explicit ReportBatcher(std::function<void(const std::vector<Report>&)> commit,
                         int committers = 1);
  // Commits what is pending, then ends its threads.
  ~ReportBatcher();
  ReportBatcher(const ReportBatcher&) = delete;
  ReportBatcher& operator=(const ReportBatcher&) = delete;

  // Returns once the transaction holding the report committed; rethrows its error.
  void Add(Report report);
  void Submit(Report report, Done done);
  // Reports waiting for the next commit.
  std::size_t Pending();

 private:
  void CommitBatches();

  std::function<void(const std::vector<Report>&)> commit_;
  std::mutex mutex_;
  std::condition_variable added_;
  std::vector<Report> open_;  // collecting reports for the next commit
  std::vector<Done> waiting_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;  // last: they start once the rest is ready
};

}  // namespace reportd

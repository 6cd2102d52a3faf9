// Group commit of reports: reports added during a commit share the next one, every Add
// returns after the commit holding its report, and a failed commit fails exactly the
// reports it held.
#include "report_batcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using reportd::Report;
using reportd::ReportBatcher;

// Spins (yielding) until `done` holds or a generous bound passes.
template <typename Done>
bool WaitFor(Done done) {
  for (long i = 0; i < 50'000'000 && !done(); ++i) std::this_thread::yield();
  // Asks once more after the loop, so the result tells whether the condition holds and not why the
  // loop ended.
  return done();
}

TEST(ReportBatcherTest, ReportsAddedDuringACommitShareTheNextOne) {
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  std::vector<std::vector<std::string>> commits;
  std::atomic<int> commitsStarted = 0;
  ReportBatcher batcher([&](const std::vector<Report>& reports) {
    // The counter rises before the wait, so the test can see that the first commit has begun. Only
    // that commit reads 0 and blocks.
    if (commitsStarted++ == 0) {
      // This lock ends with the block; still holding it at the second lock below would deadlock
      // the thread on its own mutex.
      std::unique_lock lock(mutex);
      released.wait(lock, [&] { return release; });
    }
    std::vector<std::string> kinds;
    for (const auto& r : reports) kinds.push_back(r.kind);
    std::lock_guard lock(mutex);
    commits.push_back(kinds);
  });
  auto committed = [&](const std::string& kind) {
    std::lock_guard lock(mutex);
    for (const auto& c : commits) {
      if (std::find(c.begin(), c.end(), kind) != c.end()) return true;
    }
    return false;
  };

  std::vector<std::thread> threads;
  std::atomic<int> returnedBeforeCommit = 0;
  auto add = [&](std::string kind) {
    // `kind` is copied because the parameter is gone once `add` returns, while the thread may
    // still need it.
    threads.emplace_back([&, kind] {
      batcher.Add(Report{kind, "", {}});
      // Checked right after Add returns: a report not yet in `commits` means that Add came back
      // too early.
      if (!committed(kind)) ++returnedBeforeCommit;
    });
  };
  add("first");
  ASSERT_TRUE(WaitFor([&] { return commitsStarted == 1; }));
  for (int i = 0; i < 10; ++i) add("r" + std::to_string(i));
  // The blocked commit has already taken "first", so the ten waiting reports are all that is
  // pending.
  ASSERT_TRUE(WaitFor([&] { return batcher.Pending() == 10; }));
  {
    std::lock_guard lock(mutex);
    // Changed under the mutex, so the waiting commit cannot miss it between testing the flag and
    // going to sleep.
    release = true;
  }
  released.notify_all();
  for (auto& t : threads) t.join();

  EXPECT_EQ(returnedBeforeCommit, 0);
  ASSERT_EQ(commits.size(), 2u);
  EXPECT_EQ(commits[0], std::vector<std::string>{"first"});
  EXPECT_EQ(commits[1].size(), 10u);
}

TEST(ReportBatcherTest, AFailedCommitFailsItsReportsAndTheNextCommitGoesOn) {
  bool fail = true;
  int committedReports = 0;
  ReportBatcher batcher([&](const std::vector<Report>& reports) {
    if (fail) throw std::runtime_error("disk full");
    committedReports += static_cast<int>(reports.size());
  });
  // The exception thrown by the commit function reaches the caller whose report was in that
  // commit.
  EXPECT_THROW(batcher.Add(Report{"a", "", {}}), std::runtime_error);
  fail = false;
  EXPECT_NO_THROW(batcher.Add(Report{"b", "", {}}));
  // One and not two: the failed report "a" is not carried over into the next commit.
  EXPECT_EQ(committedReports, 1);
  EXPECT_EQ(batcher.Pending(), 0u);
}

// PostgreSQL commits transactions side by side: with two committers a report is committed
// while another batch's commit is still under way.
TEST(ReportBatcherTest, WithTwoCommittersABatchCommitsBesideOneUnderWay) {
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  std::atomic<int> commits = 0;
  std::atomic<bool> slowUnderWay = false;
  ReportBatcher batcher(
      [&](const std::vector<Report>& reports) {
        if (reports.front().kind == "slow") {
          slowUnderWay = true;
          std::unique_lock lock(mutex);
          released.wait(lock, [&] { return release; });
        }
        ++commits;
      },
      2);
  std::thread slow([&] { batcher.Add(Report{"slow", "", {}}); });
  // Until the slow commit has begun, "quick" could join its batch.
  ASSERT_TRUE(WaitFor([&] { return slowUnderWay.load(); }));
  batcher.Add(Report{"quick", "", {}});
  EXPECT_EQ(commits, 1);
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  released.notify_all();
  slow.join();
  EXPECT_EQ(commits, 2);
}

}  // namespace

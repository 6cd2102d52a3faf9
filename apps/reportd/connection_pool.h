// A fixed number of database connections shared by the handler threads. A slot whose
// connection broke is reopened on a later lease, with a growing pause between attempts;
// meanwhile leases fail at once with StoreUnavailable instead of waiting on a dead database.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "report_store.h"

namespace reportd {

template <typename Connection>
class ConnectionPool {
 public:
  // `open` makes a connection or throws; it is called again for a slot after a failure.
  ConnectionPool(int size, std::function<std::unique_ptr<Connection>()> open)
      : open_(std::move(open)), slots_(static_cast<std::size_t>(std::max(size, 1))) {
    for (auto& slot : slots_) idle_.push_back(&slot);
  }

  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<Connection>* slot) : pool_(&pool), slot_(slot) {}
    Lease(Lease&& other) noexcept
        : pool_(other.pool_), slot_(std::exchange(other.slot_, nullptr)) {}
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
      if (slot_ != nullptr) pool_->Return(slot_);
    }
    Connection& operator*() const { return **slot_; }
    Connection* operator->() const { return slot_->get(); }
    // The connection is broken: it is closed, and the slot reopened on a later lease.
    void Discard() { slot_->reset(); }

   private:
    ConnectionPool* pool_;
    std::unique_ptr<Connection>* slot_;
  };

  // Waits for a free slot; throws StoreUnavailable when its connection cannot be (re)opened.
  Lease Acquire() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [this] { return !idle_.empty(); });
    std::unique_ptr<Connection>* slot = idle_.back();
    idle_.pop_back();
    const bool pausing = !*slot && std::chrono::steady_clock::now() < nextAttempt_;
    lock.unlock();
    Lease lease(*this, slot);
    if (*slot) return lease;
    if (pausing) throw StoreUnavailable("database unavailable; reconnecting");
    try {
      *slot = open_();
    } catch (const std::exception& e) {
      std::lock_guard relock(mutex_);
      retryPause_ = std::clamp(retryPause_ * 2, kFirstPause, kLongestPause);
      nextAttempt_ = std::chrono::steady_clock::now() + retryPause_;
      throw StoreUnavailable(std::string("database unavailable: ") + e.what());
    }
    std::lock_guard relock(mutex_);
    retryPause_ = kFirstPause / 2;
    return lease;
  }

 private:
  static constexpr std::chrono::milliseconds kFirstPause{100};
  static constexpr std::chrono::milliseconds kLongestPause{5000};

  void Return(std::unique_ptr<Connection>* slot) {
    {
      std::lock_guard lock(mutex_);
      // Leases are taken from the back: working connections go first, empty slots wait.
      if (*slot) {
        idle_.push_back(slot);
      } else {
        idle_.insert(idle_.begin(), slot);
      }
    }
    freed_.notify_one();
  }

  std::function<std::unique_ptr<Connection>()> open_;
  std::vector<std::unique_ptr<Connection>> slots_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Connection>*> idle_;
  std::chrono::milliseconds retryPause_ = kFirstPause / 2;
  std::chrono::steady_clock::time_point nextAttempt_{};
};

}  // namespace reportd

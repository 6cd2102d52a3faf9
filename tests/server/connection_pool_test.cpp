// The storage's connection pool: a connection that cannot be opened fails the lease at once,
// attempts pause after a failure instead of hammering a dead database, and working
// connections are lent before empty slots.
#include "connection_pool.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using reportd::ConnectionPool;
using reportd::StoreUnavailable;

struct FakeConnection {
  int id;
};

TEST(ConnectionPoolTest, AFailedOpenPausesFurtherAttempts) {
  int opens = 0;
  bool databaseUp = false;
  ConnectionPool<FakeConnection> pool(2, [&] {
    ++opens;
    if (!databaseUp) throw std::runtime_error("connection refused");
    return std::make_unique<FakeConnection>(FakeConnection{opens});
  });
  EXPECT_THROW(pool.Acquire(), StoreUnavailable);
  EXPECT_EQ(opens, 1);
  // Within the pause no slot tries again, however many requests come.
  databaseUp = true;
  for (int i = 0; i < 10; ++i) EXPECT_THROW(pool.Acquire(), StoreUnavailable);
  EXPECT_EQ(opens, 1);
}

TEST(ConnectionPoolTest, WorkingConnectionsAreLentBeforeEmptySlots) {
  int opens = 0;
  ConnectionPool<FakeConnection> pool(
      3, [&] { return std::make_unique<FakeConnection>(FakeConnection{++opens}); });
  {
    auto a = pool.Acquire();
    auto b = pool.Acquire();
    b.Discard();  // b's connection broke
  }
  EXPECT_EQ(opens, 2);
  for (int i = 0; i < 5; ++i) {
    auto lease = pool.Acquire();
    EXPECT_EQ(lease->id, 1);
  }
  EXPECT_EQ(opens, 2);
  // With the working one lent out, the next lease opens a slot again.
  auto first = pool.Acquire();
  auto second = pool.Acquire();
  EXPECT_EQ(first->id, 1);
  EXPECT_EQ(second->id, 3);
}

}  // namespace

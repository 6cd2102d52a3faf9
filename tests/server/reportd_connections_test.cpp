// zorvik-reportd under clients that misbehave or crowd it, through raw loopback sockets:
// slow and silent connections, kept-alive clients beside new ones, the cap on idle
// connections, the request deadline, pipelining, and refusals that the client can read.
// Bounds are generous: these tests show that requests are answered, not how fast.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "http_load.h"
#include "reportd_process.h"

namespace {

using namespace std::chrono_literals;
using loadtest::Connection;
using loadtest::GetRequest;

constexpr const char* kReport =
    "/api/main/report/progress?user_id=t&key=1&current_stage=2&target_stages=1";

int PortOf(const servertest::ReportdProcess& server) {
  return std::stoi(server.base().substr(server.base().rfind(':') + 1));
}

TEST(ReportdConnections, ANewRequestIsAnsweredWhileThreeHundredSlowConnectionsAreOpen) {
  // A long deadline keeps the slow connections open for the whole test.
  servertest::ReportdProcess server({"--request-timeout", "120"});
  const loadtest::UnderSlow s =
      loadtest::NewRequestsUnderSlowConnections(PortOf(server), kReport, 300, 5, 200ms);
  EXPECT_EQ(s.slowOpened, 300);
  EXPECT_EQ(s.probeFailures, 0);
  EXPECT_EQ(s.probeMilliseconds.size(), 5u);
  // One client address holds 256 connections at most; the server closes the rest at once.
  EXPECT_EQ(s.slowStillOpen, 256);
}

// Every slot held by silent connections from many addresses, each opened again as soon as
// the server closes it: a new client is still answered at once, for a new connection closes
// the oldest one that has not sent a whole request (rather than waiting for a slot).
TEST(ReportdConnections, SilentConnectionsFromManyClientsCannotHoldEverySlot) {
  // 200 descriptors leave the server 64 connection slots beside its database's; the silent
  // ones would hold them for the whole request deadline of 10 seconds.
  servertest::ReportdProcess server({}, {}, 200);
  const int port = PortOf(server);
  std::atomic<bool> stop = false;
  std::atomic<int> reopened = 0;
  std::vector<std::thread> holders;
  for (int peer = 1; peer <= 20; ++peer) {
    holders.emplace_back([&, from = "127.0.1." + std::to_string(peer)] {
      std::vector<std::unique_ptr<Connection>> held(10);
      while (!stop) {
        for (auto& c : held) {
          if (c && !c->ClosedByPeer(0ms)) continue;
          reopened += c ? 1 : 0;
          try {
            c = std::make_unique<Connection>(port, from.c_str());
          } catch (const std::exception&) {
            c.reset();
          }
        }
        std::this_thread::sleep_for(20ms);
      }
    });
  }
  std::this_thread::sleep_for(1s);
  for (int probe = 0; probe < 5; ++probe) {
    const auto begin = std::chrono::steady_clock::now();
    try {
      Connection c(port);
      EXPECT_EQ(c.Exchange(GetRequest(kReport, false), 10s), 200) << probe;
    } catch (const std::exception& e) {
      ADD_FAILURE() << probe << ": " << e.what() << server.ErrorOutput().substr(0, 3000);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 5s) << probe;
  }
  stop = true;
  for (auto& t : holders) t.join();
  // The silent connections were indeed crowding the server out of slots.
  EXPECT_GT(reopened, 0);
}

TEST(ReportdConnections, KeptAliveClientsDoNotStarveClientsWithoutKeepAlive) {
  servertest::ReportdProcess server;
  const loadtest::Mix mix =
      loadtest::KeepAliveBesideNewConnections(PortOf(server), kReport, 64, 20);
  EXPECT_EQ(mix.closeAnswered, 20);
  EXPECT_EQ(mix.closeFailures, 0);
  EXPECT_GT(mix.keepAlive.answers, 0);
  EXPECT_EQ(mix.keepAlive.failures, 0);
}

TEST(ReportdConnections, PastTheIdleCapTheOldestIdleConnectionsClose) {
  // The cap is shared out among the network threads; one holds it whole.
  servertest::ReportdProcess server({"--max-idle", "4", "--network-threads", "1"});
  std::vector<std::unique_ptr<Connection>> clients;
  for (int i = 0; i < 6; ++i) {
    clients.push_back(std::make_unique<Connection>(PortOf(server)));
    ASSERT_EQ(clients.back()->Exchange(GetRequest(kReport, true), 10s), 200);
  }
  EXPECT_TRUE(clients[0]->ClosedByPeer(10s));
  EXPECT_TRUE(clients[1]->ClosedByPeer(10s));
  for (int i = 2; i < 6; ++i) {
    EXPECT_EQ(clients[i]->Exchange(GetRequest(kReport, true), 10s), 200) << i;
  }
}

TEST(ReportdConnections, TheRequestDeadlineDoesNotStartAgainOnEachByte) {
  servertest::ReportdProcess server({"--request-timeout", "1"});
  Connection trickling(PortOf(server));
  const std::string request = GetRequest(kReport, true);
  // A byte every 100 ms would take minutes to finish a long request; the deadline ends it.
  bool closed = false;
  for (int i = 0; i < 100 && !closed; ++i) {
    const char byte = i < 40 ? request[i] : 'x';  // never reaches the end of the head
    trickling.Send(std::string_view(&byte, 1));
    closed = trickling.ClosedByPeer(100ms);
  }
  EXPECT_TRUE(closed);
  // A silent connection ends the same way; a prompt one is answered.
  Connection silent(PortOf(server));
  EXPECT_TRUE(silent.ClosedByPeer(30s));
  Connection prompt(PortOf(server));
  EXPECT_EQ(prompt.Exchange(request, 10s), 200);
}

TEST(ReportdConnections, PipelinedRequestsAreAnsweredInOrderOnOneConnection) {
  servertest::ReportdProcess server;
  Connection c(PortOf(server));
  ASSERT_TRUE(c.Send(GetRequest(kReport, true) + GetRequest("/nowhere", true) +
                     GetRequest(kReport, false)));
  EXPECT_EQ(c.ReadAnswer(10s), 200);
  EXPECT_EQ(c.ReadAnswer(10s), 404);
  EXPECT_EQ(c.ReadAnswer(10s), 200);
  EXPECT_TRUE(c.ClosedByPeer(10s));
  EXPECT_EQ(server.Dump("reports").size(), 2u);
}

TEST(ReportdConnections, RefusalsReachTheClientBeforeTheConnectionCloses) {
  servertest::ReportdProcess server;
  {
    // A body over the limit, sent whole: the client still reads the 413.
    Connection c(PortOf(server));
    const std::string body(100 * 1024, 'x');
    c.Send("POST /api/main/report/redbagDial HTTP/1.1\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n");
    c.Send(body);
    EXPECT_EQ(c.ReadAnswer(10s), 413);
    EXPECT_TRUE(c.ClosedByPeer(10s));
  }
  {
    // With Expect, the server answers the head at once and the body never has to travel.
    Connection c(PortOf(server));
    c.Send(
        "POST /api/main/report/redbagDial HTTP/1.1\r\nExpect: 100-continue\r\n"
        "Content-Length: 200000\r\n\r\n");
    EXPECT_EQ(c.ReadAnswer(10s), 413);
  }
  {
    // Within the limit, Expect gets its interim answer, then the real one.
    Connection c(PortOf(server));
    c.Send(
        "POST /api/main/report/redbagDial HTTP/1.1\r\nExpect: 100-continue\r\n"
        "Content-Length: 4\r\n\r\n");
    EXPECT_EQ(c.ReadAnswer(10s), 100);
    c.Send("junk");
    EXPECT_EQ(c.ReadAnswer(10s), 400);
  }
  {
    Connection c(PortOf(server));
    EXPECT_EQ(c.Exchange("POST /api/main/report/progress HTTP/1.1\r\n\r\n", 10s), 405);
    EXPECT_EQ(c.Exchange("GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 10s), 501);
    EXPECT_TRUE(c.ClosedByPeer(10s));
  }
  // The log names refusals without a path and never holds a query; it is whole once the
  // server has stopped.
  server.Kill(SIGTERM);
  const std::string log = server.ErrorOutput();
  EXPECT_NE(log.find("- - 413"), std::string::npos) << log;
  EXPECT_EQ(log.find("user_id"), std::string::npos) << log;
}

}  // namespace

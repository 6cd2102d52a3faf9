// The server cases every storage backend must pass, against real zorvik-reportd processes:
// reports, the wheel table, the login, cash-outs paid, refused, failed and interrupted, two
// instances on one database, and an instance killed under load. Included by one file per
// backend, which instantiates them (INSTANTIATE_TEST_SUITE_P(Name, ReportdCaseTest, ...)).
#pragma once

#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>

#include "reportd_case_support.h"

namespace servertest {

// Each case starts its servers with Start(), talks to them over loopback HTTP and then reads the
// stored rows back with Dump, so that both the answer and what the database kept are checked.
// Cash-outs go in as yuan text and are summed in fen: the 10 yuan limit of an open id is 1000 fen.
// Cases therefore use separate open ids where they need a fresh limit. Concurrent cases collect
// requests as closures and pass them to AllAtOnce; where answers are read by index, they stand in
// the order of the closures.
TEST_P(ReportdCaseTest, ReportsAreStoredWithTheirFieldsInOrder) {
  const auto server = Start();
  const std::string targets[] = {
      "/api/main/report/spaceRecord?user_id=zv1&space_id=131&report_type=10",
      "/api/main/report/progress?user_id=zv1&key=1&current_stage=7&target_stages=1",
      "/api/main/report/dialRecord?user_id=zv1&index=3&current_total_price=1.5%26x%3D2"};
  // Sent one at a time, each answered before the next, because the rows below are checked by
  // position.
  for (const auto& target : targets) {
    EXPECT_EQ(CodeOf(LoopbackRequest(server->base(), "GET", target, "")).first, "success");
  }
  const auto rows = server->Dump("reports");
  ASSERT_EQ(rows.size(), 3u);
  using Fields = std::vector<std::vector<std::string>>;
  EXPECT_EQ(rows[0]["kind"], "spaceRecord");
  EXPECT_EQ(rows[1]["kind"], "progress");
  EXPECT_EQ(
      rows[1]["fields"].get<Fields>(),
      (Fields{{"user_id", "zv1"}, {"key", "1"}, {"current_stage", "7"}, {"target_stages", "1"}}));
  EXPECT_EQ(rows[2]["kind"], "dialRecord");
  EXPECT_EQ(rows[2]["query"], "user_id=zv1&index=3&current_total_price=1.5%26x%3D2");
  // The query column keeps the escapes while the fields are decoded. Decoding has to follow the
  // split at '&' and '=': done first, "1.5%26x%3D2" would break into the value "1.5" and an extra
  // field "x".
  EXPECT_EQ(rows[2]["fields"][2], (std::vector<std::string>{"current_total_price", "1.5&x=2"}));
}

// A report whose query is not valid text is kept with replacement characters, and the
// reports committed with it in one batch are kept as well.
TEST_P(ReportdCaseTest, AReportThatIsNotValidTextSpoilsNoBatch) {
  const auto server = Start();
  std::vector<std::function<PostAnswer()>> work;
  for (int i = 0; i < 20; ++i) {
    // Odd requests carry two raw bytes that are not UTF-8, followed by %00 and %FF as plain escape
    // text, so no real zero byte ends the literal.
    const std::string target = i % 2 == 0 ? "/api/main/report/progress?key=" + std::to_string(i)
                                          : "/api/main/report/progress?key=\xff\xfe%00%FF";
    // `target` is copied because the closure runs after this loop iteration has ended.
    work.push_back([&, target] { return LoopbackRequest(server->base(), "GET", target, ""); });
  }
  for (const auto& answer : AllAtOnce(work)) EXPECT_EQ(CodeOf(answer).first, "success");
  const auto rows = server->Dump("reports");
  ASSERT_EQ(rows.size(), 20u);
  int replaced = 0;
  for (const auto& row : rows) {
    // Each raw byte becomes one U+FFFD and the escapes stay as they were sent. Rows are counted,
    // not indexed, since requests sent at once have no fixed order.
    replaced += row["query"] == "key=\uFFFD\uFFFD%00%FF" ? 1 : 0;
  }
  EXPECT_EQ(replaced, 10);
}

TEST_P(ReportdCaseTest, WheelTableRoundTripsAndTheRequestIsRecorded) {
  const auto server = Start();
  const auto answer = LoopbackPost(
      server->base(), "/api/main/report/redbagDial",
      Vantor::Server::HTTPClient::JsonEncrypt(R"({"user_id":"zv7001","package_id":"15"})"));
  ASSERT_EQ(answer.status, 200);
  const std::string payload = Vantor::Server::HTTPClient::JsonDecrypt(answer.body);
  // Parsing without exceptions turns a broken payload into a failed comparison. Comparing parsed
  // values keeps the layout of the file's text out of the result.
  EXPECT_EQ(platform::Json::parse(payload, nullptr, false),
            platform::Json::parse(ReadText(server->wheelTable())));
  const auto requests = server->Dump("wheel");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["user_id"], "zv7001");
  EXPECT_EQ(requests[0]["package_id"], "15");
}

TEST_P(ReportdCaseTest, LinkGivesATokenThatOpensTheUserInfo) {
  const auto server = Start();
  const auto token = platform::Json::parse(
      LoopbackRequest(server->base(), "GET",
                      "/sns/oauth2/access_token?appid=wx1&secret=s&code=c1&grant_type="
                      "authorization_code",
                      "")
          .body);
  const std::string access = token.value("access_token", "");
  const std::string openid = token.value("openid", "");
  // A missing token reads as "" above and stops the case here, before it is put into the next URL.
  ASSERT_EQ(access.size(), 32u);
  const auto user = platform::Json::parse(
      LoopbackRequest(server->base(), "GET",
                      "/sns/userinfo?access_token=" + access + "&openid=" + openid, "")
          .body);
  EXPECT_EQ(user.value("nickname", ""), "本地玩家");
  // The open id is the genuine one, so only the token can be the cause of the refusal.
  const auto forged = LoopbackRequest(server->base(), "GET",
                                      "/sns/userinfo?access_token=forged&openid=" + openid, "");
  EXPECT_NE(forged.body.find("40001"), std::string::npos);
}

TEST_P(ReportdCaseTest, CashOutsArePaidUpToTheLimitAndRefusedBeyondIt) {
  const auto server = Start();
  const std::string paid = NewRequestId();
  EXPECT_EQ(CashOut(*server, "local_1", "9.7", paid), kPaid);
  // 970 + 30 fen lands exactly on 1000: the limit itself may still be paid, and one fen more is
  // refused below.
  EXPECT_EQ(CashOut(*server, "local_1", "0.3", NewRequestId()), kPaid);
  const std::string refused = NewRequestId();
  EXPECT_EQ(CashOut(*server, "local_1", "0.01", refused), kOverLimit);
  // Another open id has a limit of its own.
  EXPECT_EQ(CashOut(*server, "local_2", "10", NewRequestId()), kPaid);
  EXPECT_EQ(State(*server, "local_1", paid), "paid");
  EXPECT_EQ(State(*server, "local_1", refused), "refused");
  EXPECT_EQ(PaidFen(*server, "local_1"), 1000);
}

// The game gives the amount back on an error answer and on "unknown"; neither may pay.
TEST_P(ReportdCaseTest, AFailedCashOutPaysNothingAndItsIdSettlesAsUnknown) {
  const auto server = Start();
  const std::string id = NewRequestId();
  EXPECT_EQ(CashOut(*server, "local_3", "0", id), (CodeAndMessage{"error", "提现参数错误"}));
  // The zero amount left nothing under this id, so the query finds it unknown. That answer also
  // settles the id: the valid cash-out that follows is cancelled, and the second query says
  // "refused". The order of these steps is what is tested.
  EXPECT_EQ(State(*server, "local_3", id), "unknown");
  EXPECT_EQ(CashOut(*server, "local_3", "1", id), (CodeAndMessage{"error", "提现已取消"}));
  EXPECT_EQ(State(*server, "local_3", id), "refused");
  EXPECT_EQ(PaidFen(*server, "local_3"), 0);
}

TEST_P(ReportdCaseTest, AnInterruptedCashOutIsSettledByTheStatusQuery) {
  const auto server = Start();
  // The answer was lost after the server paid: the status says so, and a resend pays nothing.
  const std::string lost = NewRequestId();
  CashOut(*server, "local_4", "1", lost);
  EXPECT_EQ(State(*server, "local_4", lost), "paid");
  EXPECT_EQ(CashOut(*server, "local_4", "1", lost), kPaid);
  EXPECT_EQ(PaidFen(*server, "local_4"), 100);

  // The request and the status query of a game started again race each other: whichever
  // wins, the state answered is what the ledger holds.
  // (Envelopes are made before the threads start: the client's encryption logs through
  // the game's single-threaded log.)
  std::vector<std::function<PostAnswer()>> work;
  // Each id adds two closures, the cash-out at 2 * i and its status query at 2 * i + 1. All ten
  // together come to 500 fen, so the limit cannot be the reason for a refusal.
  for (int i = 0; i < 10; ++i) {
    const std::string id = NewRequestId();
    work.push_back([&, body = CashOutBody("local_5", "0.5", id)] {
      return LoopbackPost(server->base(), kCashOutPath, body);
    });
    work.push_back([&, body = StatusBody("local_5", id)] {
      return LoopbackPost(server->base(), kStatusPath, body);
    });
  }
  const auto answers = AllAtOnce(work);
  std::int64_t settledPaidFen = 0;
  for (int i = 0; i < 10; ++i) {
    const auto status = platform::Json::parse(answers[2 * i + 1].body);
    const std::string state = status["data"].value("state", "");
    ASSERT_TRUE(state == "paid" || state == "unknown") << state;
    // A cash-out that wins is paid and the query sees "paid"; a query that wins answers "unknown"
    // and the cash-out must not pay. A mix of the two would give the player the money twice or not
    // at all.
    EXPECT_EQ(CodeOf(answers[2 * i]) == kPaid, state == "paid") << state;
    settledPaidFen += state == "paid" ? 50 : 0;
  }
  EXPECT_EQ(PaidFen(*server, "local_5"), settledPaidFen);
}

TEST_P(ReportdCaseTest, ARequestIdIsPaidOnceAndAnswersAsItDidFirst) {
  const auto server = Start();
  const std::string first = NewRequestId();
  EXPECT_EQ(CashOut(*server, "local_1", "5", first), kPaid);
  EXPECT_EQ(CashOut(*server, "local_1", "5", first), kPaid);
  // A changed amount under the same id is not that request: an error, nothing paid.
  EXPECT_EQ(CashOut(*server, "local_1", "1", first), kBadCashOut);
  EXPECT_EQ(PaidFen(*server, "local_1"), 500);

  const std::string refused = NewRequestId();
  EXPECT_EQ(CashOut(*server, "local_1", "6", refused), kOverLimit);
  EXPECT_EQ(CashOut(*server, "local_1", "6", refused), kOverLimit);
  // A refused id is not paid later for an amount that would fit.
  EXPECT_EQ(CashOut(*server, "local_1", "1", refused), kBadCashOut);
  EXPECT_EQ(server->Dump("cashouts").size(), 2u);

  // Without a request id every request is a new cash-out, as before ids existed.
  EXPECT_EQ(CashOut(*server, "local_1", "2", ""), kPaid);
  EXPECT_EQ(CashOut(*server, "local_1", "2", ""), kPaid);
  EXPECT_EQ(CashOut(*server, "local_1", "2", ""), kOverLimit);
  EXPECT_EQ(PaidFen(*server, "local_1"), 900);
}

// One request id sent at once with two open ids and two amounts: the first to be decided
// is that id's request, every copy of it is told its outcome, and the others are told an
// error and pay nothing; the status query answers only the open id that sent it.
TEST_P(ReportdCaseTest, ARequestIdSpeaksOnlyForItsOwnOpenIdAndAmount) {
  const auto server = Start();
  const std::string id = NewRequestId();
  const std::pair<std::string, std::string> variants[] = {
      {"local_20", "0.3"}, {"local_20", "5"}, {"local_21", "0.3"}, {"local_21", "5"}};
  std::vector<std::string> bodies;
  for (int i = 0; i < 100; ++i) {
    const auto& [openid, amount] = variants[i % 4];
    bodies.push_back(CashOutBody(openid, amount, id));
  }
  std::vector<std::function<PostAnswer()>> work;
  for (const std::string& body : bodies) {
    work.push_back([&] { return LoopbackPost(server->base(), kCashOutPath, body); });
  }
  const auto answers = AllAtOnce(work);
  const auto rows = server->Dump("cashouts");
  ASSERT_EQ(rows.size(), 1u);
  const std::string winner = rows[0]["openid"];
  const std::string loser = winner == "local_20" ? "local_21" : "local_20";
  const std::int64_t fen = rows[0]["amount_fen"];
  const std::string amount = fen == 30 ? "0.3" : "5";
  for (int i = 0; i < 100; ++i) {
    const bool same = variants[i % 4] == std::make_pair(winner, amount);
    EXPECT_EQ(CodeOf(answers[static_cast<std::size_t>(i)]), same ? kPaid : kBadCashOut) << i;
  }
  EXPECT_EQ(PaidFen(*server, winner), fen);
  EXPECT_EQ(PaidFen(*server, loser), 0);
  EXPECT_EQ(State(*server, winner, id), "paid");
  EXPECT_NE(State(*server, loser, id).find("查询参数错误"), std::string::npos);
  EXPECT_EQ(server->Dump("cashouts").size(), 1u);
}

// A text field that is not clean text (a NUL, another control character, too long) is a
// parameter error on every backend, and nothing of the request is stored.
TEST_P(ReportdCaseTest, TextFieldsThatAreNotCleanTextAreParameterErrors) {
  const auto server = Start();
  const std::string bad[] = {std::string("local_\0x", 8), "local_\x01", "local_\x7f",
                             "local_\xc2\x85", std::string(257, 'a')};
  const char* fields[] = {"openid", "app_id", "desc", "user_id"};
  for (const std::string& value : bad) {
    for (const char* field : fields) {
      platform::OrderedJson body = {
          {"app_id", "wx0000000000000000"}, {"openid", "local_30"}, {"amount", "0.3"},
          {"desc", "Zorvik红包"},           {"user_id", "zv7001"},  {"request_id", NewRequestId()}};
      body[field] = value;
      const auto answer = LoopbackPost(server->base(), kCashOutPath,
                                       Vantor::Server::HTTPClient::JsonEncrypt(body.dump()));
      EXPECT_EQ(CodeOf(answer), kBadCashOut) << field << " " << value;
    }
    EXPECT_NE(State(*server, value, NewRequestId()).find("查询参数错误"), std::string::npos)
        << value;
    const auto wheel =
        LoopbackPost(server->base(), "/api/main/report/redbagDial",
                     Vantor::Server::HTTPClient::JsonEncrypt(
                         platform::OrderedJson{{"user_id", value}, {"package_id", "15"}}.dump()));
    EXPECT_EQ(wheel.status, 400) << value;
  }
  EXPECT_TRUE(server->Dump("cashouts").empty());
  EXPECT_TRUE(server->Dump("wheel").empty());
  // Clean text of every script passes.
  EXPECT_EQ(CashOut(*server, "本地_玩家_😀", "0.3", NewRequestId()), kPaid);
}

TEST_P(ReportdCaseTest, MalformedRequestIdsAreRefusedWithoutRecording) {
  const auto server = Start();
  // A valid id is exactly 32 lowercase hex digits. These are empty, uppercase, too short, one
  // character too long, and of the right length but ending in 'g'.
  const std::string ids[] = {"", "ABCDEF0123456789ABCDEF0123456789", "12345", std::string(33, 'a'),
                             "0123456789abcdef0123456789abcdeg"};
  for (const std::string& id : ids) {
    // The member is written even for the empty id: present but empty is malformed, whereas a
    // request without an id is accepted as a new cash-out.
    platform::OrderedJson body = {{"app_id", "wx"}, {"openid", "local_9"}, {"amount", "0.3"},
                                  {"desc", "d"},    {"user_id", "u"},      {"request_id", id}};
    const auto answer = LoopbackPost(server->base(), kCashOutPath,
                                     Vantor::Server::HTTPClient::JsonEncrypt(body.dump()));
    EXPECT_EQ(CodeOf(answer), (CodeAndMessage{"error", "提现参数错误"})) << id;
    EXPECT_NE(State(*server, "local_9", id).find("查询参数错误"), std::string::npos) << id;
  }
  // The status queries must leave no row either, although a query for a well-formed unknown id
  // settles that id.
  EXPECT_TRUE(server->Dump("cashouts").empty());
}

TEST_P(ReportdCaseTest, ConcurrentCashOutsOnOneInstanceNeverPassTheLimit) {
  const auto server = Start();
  std::vector<std::string> bodies;
  std::vector<std::function<PostAnswer()>> work;
  for (int i = 0; i < 50; ++i) bodies.push_back(CashOutBody("local_10", "0.3", NewRequestId()));
  for (int i = 0; i < 50; ++i) {
    work.push_back([&, i] { return LoopbackPost(server->base(), kCashOutPath, bodies[i]); });
  }
  // The same request id many times at once as well: paid once.
  const std::string once = CashOutBody("local_11", "1", NewRequestId());
  for (int i = 0; i < 20; ++i) {
    work.push_back([&] { return LoopbackPost(server->base(), kCashOutPath, once); });
  }
  // Answers 0 to 49 belong to local_10 and 50 to 69 to the repeated id, all sent in one burst.
  const auto answers = AllAtOnce(work);
  int paid = 0;
  for (int i = 0; i < 50; ++i) paid += CodeOf(answers[i]) == kPaid ? 1 : 0;
  for (int i = 50; i < 70; ++i) EXPECT_EQ(CodeOf(answers[i]), kPaid) << answers[i].body;
  // 33 * 30 = 990 fen fits; a 34th would make 1020. Fewer than 33 would mean that a cash-out was
  // refused while there was still room.
  EXPECT_EQ(paid, 33);
  EXPECT_EQ(PaidFen(*server, "local_10"), 990);
  EXPECT_EQ(PaidFen(*server, "local_11"), 100);
  // 50 rows for local_10, paid and refused alike, and one for the id sent 20 times.
  EXPECT_EQ(server->Dump("cashouts").size(), 51u);
}

TEST_P(ReportdCaseTest, InstancesStartingAtOnceShareOneSchema) {
  std::vector<std::unique_ptr<ReportdProcess>> servers(3);
  std::vector<std::thread> starts;
  // `s` refers to the vector's own element. Each thread fills a different one and the vector is
  // never resized, so no lock is needed.
  for (auto& s : servers) starts.emplace_back([&] { s = Start(); });
  for (auto& t : starts) t.join();
  for (const auto& s : servers) {
    EXPECT_EQ(CashOut(*s, "local_6", "1", NewRequestId()), kPaid) << s->ErrorOutput();
  }
  // Each instance paid 100 fen; seeing all 300 through the first shows that they write to one
  // ledger.
  EXPECT_EQ(PaidFen(*servers[0], "local_6"), 300);
}

TEST_P(ReportdCaseTest, TwoInstancesNeverPayBeyondTheLimitNorARequestIdTwice) {
  const auto a = Start();
  const auto b = Start();
  std::vector<std::string> bodies;
  std::vector<std::function<PostAnswer()>> work;
  for (int i = 0; i < 50; ++i) bodies.push_back(CashOutBody("local_7", "0.3", NewRequestId()));
  for (int i = 0; i < 50; ++i) {
    // Requests alternate between the instances, so both charge one open id at the same time. A
    // lock inside one process could not hold the limit here.
    const ReportdProcess& server = i % 2 == 0 ? *a : *b;
    work.push_back([&, i] { return LoopbackPost(server.base(), kCashOutPath, bodies[i]); });
  }
  int paid = 0;
  for (const auto& answer : AllAtOnce(work)) {
    EXPECT_EQ(answer.status, 200) << answer.body;
    paid += CodeOf(answer) == kPaid ? 1 : 0;
  }
  // 10 yuan holds 33 cash-outs of 0.3, and all 33 are paid.
  EXPECT_EQ(paid, 33);
  EXPECT_EQ(PaidFen(*a, "local_7"), 990);

  const std::string once = NewRequestId();
  const std::string body = CashOutBody("local_8", "2", once);
  work.clear();
  for (int i = 0; i < 20; ++i) {
    const ReportdProcess& server = i % 2 == 0 ? *a : *b;
    work.push_back([&] { return LoopbackPost(server.base(), kCashOutPath, body); });
  }
  for (const auto& answer : AllAtOnce(work)) EXPECT_EQ(CodeOf(answer), kPaid) << answer.body;
  // Counted through b, though half of the requests went to a.
  EXPECT_EQ(RowsOf(*b, once), 1u);
  EXPECT_EQ(PaidFen(*b, "local_8"), 200);
}

TEST_P(ReportdCaseTest, AnInstanceKilledUnderLoadLosesNoAcknowledgedReport) {
  const auto a = Start();
  const auto b = Start();
  // Guards the set and both counters. `killed` is atomic instead because clients read it without
  // the lock.
  std::mutex mutex;
  std::condition_variable progress;
  std::set<std::string> acknowledged;
  int answeredByA = 0;
  int refusedByBAfterKill = 0;
  std::atomic<bool> killed = false;
  constexpr int kClients = 8;
  constexpr int kAfterKill = 15;  // requests of each client to the survivor after the kill

  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      int afterKill = 0;
      for (int i = 0; i < 100000 && afterKill < kAfterKill; ++i) {
        // Read once, before the request: one already under way when a dies may fail without being
        // counted against b, while one started after the kill goes to b only.
        const bool late = killed;
        const bool toA = !late && i % 2 == 0;
        // Client and round, such as "3-17", make each key unique, so that an acknowledged report
        // can be matched with its own row.
        const std::string id = std::to_string(c) + "-" + std::to_string(i);
        const auto answer = LoopbackRequest((toA ? a : b)->base(), "GET",
                                            "/api/main/report/progress?key=" + id, "");
        const bool ok = answer.status == 200 && CodeOf(answer).first == "success";
        // Taken only once the answer is in, so the requests themselves still overlap.
        std::lock_guard lock(mutex);
        if (ok) acknowledged.insert("key=" + id);
        if (ok && toA) ++answeredByA;
        if (late) {
          ++afterKill;
          refusedByBAfterKill += ok ? 0 : 1;
        }
        progress.notify_all();
      }
    });
  }
  {
    std::unique_lock lock(mutex);
    // Waiting for 200 answers from a makes the kill fall in the middle of real load, not before a
    // has stored anything.
    ASSERT_TRUE(
        progress.wait_for(lock, std::chrono::seconds(120), [&] { return answeredByA >= 200; }));
  }
  // SIGKILL leaves the process no chance to finish or flush its work. Kill returns once it has
  // ended, and only then is `killed` set.
  a->Kill(SIGKILL);
  killed = true;
  // After the joins no client is running, so the set and counters are read without the lock.
  for (auto& t : clients) t.join();

  EXPECT_EQ(refusedByBAfterKill, 0);
  std::set<std::string> stored;
  for (const auto& row : b->Dump("reports")) stored.insert(row["query"].get<std::string>());
  std::size_t missing = 0;
  // Checked in one direction only: a report may be stored and its answer lost in the kill, so
  // extra rows are no error.
  for (const auto& query : acknowledged) missing += stored.contains(query) ? 0 : 1;
  EXPECT_EQ(missing, 0u) << "of " << acknowledged.size() << " acknowledged reports";
}

}  // namespace servertest

// What the server cases and other tests against real zorvik-reportd processes share: the
// test's database, cash-out and status envelopes as the game builds them, many requests at
// once, and the fixture of the cases.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <thread>

#include "loopback_post.h"
#include "platform/crypto.h"
#include "platform/json.h"
#include "reportd_process.h"
#include "server/HTTPClient.h"
#include "server_test_support.h"

namespace servertest {

// A database for the server instances of one test, removed with it.
class TestDatabase {
 public:
  virtual ~TestDatabase() = default;
  virtual std::string Address() const = 0;  // the --db value
};

struct CaseBackend {
  std::string name;
  std::function<std::unique_ptr<TestDatabase>()> open;
};

inline void PrintTo(const CaseBackend& backend, std::ostream* out) { *out << backend.name; }

inline std::string NewRequestId() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (const char c : platform::crypto::RandomBytes(16)) {
    id += kHex[static_cast<unsigned char>(c) >> 4];
    id += kHex[static_cast<unsigned char>(c) & 15];
  }
  return id;
}

// The envelope of a cash-out as the game builds it; no "request_id" when `requestId` is "".
inline std::string CashOutBody(const std::string& openid, const std::string& amount,
                               const std::string& requestId) {
  platform::OrderedJson body = {{"app_id", "wx0000000000000000"},
                                {"openid", openid},
                                {"amount", amount},
                                {"desc", "Zorvik红包"},
                                {"user_id", "zv7001"}};
  if (!requestId.empty()) body["request_id"] = requestId;
  return Vantor::Server::HTTPClient::JsonEncrypt(body.dump());
}

inline std::string StatusBody(const std::string& openid, const std::string& requestId) {
  return Vantor::Server::HTTPClient::JsonEncrypt(
      platform::OrderedJson{{"openid", openid}, {"request_id", requestId}}.dump());
}

constexpr const char* kCashOutPath = "/api/main/Repay/wxqiye";
constexpr const char* kStatusPath = "/api/main/Repay/wxqiye/status";

using CodeAndMessage = std::pair<std::string, std::string>;
inline const CodeAndMessage kPaid{"success", "提现成功"};
inline const CodeAndMessage kOverLimit{"error", "超过提现额度"};
inline const CodeAndMessage kBadCashOut{"error", "提现参数错误"};

inline CodeAndMessage CodeOf(const PostAnswer& answer) {
  const auto json = platform::Json::parse(answer.body, nullptr, false);
  if (!json.is_object()) return {"no answer", std::to_string(answer.status)};
  return {json.value("code", ""), json.value("msg", "")};
}

// Runs every request of `work` at once, each on a thread and connection of its own.
inline std::vector<PostAnswer> AllAtOnce(const std::vector<std::function<PostAnswer()>>& work) {
  std::vector<PostAnswer> answers(work.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < work.size(); ++i) {
    threads.emplace_back([&, i] { answers[i] = work[i](); });
  }
  for (auto& t : threads) t.join();
  return answers;
}

class ReportdCaseTest : public testing::TestWithParam<CaseBackend> {
 protected:
  ReportdCaseTest() : database_(GetParam().open()) { InstallSettings(); }
  ~ReportdCaseTest() override { Vantor::Utils::Reset(); }

  // One more instance on the test's database.
  std::unique_ptr<ReportdProcess> Start(std::vector<std::string> flags = {"--cashing-limit",
                                                                          "10"}) {
    return std::make_unique<ReportdProcess>(std::move(flags), database_->Address());
  }

  static CodeAndMessage CashOut(const ReportdProcess& server, const std::string& openid,
                                const std::string& amount, const std::string& requestId) {
    return CodeOf(
        LoopbackPost(server.base(), kCashOutPath, CashOutBody(openid, amount, requestId)));
  }
  static std::string State(const ReportdProcess& server, const std::string& openid,
                           const std::string& requestId) {
    const auto answer = LoopbackPost(server.base(), kStatusPath, StatusBody(openid, requestId));
    const auto json = platform::Json::parse(answer.body, nullptr, false);
    if (!json.is_object() || json.value("code", "") != "success") return "error: " + answer.body;
    return json["data"].value("state", "");
  }
  // Paid fen of `openid`, and how many rows carry `requestId` when one is given.
  static std::int64_t PaidFen(const ReportdProcess& server, const std::string& openid) {
    std::int64_t fen = 0;
    for (const auto& row : server.Dump("cashouts")) {
      if (row["openid"] == openid && row["result"] == "paid") fen += row["amount_fen"].get<int>();
    }
    return fen;
  }
  static std::size_t RowsOf(const ReportdProcess& server, const std::string& requestId) {
    std::size_t rows = 0;
    for (const auto& row : server.Dump("cashouts")) rows += row["request_id"] == requestId ? 1 : 0;
    return rows;
  }

  std::unique_ptr<TestDatabase> database_;
};

}  // namespace servertest

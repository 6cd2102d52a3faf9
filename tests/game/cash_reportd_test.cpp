// The red-pack money path against a real zorvik-reportd on loopback: the wheel table round
// trip, the WeChat link, cash-outs paid, refused over the limit, failed and refunded, and a
// game killed at each point of a cash-out's exchange that settles it at its next start,
// never losing the amount and never paying it twice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/Ledger.h"
#include "game/GameHost.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "platform/sqlite_settings_store.h"
#include "platform/web_request.h"
#include "server/PendingCashing.h"
#include "server/RedPackCashingManager.h"
#include "server/WXDataHandler.h"
#include "server/WheelRedPackManager.h"
#include "server/reportd_process.h"
#include "support/child_process.h"
#include "support/loopback_server.h"
#include "support/temp_folder.h"

namespace {

using testing_support::ChildProcess;

constexpr double kStartSeconds = 6.0;
constexpr const char* kDirVar = "ZORVIK_CASH_DIR";
constexpr const char* kSettingsVar = "ZORVIK_CASH_SETTINGS";
constexpr const char* kPointVar = "ZORVIK_CASH_POINT";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A settings file whose report server is at `base` and whose cash-outs go to `cashing`;
// with a WeChat `code`, which the game exchanges at start.
std::string WriteSettings(const std::filesystem::path& folder, const std::string& base,
                          const std::string& cashing, const std::string& name,
                          const std::string& code = "") {
  const auto path = folder / name;
  platform::Json settings = {
      {"server", {{"address", base + "/api/main/report/"}, {"cashingHost", cashing}}},
      {"wechat", {{"address", base}}}};
  if (!code.empty()) settings["wechat"]["code"] = code;
  std::ofstream(path) << settings.dump();
  return path.string();
}

// A networked game on `dataDir`, stepped into the game scene.
std::unique_ptr<GameHost> StartGame(const std::string& dataDir, const std::string& settings) {
  GameHostOptions options;
  options.dataDir = dataDir;
  options.settingsFile = settings;
  options.manualClock = true;
  options.network = true;
  auto host = std::make_unique<GameHost>(options);
  platform::WebClient::Current().SetReachabilityOverride(true);
  host->Advance(kStartSeconds);
  return host;
}

bool StepUntil(GameHost& host, const std::function<bool()>& done, int frames = 3000) {
  for (int i = 0; i < frames && !done(); ++i) {
    host.Step();
    platform::WebClient::Current().Wait(std::chrono::milliseconds(2));
  }
  return done();
}

RedPackCashingManager& Window() { return *RedPackCashingManager::Instance; }

void CashOut(GameHost& host, int amountId) {
  Window().EnableHud();
  host.Advance(0.3);
  Window().SelectItem(amountId);
  Window().RedPackCashing();
}

// Forwards a request to the report server and keeps the answer from the game: the server
// has paid, the game has not heard.
testsupport::LoopbackServer::Action ForwardAndHold(const std::string& request, int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    // The first bytes of the answer: the server has decided.
    char buffer[4096];
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) > 0) recv(fd, buffer, sizeof buffer, 0);
  }
  close(fd);
  return {testsupport::LoopbackServer::Action::Hang, {}};
}

int PortOf(const std::string& base) { return std::stoi(base.substr(base.rfind(':') + 1)); }

class CashReportdTest : public testing::Test {
 protected:
  explicit CashReportdTest(std::vector<std::string> flags = {"--cashing-limit", "25"})
      : server(std::move(flags)) {
    dataDir = (folder.Path() / "data").string();
    settings = WriteSettings(folder.Path(), server.base(), server.base(), "settings.json");
  }

  // Links WeChat through the local login endpoints and gives the player `fen`.
  void LinkAndFund(long long fen) {
    auto host = StartGame(dataDir, settings);
    host->Native("RequestWXAccess_token", "code-1");
    ASSERT_TRUE(StepUntil(*host, [] {
      return WXDataHandler::instance().IsLogin && !WXDataHandler::instance().wxName.empty();
    }));
    Ledger::CreditRedPackFen(fen, LedgerEnums::Source::Reward);
  }

  std::vector<platform::Json> Cashouts() { return server.Dump("cashouts"); }
  long long PaidFen() {
    long long paid = 0;
    for (const auto& row : Cashouts()) {
      if (row["result"] == "paid") paid += row["amount_fen"].get<long long>();
    }
    return paid;
  }

  servertest::ReportdProcess server;
  testing_support::TempFolder folder;
  std::string dataDir;
  std::string settings;
};

TEST_F(CashReportdTest, WheelLinkPaidRefusedAndFailedCashOuts) {
  LinkAndFund(3000);
  auto host = StartGame(dataDir, settings);
  // The wheel's table came from the server, so the cash-out button may show.
  ASSERT_TRUE(
      StepUntil(*host, [] { return !WheelRedPackManager::Instance->WhellDatasCommon.empty(); }));
  EXPECT_EQ(server.Dump("wheel").size(), 2u);
  // The linked name is read from the device, with no request.
  EXPECT_EQ(WXDataHandler::instance().wxName, "本地玩家");

  CashOut(*host, 3);  // 20 yuan: paid
  ASSERT_TRUE(StepUntil(*host, [] { return !Window().isCashing; }));
  EXPECT_EQ(Ledger::RedPackFen(), 1000);
  CashOut(*host, 2);  // 10 more would pass the limit of 25: refused, refunded
  ASSERT_TRUE(StepUntil(*host, [] { return !Window().isCashing; }));
  EXPECT_EQ(Ledger::RedPackFen(), 1000);
  EXPECT_EQ(PaidFen(), 2000);
  ASSERT_EQ(Cashouts().size(), 2u);
  EXPECT_EQ(Cashouts()[1]["result"], "refused");
  EXPECT_EQ(Cashouts()[0]["request_id"].get<std::string>().size(), 32u);
  EXPECT_FALSE(PendingCashing::Load().has_value());
}

// The desktop's way to link: a code in the settings, exchanged at start.
TEST_F(CashReportdTest, ALinkMadeAtStartShowsInTheCashOutWindow) {
  auto host = StartGame(
      dataDir, WriteSettings(folder.Path(), server.base(), server.base(), "code.json", "code-1"));
  ASSERT_TRUE(StepUntil(*host, [] {
    return WXDataHandler::instance().IsLogin && !WXDataHandler::instance().wxName.empty();
  }));
  Window().EnableHud();
  host->Advance(0.3);
  EXPECT_EQ(Window().userNameText->text, "本地玩家");
  EXPECT_EQ(Window().wechatButtonText->text, RedPackCashingManager::kWeChatLinked);
}

class CashReportdDownTest : public CashReportdTest {};

TEST_F(CashReportdDownTest, ACashOutThatCannotReachTheServerIsRefundedByTheStatusQuery) {
  LinkAndFund(1000);
  // Nothing listens at the cash-out address: the request fails and stays pending.
  const std::string closed =
      WriteSettings(folder.Path(), server.base(), "http://127.0.0.1:1", "closed.json");
  {
    auto host = StartGame(dataDir, closed);
    CashOut(*host, 2);
    ASSERT_TRUE(StepUntil(*host, [] {
      return PendingCashing::Load() && platform::WebClient::Current().InFlight() == 0;
    }));
    EXPECT_EQ(Ledger::RedPackFen(), 0);
    ASSERT_TRUE(PendingCashing::Load().has_value());
  }
  auto host = StartGame(dataDir, settings);
  ASSERT_TRUE(StepUntil(*host, [] { return !PendingCashing::Load().has_value(); }));
  EXPECT_EQ(Ledger::RedPackFen(), 1000);
  EXPECT_EQ(PaidFen(), 0);
}

// Child side of the kill tests: a cash-out of 10 yuan, then the point of the exchange at
// which the parent kills the game.
TEST(CashReportdChild, DISABLED_CashesOutUntilKilled) {
  auto host = StartGame(Env(kDirVar), Env(kSettingsVar));
  const std::string point = Env(kPointVar);
  CashOut(*host, 2);
  if (point == "before-send") {
    // Saved as pending; no frame has run, so the request has not left.
    ChildProcess::Report(PendingCashing::Load() ? "pending" : "none");
    pause();
  }
  if (point == "after-answer") {
    StepUntil(*host, [] { return !Window().isCashing; });
    ChildProcess::Report(PendingCashing::Load() ? "pending" : "settled");
    pause();
  }
  ChildProcess::Report("sent");
  for (;;) StepUntil(*host, [] { return false; });
}

TEST_F(CashReportdTest, AGameKilledAtAnyPointOfACashOutNeitherLosesNorRepaysIt) {
  testsupport::LoopbackServer proxy([port = PortOf(server.base())](const std::string& request) {
    return ForwardAndHold(request, port);
  });
  WriteSettings(folder.Path(), server.base(), proxy.Url(""), "held.json");
  struct Case {
    const char* point;
    const char* settings;
    long long paidAfter;  // fen paid by the server after this case
    long long balanceAfter;
  };
  LinkAndFund(3000);
  const Case cases[] = {
      // Killed before the request left: the server never heard of it; refunded.
      {"before-send", "settings.json", 0, 3000},
      // Killed after the server paid, before the game heard: the status query says paid.
      {"after-paid", "held.json", 1000, 2000},
      // Killed after the answer was settled: nothing is left to settle.
      {"after-answer", "settings.json", 2000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    {
      ChildProcess child("CashReportdChild.DISABLED_CashesOutUntilKilled",
                         {{kDirVar, dataDir},
                          {kSettingsVar, (folder.Path() / c.settings).string()},
                          {kPointVar, c.point}});
      const auto report = child.NextReport();
      ASSERT_TRUE(report.has_value()) << "the child stopped early";
      if (std::string(c.point) == "after-paid") {
        EXPECT_EQ(*report, "sent");
        for (int i = 0; i < 500 && PaidFen() < c.paidAfter; ++i) usleep(10000);
      } else {
        EXPECT_EQ(*report, std::string(c.point) == "before-send" ? "pending" : "settled");
      }
      ASSERT_TRUE(child.Kill());
    }
    // What the killed game left in its save for its next start.
    {
      auto opened = platform::SqliteSettingsStore::OpenInFolder(dataDir);
      ASSERT_TRUE(opened.store) << opened.error;
      platform::SettingsStore::Install(std::move(opened.store));
      EXPECT_EQ(PendingCashing::Load().has_value(), std::string(c.point) != "after-answer");
      platform::SettingsStore::Install(nullptr);
    }
    auto host = StartGame(dataDir, settings);
    ASSERT_TRUE(StepUntil(*host, [] { return !PendingCashing::Load().has_value(); }));
    EXPECT_EQ(Ledger::RedPackFen(), c.balanceAfter);
    EXPECT_EQ(PaidFen(), c.paidAfter);
  }
}

}  // namespace

// The ad-space reports of a running game reach a report server started by the test.
#include <gtest/gtest.h>

#include <fstream>

#include "ads/AdSlotId.h"
#include "ads/FullScreenAdRequest.h"
#include "core/PlayerData.h"
#include "fake_window.h"
#include "platform/json.h"
#include "platform/web_request.h"
#include "server/reportd_process.h"
#include "support/game_session.h"
#include "support/temp_folder.h"

namespace {

using testing_support::GameSession;
using Fields = std::vector<std::vector<std::string>>;

// Each test gets its own server process and folder, and hands the settings file written here to a
// session with the network switched on. It then settles the traffic before reading the server's
// store, since a report still in flight would be missing from the count.
class AdReportsServerTest : public testing::Test {
 protected:
  AdReportsServerTest() {
    platform::Json settings = {{"server", {{"address", server.base() + "/api/main/report/"}}}};
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // session reads it.
    std::ofstream(settingsFile()) << settings.dump();
  }
  std::string settingsFile() const { return (folder.Path() / "settings.json").string(); }

  // Steps the game until no request is in flight, letting the network work between frames.
  static bool Settle(GameHost& host) {
    // The check comes before the step, so an idle client costs no frame. With 2 ms asked for per
    // round, 3000 rounds wait about six seconds before giving up.
    for (int frame = 0; frame < 3000; ++frame) {
      if (platform::WebClient::Current().InFlight() == 0) return true;
      host.Step();
      platform::WebClient::Current().Wait(std::chrono::milliseconds(2));
    }
    return false;
  }

  // (report_type, space_id) of every ad-space report the server stored, in arrival order.
  std::vector<std::pair<std::string, std::string>> AdReports() const {
    std::vector<std::pair<std::string, std::string>> reports;
    for (const auto& row : server.Dump("reports")) {
      if (row["kind"] != "spaceRecord") continue;
      const auto fields = row["fields"].get<Fields>();
      // The last two pairs are compared with themselves, so this pins only an empty user_id in
      // front and a total of three pairs.
      EXPECT_EQ(fields, (Fields{{"user_id", ""}, fields[1], fields[2]}));
      reports.emplace_back(fields[2][1], fields[1][1]);
    }
    return reports;
  }

  servertest::ReportdProcess server;
  testing_support::TempFolder folder;
};

TEST_F(AdReportsServerTest, OfferShownThenTappedArriveInOrder) {
  GameSession session({}, GameSession::Player::Returning, [&](GameHostOptions& options) {
    options.network = true;
    options.settingsFile = settingsFile();
  });
  GameHost& host = session.host();
  ASSERT_TRUE(Settle(host));
  // The game's start may have sent reports of its own, so the test looks only at what is stored
  // beyond this count.
  const std::size_t before = AdReports().size();

  adstest::FakeWindow window(AdSlotId::LuckyGuy);
  window.Open();
  ASSERT_TRUE(Settle(host));
  window.Tap();
  ASSERT_TRUE(Settle(host));
  const auto reports = AdReports();
  ASSERT_EQ(reports.size(), before + 2);
  // Opening the window sends type 10 and the tap type 20, both for space 121. Settling between the
  // two steps is what makes their order certain.
  EXPECT_EQ(reports[before], (std::pair<std::string, std::string>{"10", "121"}));
  EXPECT_EQ(reports[before + 1], (std::pair<std::string, std::string>{"20", "121"}));
  EXPECT_EQ(window.failed, 1);
}

TEST_F(AdReportsServerTest, AFullScreenAdFromLevelElevenSendsBothReports) {
  GameSession session({}, GameSession::Player::Returning, [&](GameHostOptions& options) {
    options.network = true;
    options.settingsFile = settingsFile();
  });
  GameHost& host = session.host();
  ASSERT_TRUE(Settle(host));
  const std::size_t before = AdReports().size();
  PlayerData::LevelRound = 11;
  FullScreenAdRequest request(AdSlotId::FullScreen);
  bool continued = false;
  request.Ask([&](bool) { continued = true; });
  ASSERT_TRUE(Settle(host));
  // Settle can return without running a frame, so this step guarantees one before the answer is
  // checked.
  host.Step();
  EXPECT_TRUE(continued);
  auto reports = AdReports();
  ASSERT_EQ(reports.size(), before + 2);
  // Sent back to back on two connections, the two may be stored in either order.
  std::vector<std::pair<std::string, std::string>> sent(reports.begin() + before, reports.end());
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{{"10", "134"}, {"20", "134"}}));
}

}  // namespace

// The play bot: the same seed plays the same table, it gets through the first game and on,
// and its report forms (table, CSV, chart) hold every row.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "core/Ledger.h"
#include "game/BotReport.h"
#include "game/GameHost.h"
#include "game/PlayBot.h"
#include "game/SimScript.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

std::vector<BotMinute> Play(BotPolicy policy, int minutes, std::uint64_t seed,
                            int sessionMinutes = 5, int awayMinutes = 115) {
  testing_support::TempFolder folder;
  GameHostOptions options;
  options.dataDir = folder.Path().string();
  options.manualClock = true;
  options.seed = seed;
  options.startUtc = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours(8);
  if (policy == BotPolicy::Video) options.ads = "grant";
  GameHost host(options);
  std::vector<BotMinute> rows;
  PlayBot(host).Play({.policy = policy,
                      .minutes = minutes,
                      .sessionMinutes = sessionMinutes,
                      .awayMinutes = awayMinutes,
                      .onMinute = [&rows](const BotMinute& row) { rows.push_back(row); }});
  return rows;
}

std::vector<std::string> Table(const std::vector<BotMinute>& rows) {
  std::vector<std::string> lines;
  for (const BotMinute& row : rows) lines.push_back(BotReport::TableRow(row));
  return lines;
}

TEST(PlayBot, TheSameSeedPlaysTheSameTableAndGetsOnFromTheFirstGame) {
  const std::vector<BotMinute> first = Play(BotPolicy::Free, 4, 7);
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(Table(first), Table(Play(BotPolicy::Free, 4, 7)));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(first[static_cast<std::size_t>(i)].minute, i + 1);

  const BotMinute& last = first.back();
  EXPECT_GE(last.car, 5) << "bought and merged past the tutorial";
  EXPECT_GE(last.battle, 2) << "won the first battle level";
  double spent = 0.0;
  for (const BotMinute& row : first) spent += row.spent;
  EXPECT_GT(spent, 0.0);
}

TEST(PlayBot, TheVideoPolicyWatchesVideosAndGoesFaster) {
  // Three minutes are short: on some seeds one lost battle outweighs what the videos pay.
  const std::vector<BotMinute> free = Play(BotPolicy::Free, 3, 5);
  const std::vector<BotMinute> video = Play(BotPolicy::Video, 3, 5);
  ASSERT_EQ(video.size(), 3u);
  double freeRewards = 0.0, videoRewards = 0.0;
  for (const BotMinute& row : free) freeRewards += row.rewards;
  for (const BotMinute& row : video) videoRewards += row.rewards;
  EXPECT_GT(videoRewards, freeRewards);
}

TEST(PlayBot, TheAwayPolicyClosesTheGameBetweenSessionsAndCollectsTheOfflinePay) {
  // Five-minute sessions an hour apart: minutes 1 to 5, away, then 66.
  const std::vector<BotMinute> rows = Play(BotPolicy::Away, 66, 1, 5, 60);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[4].minute, 5);
  EXPECT_EQ(rows[5].minute, 66);
  double before = 0.0;
  for (int i = 0; i < 5; ++i) before += rows[static_cast<std::size_t>(i)].offline;
  EXPECT_EQ(before, 0.0);
  // The hour away pays a share of what the board earned when the game closed (seed 1 leaves
  // earning cars below the top row; a board whose cars all fire would be paid nothing).
  if (rows[4].earning > 0.0) {
    EXPECT_GT(rows[5].offline, 0.0);
    EXPECT_LT(rows[5].offline, rows[4].earning * 3600 * 0.2) << "a share of an hour";
  } else {
    EXPECT_EQ(rows[5].offline, 0.0);
  }
}

double ShopSpending() {
  const LedgerTally& paid = Ledger::Debits(LedgerEnums::Currency::Coins, LedgerEnums::Source::Shop);
  double coins = paid.value;
  for (int unit = paid.unit; unit > 0; --unit) coins *= 1000.0;
  return coins;
}

TEST(PlayBot, SpendsSpareCoinsOnTheShopsUpgradesOnly) {
  // A returning player past the first game; `unlocked` car levels and `coins` K coins.
  struct Case {
    BotPolicy policy;
    int unlocked;
    const char* coins;
    bool upgrades;  // whether the bot is to buy any
  };
  for (const Case& c :
       {Case{BotPolicy::Free, 30, "900", true}, Case{BotPolicy::Video, 30, "900", true},
        Case{BotPolicy::Free, 12, "1", false}}) {
    SCOPED_TRACE(std::string(BotPolicyName(c.policy)) + " " + std::to_string(c.unlocked));
    testing_support::TempFolder folder;
    GameHostOptions options;
    options.dataDir = folder.Path().string();
    options.manualClock = true;
    options.seed = 3;
    if (c.policy == BotPolicy::Video) options.ads = "grant";
    GameHost host(options);
    std::istringstream script(std::string("set-pref TutorialId-1 int 1\n"
                                          "set-pref LoginTime string 01/01/2100 00:00:00\n"
                                          "set-pref PlayerLevelUnlocked int ") +
                              std::to_string(c.unlocked) + "\nset-pref PlayerCoins string " +
                              c.coins + "\nset-pref PlayerCoinsUnit int 1\nrestart\nwait 6\n");
    std::ostringstream out;
    const SimScript::Result result = SimScript::Run(host, script, out);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    const double before = ShopSpending();
    std::vector<BotMinute> rows;
    PlayBot(host).Play({.policy = c.policy,
                        .minutes = 2,
                        .onMinute = [&rows](const BotMinute& row) { rows.push_back(row); }});
    ASSERT_EQ(rows.size(), 2u);
    if (c.upgrades) {
      // Past the top car a car leads nowhere: the coins the purchases leave go to upgrades,
      // bought through the open shop, which the bot closes again.
      EXPECT_GT(ShopSpending(), before);
    } else {
      // A few coins below the top car are kept for the next car.
      EXPECT_EQ(ShopSpending(), before);
    }
    EXPECT_NE(host.OpenDialog(), "ShopManager");
  }
}

TEST(PlayBot, PolicyNamesReadBackAndUnknownNamesAreRefused) {
  for (BotPolicy policy : {BotPolicy::Free, BotPolicy::Video, BotPolicy::Away}) {
    EXPECT_EQ(BotPolicyFromName(BotPolicyName(policy)), policy);
  }
  EXPECT_FALSE(BotPolicyFromName("greedy").has_value());
}

TEST(BotReport, TableCsvAndChartHoldEveryRow) {
  std::vector<BotMinute> rows(3);
  for (int i = 0; i < 3; ++i) {
    rows[static_cast<std::size_t>(i)].minute = i + 1;
    rows[static_cast<std::size_t>(i)].coins = 1500.0 * (i + 1);
    rows[static_cast<std::size_t>(i)].car = 3 + i;
    rows[static_cast<std::size_t>(i)].battle = 1 + i;
  }
  EXPECT_EQ(BotReport::TableHeader().size(), BotReport::TableRow(rows[0]).size());
  EXPECT_EQ(BotReport::CsvRow(rows[1]), "2,3000,0,0,0,0,0,0,0,0,4,0,2,0,0,0,0");
  const std::string svg = BotReport::Chart("title", rows);
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  std::size_t polylines = 0;
  for (std::size_t at = svg.find("<polyline"); at != std::string::npos;
       at = svg.find("<polyline", at + 1)) {
    ++polylines;
  }
  EXPECT_EQ(polylines, 3u) << "coins, highest car, battle level";
}

TEST(PlayBot, TheSimulatorPrintsOneRowPerMinuteAndRefusesABadPolicy) {
  const auto run = [](const std::string& flags, std::string& output) {
    return testing_support::RunCommand(
        std::string(ZORVIK_BIN_DIR) + "/zorvik-sim " + flags + " 2>&1", output);
  };
  std::string output;
  ASSERT_EQ(run("--bot --minutes 2 --seed 4", output), 0) << output;
  EXPECT_NE(output.find(BotReport::TableHeader()), std::string::npos) << output;
  EXPECT_NE(output.find("\n     2 "), std::string::npos) << output;
  EXPECT_EQ(run("--bot --minutes 2 --policy greedy", output), 1);
  EXPECT_NE(output.find("unknown policy \"greedy\""), std::string::npos) << output;
  EXPECT_EQ(run("--bot", output), 1);
  EXPECT_NE(output.find("--bot needs --minutes N"), std::string::npos) << output;
}

}  // namespace

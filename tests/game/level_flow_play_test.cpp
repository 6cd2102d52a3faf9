// Play tests of a battle level's flow on the headless host: hearts lost at the death line, the
// restart of a level lost early, the one revival offer, the victory popup and its one payment,
// the full-screen ad at the end of a lost level and the ad-gift popup, and the reports that
// reach a report server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsGiftManager.h"
#include "ads/AdsManager.h"
#include "ads/IAdBackend.h"
#include "ads/IOSCallBack.h"
#include "battle/EnemyBehaviour.h"
#include "battle/EnemyManager.h"
#include "battle/LevelCompletion.h"
#include "battle/LevelPlayerManager.h"
#include "battle/RevivalManager.h"
#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "board/RewardSeconds.h"
#include "core/ApplicationManager.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "game/GameHost.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "server/reportd_process.h"
#include "support/temp_folder.h"
#include "ui/UIGameManager.h"

namespace {

using platform::Json;

// Rewarded videos and full-screen ads that never answer, as a native layer that has not
// finished showing them yet.
class SilentAds : public IAdBackend {
 public:
  void PlayAd(int) override {}
  void PlayFullAd(int adId) override { fullScreen.push_back(adId); }
  void LoadAd(int adId) override { loads.push_back(adId); }
  std::vector<int> fullScreen;
  std::vector<int> loads;
};

struct FlowSetup {
  // The car level in each cell of the shooting row; 0 leaves the row empty.
  int shootingRow = 0;
  int levelRound = 1;
  int lastLevelUnlocked = 1;
  std::string ads = "none";
  // The report server's address; empty plays offline.
  std::string server{};
};

class FlowGame {
 public:
  explicit FlowGame(const FlowSetup& setup) {
    GameHostOptions options;
    options.dataDir = (folder_.Path() / "data").string();
    options.manualClock = true;
    options.ads = setup.ads;
    if (!setup.server.empty()) {
      const auto settings = folder_.Path() / "settings.json";
      std::ofstream(settings)
          << Json{{"server", {{"address", setup.server + "/api/main/report/"}}}}.dump();
      options.settingsFile = settings.string();
      options.network = true;
    }
    host_ = std::make_unique<GameHost>(options);
    platform::SettingsStore& store = platform::SettingsStore::Current();
    store.SetInt("TutorialId-1", 1);
    store.SetString("LoginTime", "01/01/2100 00:00:00");
    store.SetInt("PlayerLevelRound", setup.levelRound);
    store.SetInt("PlayerHighLevelRound", setup.levelRound);
    store.SetInt("PlayerLevelUnlocked", setup.lastLevelUnlocked);
    for (int x = 0; setup.shootingRow > 0 && x < 4; ++x) {
      store.SetInt("ItemStatic-" + std::to_string(x) + "-0", setup.shootingRow);
    }
    host_->Restart();
    host_->Advance(6.0);
  }

  GameHost& host() { return *host_; }

  Json Dump() {
    Json dump = host_->Dump();
    for (const auto& text : dump["messages"]) messages.push_back(text);
    return dump;
  }

  // Steps a tenth of a second at a time until `holds` is true of a dump, at most `seconds`.
  bool Until(const std::function<bool(const Json&)>& holds, double seconds) {
    for (double waited = 0; waited <= seconds; waited += 0.1) {
      if (holds(Dump())) return true;
      host_->Advance(0.1);
    }
    return false;
  }

  bool DialogIs(const char* name) { return Dump()["dialog"] == name; }

  // Waits for the widget to be reachable, then clicks it.
  void Press(const std::string& name) {
    ASSERT_TRUE(Until(
        [&](const Json& dump) {
          const auto& buttons = dump["buttons"];
          return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
        },
        5.0))
        << name << " never became reachable";
    std::string error;
    ASSERT_TRUE(host_->Press(name, error)) << error;
    host_->Step();
  }

  // Whether the text was shown on the message bar since the game started.
  bool Shown(const std::string& text) {
    Dump();
    return std::find(messages.begin(), messages.end(), text) != messages.end();
  }

  std::vector<std::string> messages;

 private:
  testing_support::TempFolder folder_;
  std::unique_ptr<GameHost> host_;
};

double CoinsAtUnitZero() { return PlayerData::Coins * std::pow(1000.0, PlayerData::CoinUnit); }

int Hearts(const Json& dump) { return dump["hearts"].get<int>(); }

// Cars and boxes below the shooting row, and reward cars waiting for a cell.
int CarsOffTheShootingRow(const Json& dump) {
  int cars = static_cast<int>(PlayerData::RewardCarList.size());
  for (const auto& cell : dump["board"]) {
    if (!cell["node"].is_null() && cell["y"].get<int>() > 0) ++cars;
  }
  return cars;
}

// A stored report as "progress STAGE won|lost" or "space SPACE TYPE".
std::string ReportText(const Json& row) {
  std::map<std::string, std::string> fields;
  for (const auto& field : row["fields"]) fields[field[0]] = field[1];
  if (row["kind"] == "progress") {
    return "progress " + fields["current_stage"] +
           (fields["target_stages"].empty() ? " won" : " lost");
  }
  return "space " + fields["space_id"] + " " + fields["report_type"];
}

// Steps until the server holds `count` reports, at most ten seconds.
std::vector<std::string> ReportsWhenThere(FlowGame& game, const servertest::ReportdProcess& reportd,
                                          std::size_t count);

// The battle stands at wave level 3 with one heart left: the next enemy at the line ends it.
void OneHeartLeftInWaveLevelThree(FlowGame& game) {
  ASSERT_TRUE(game.Until([](const Json& d) { return d["battle"]["IsReady"].get<bool>(); }, 5));
  EnemyManager::Instance->current_wave_level = 3;
  UIGameManager& hud = *UIGameManager::Instance;
  hud.SetHeart(1 - hud.heart);
}

TEST(LevelFlowPlay, LosingTheLastHeartEarlyRestartsTheLevelFromItsFirstWave) {
  FlowGame game({});
  std::vector<int> hearts;
  ASSERT_TRUE(game.Until(
      [&](const Json& dump) {
        if (hearts.empty() || hearts.back() != Hearts(dump)) hearts.push_back(Hearts(dump));
        // Enemies break at the line: none gets far below it.
        for (const auto& enemy : dump["battle"]["enemies"]) {
          EXPECT_GT(enemy["y"].get<float>(), dump["battle"]["death_line_y"].get<float>() - 1.0f);
        }
        return !dump["battle"]["flow"]["restart_panel"].is_null();
      },
      120));
  EXPECT_EQ(hearts, (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_TRUE(game.Shown("闯关失败"));
  Json dump = game.Dump();
  EXPECT_EQ(dump["battle"]["flow"]["restart_panel"], "准备好重新闯关了吗?");
  EXPECT_FALSE(dump["battle"]["flow"]["onShowRevival"].get<bool>()) << "no revival used up";
  EXPECT_EQ(dump["player"]["LevelRound"], 1);
  EXPECT_TRUE(dump["battle"]["enemies"].empty());
  EXPECT_TRUE(dump["dialog"].is_null()) << "the board stays playable";

  game.Press("ResumeTransform");
  ASSERT_TRUE(game.Until(
      [](const Json& d) {
        return d["battle"]["IsReady"].get<bool>() &&
               !d["battle"]["flow"]["Is_game_over_loading"].get<bool>();
      },
      10));
  dump = game.Dump();
  EXPECT_EQ(Hearts(dump), 4);
  EXPECT_EQ(dump["battle"]["LevelRound"], 1);
  EXPECT_EQ(dump["battle"]["wave_level"], 1);
  EXPECT_TRUE(dump["battle"]["flow"]["restart_panel"].is_null());
}

TEST(LevelFlowPlay, TheRevivalOfferOpensOnceAndAFailedVideoKeepsItOpenUntilItRunsOut) {
  FlowGame game({});
  OneHeartLeftInWaveLevelThree(game);
  ASSERT_TRUE(game.Until([&](const Json&) { return game.DialogIs("RevivalManager"); }, 60));
  EXPECT_EQ(Hearts(game.Dump()), 0);

  game.Press("RevivalManager.button_video");
  EXPECT_TRUE(game.Shown("暂无广告"));
  EXPECT_TRUE(game.DialogIs("RevivalManager")) << "a failed video leaves the offer open";
  EXPECT_FALSE(RevivalManager::Instance->_isViewAd()) << "the failure path ran at once";
  const float left = RevivalManager::Instance->leftTime;
  game.host().Advance(1.0);
  EXPECT_LT(RevivalManager::Instance->leftTime, left) << "the countdown goes on";

  // The countdown runs out: the level ends without an ad in the first ten levels and the
  // restart panel opens; the battle level stays.
  ASSERT_TRUE(game.Until(
      [](const Json& d) { return !d["battle"]["flow"]["restart_panel"].is_null(); }, 20));
  EXPECT_TRUE(game.Dump()["dialog"].is_null());
  EXPECT_EQ(PlayerData::LevelRound, 1);

  // Lost again in the same level (no level start between): no second offer.
  GameManager::Instance->Is_game_over_loading = false;
  GameManager::Instance->EnableGameOver();
  game.host().Advance(0.5);
  EXPECT_FALSE(game.DialogIs("RevivalManager"));
  EXPECT_TRUE(GameManager::Instance->Is_game_over_loading) << "straight to the end";
}

TEST(LevelFlowPlay, AWatchedRevivalVideoRevivesOnceWithFullHeartsAndAGrace) {
  FlowGame game({.lastLevelUnlocked = 9, .ads = "grant"});
  OneHeartLeftInWaveLevelThree(game);
  ASSERT_TRUE(game.Until([&](const Json&) { return game.DialogIs("RevivalManager"); }, 60));
  const double reward = RevivalManager::Instance->RewardCoin *
                        std::pow(1000.0, RevivalManager::Instance->RewardCoin_unit);
  // Two minutes of what the board earns; only the top row holds cars, which earn nothing, so
  // the reward's floor of a coin a second.
  EXPECT_NEAR(reward, RewardSeconds::Revival, 1e-6 * reward);
  const double before = CoinsAtUnitZero();

  game.Press("RevivalManager.button_video");
  ASSERT_TRUE(game.Until([&](const Json&) { return !game.DialogIs("RevivalManager"); }, 10));
  game.host().Advance(2.0);  // the coins fly to the counter
  Json dump = game.Dump();
  EXPECT_EQ(Hearts(dump), 4);
  EXPECT_TRUE(dump["battle"]["flow"]["invincible"].get<bool>());
  EXPECT_FALSE(dump["battle"]["flow"]["Is_game_over_loading"].get<bool>()) << "play goes on";
  EXPECT_NEAR(CoinsAtUnitZero() - before, reward, 1e-6 * reward);

  // A second answer for the same request pays nothing and revives nothing.
  game.host().Native(IOSCallBack::kShowRwardVideoCallback, "True");
  game.host().Advance(2.0);
  EXPECT_NEAR(CoinsAtUnitZero() - before, reward, 1e-6 * reward);
  EXPECT_FALSE(game.DialogIs("RevivalManager"));
}

TEST(LevelFlowPlay, WinningTheBossWaveOpensTheVictoryPopupWhosePlainContinuePaysNothing) {
  FlowGame game({.shootingRow = 30, .lastLevelUnlocked = 9});
  ASSERT_TRUE(game.Until([&](const Json&) { return game.DialogIs("LevelCompletion"); }, 120));
  EXPECT_TRUE(game.Shown("闯关成功!"));
  EXPECT_EQ(PlayerData::LevelRound, 2) << "raised and saved by the kill";
  Json dump = game.Dump();
  EXPECT_EQ(dump["player"]["LevelRound"], 2);
  const double coins = CoinsAtUnitZero();
  const LevelCompletion& popup = *LevelCompletion::Instance;
  const double reward = popup.CoinValue * std::pow(1000.0, popup.CoinValueUnit);
  const std::size_t cells = dump["board"].size();
  auto occupied = [](const Json& d) {
    return std::count_if(d["board"].begin(), d["board"].end(),
                         [](const Json& c) { return !c["node"].is_null(); });
  };
  const auto carsBefore = occupied(dump);

  game.Press("LevelCompletion.Buttons1");
  ASSERT_TRUE(game.Until([&](const Json&) { return !game.DialogIs("LevelCompletion"); }, 2));
  // A late answer of a video nobody asked for pays nothing.
  game.host().Native(IOSCallBack::kShowRwardVideoCallback, "True");
  ASSERT_TRUE(game.Until(
      [](const Json& d) {
        return d["battle"]["IsReady"].get<bool>() &&
               !d["battle"]["flow"]["Is_game_over_loading"].get<bool>();
      },
      10));
  dump = game.Dump();
  EXPECT_EQ(dump["battle"]["LevelRound"], 2);
  EXPECT_EQ(dump["battle"]["wave_level"], 1);
  EXPECT_EQ(Hearts(dump), 4);
  EXPECT_EQ(dump["board"].size(), cells);
  EXPECT_EQ(occupied(dump), carsBefore) << "no gift cars";
  EXPECT_LT(CoinsAtUnitZero() - coins, reward) << "only what the battle dropped";
}

TEST(LevelFlowPlay, TheRewardedClaimOfTheVictoryPopupPaysCoinsAndThreeCarsOnce) {
  FlowGame game({.shootingRow = 30, .lastLevelUnlocked = 9, .ads = "grant"});
  ASSERT_TRUE(game.Until([&](const Json&) { return game.DialogIs("LevelCompletion"); }, 120));
  LevelCompletion& popup = *LevelCompletion::Instance;
  EXPECT_EQ(popup.RewardCarsID, (std::vector<int>{5, 4, 3}));
  // Five minutes of what the board earns: a coin a second, as the top row earns nothing.
  const double reward = RewardSeconds::Victory;
  EXPECT_NEAR(popup.CoinValue * std::pow(1000.0, popup.CoinValueUnit), reward, 1e-6 * reward);
  // The battle's own drops are done by now; what follows is the reward alone.
  const double before = CoinsAtUnitZero();
  const int carsBefore = CarsOffTheShootingRow(game.Dump());

  game.Press("LevelCompletion.Buttons0");
  // A second tap while the video plays asks for nothing more.
  std::string error;
  game.host().Press("LevelCompletion.Buttons0", error);
  ASSERT_TRUE(game.Until([&](const Json&) { return !game.DialogIs("LevelCompletion"); }, 10));
  game.host().Native(IOSCallBack::kShowRwardVideoCallback, "True");
  game.host().Advance(3.0);
  EXPECT_NEAR(CoinsAtUnitZero() - before, reward, 1e-6 * reward);
  EXPECT_EQ(CarsOffTheShootingRow(game.Dump()) - carsBefore, 3)
      << "three gift cars on the board or waiting for a cell";
}

TEST(LevelFlowPlay, TheEndOfALostLevelAsksForAFullScreenAdFromLevelElevenOn) {
  servertest::ReportdProcess reportd;
  for (const int levelRound : {10, 11}) {
    SCOPED_TRACE(levelRound);
    FlowGame game({.levelRound = levelRound, .lastLevelUnlocked = 3, .server = reportd.base()});
    auto silent = std::make_unique<SilentAds>();
    SilentAds& ads = *silent;
    AdsManager::Install(std::move(silent));
    OneHeartLeftInWaveLevelThree(game);
    ASSERT_TRUE(game.Until([&](const Json&) { return game.DialogIs("RevivalManager"); }, 60));
    game.Press("RevivalManager.button_cancel");
    game.host().Advance(2.5);
    if (levelRound == 10) {
      EXPECT_TRUE(ads.fullScreen.empty());
      EXPECT_FALSE(GameManager::Instance->isEndGameAD) << "went on at once";
      EXPECT_FALSE(game.Dump()["battle"]["flow"]["restart_panel"].is_null());
      continue;
    }
    EXPECT_EQ(ads.fullScreen, std::vector<int>{134});
    EXPECT_TRUE(GameManager::Instance->isEndGameAD) << "waits for the ad";
    EXPECT_TRUE(game.Dump()["battle"]["flow"]["restart_panel"].is_null());
    // The ad was shown: the ad-gift popup, worth minutes of what the board earns.
    game.host().Native(IOSCallBack::kShowVideoCallback, "True");
    game.host().Step();
    ASSERT_TRUE(game.DialogIs("AdsGiftManager"));
    double worth = 0;
    int unit = 0;
    EarningManager::EarningsFor(RewardSeconds::VideoGift, worth, unit);
    const double reward = worth * std::pow(1000.0, unit);
    const AdsGiftManager& gift = *AdsGiftManager::Instance;
    EXPECT_NEAR(gift.RewardCoin * std::pow(1000.0, gift.RewardCoin_unit), reward, 1e-9);
    const double before = CoinsAtUnitZero();
    game.Press("AdsGiftManager.Transform_Panel");
    game.host().Advance(2.0);
    EXPECT_NEAR(CoinsAtUnitZero() - before, reward, 1e-6 * reward + 1.0);
    EXPECT_FALSE(game.Dump()["battle"]["flow"]["restart_panel"].is_null());
    EXPECT_EQ(PlayerData::LevelRound, 11) << "a lost level is not lowered";
  }
  // Both levels reported their loss and their revival offer; only level 11 its ad.
  std::vector<std::string> reports;
  for (int i = 0; i < 50 && reports.size() < 6; ++i) {
    reports.clear();
    for (const Json& row : reportd.Dump("reports")) reports.push_back(ReportText(row));
  }
  std::sort(reports.begin(), reports.end());
  EXPECT_EQ(reports,
            (std::vector<std::string>{"progress 10 lost", "progress 11 lost", "space 130 10",
                                      "space 130 10", "space 134 10", "space 134 20"}));
}

}  // namespace

namespace {

std::vector<std::string> ReportsWhenThere(FlowGame& game, const servertest::ReportdProcess& reportd,
                                          std::size_t count) {
  std::vector<std::string> reports;
  for (int i = 0; i < 100; ++i) {
    reports.clear();
    for (const Json& row : reportd.Dump("reports")) reports.push_back(ReportText(row));
    if (reports.size() >= count) break;
    game.host().Advance(0.1);
  }
  return reports;
}

TEST(LevelFlowPlay, TheReportsOfAWonLevelReachTheReportServerInOrder) {
  servertest::ReportdProcess reportd;
  FlowGame game({.shootingRow = 30, .ads = "grant", .server = reportd.base()});
  ASSERT_TRUE(game.Until([&](const Json&) { return game.DialogIs("LevelCompletion"); }, 120));
  game.Press("LevelCompletion.Buttons0");
  ASSERT_TRUE(game.Until([&](const Json&) { return !game.DialogIs("LevelCompletion"); }, 10));
  EXPECT_EQ(ReportsWhenThere(game, reportd, 3),
            (std::vector<std::string>{"progress 2 won", "space 40 10", "space 40 20"}));
}

}  // namespace

namespace {

// The reward of the popup at the new level, paid `times` over, in diamonds and coins.
struct LevelUpReward {
  int diamonds;
  double coins;
};

LevelUpReward RewardOfLevel(int level, int times) {
  const auto* row = GameData::Instance->RewardLevelup.GetReward(level);
  return {times * row->diamond_reward,
          times * row->coins_reward * std::pow(1000.0, row->coins_unit_reward)};
}

TEST(LevelFlowPlay, ThePlayerLevelPopupPaysItsRewardOnceOrTwiceForAVideo) {
  for (const bool doubled : {false, true}) {
    SCOPED_TRACE(doubled ? "doubled" : "plain");
    FlowGame game({.ads = "grant"});
    const int diamonds = PlayerData::Diamonds;
    const double coins = CoinsAtUnitZero();
    GameManager::Instance->LevelUp();
    const int level = PlayerData::Level;
    ASSERT_TRUE(game.Until([&](const Json&) { return game.DialogIs("LevelPlayerManager"); }, 3));
    if (doubled) {
      game.Press("LevelPlayerManager.transform_double_reward");
      // The video plays; the answer doubles the reward and closes the popup.
      ASSERT_TRUE(
          game.Until([&](const Json&) { return !game.DialogIs("LevelPlayerManager"); }, 10));
    } else {
      // The close button grows in once the level's animation is over.
      ASSERT_TRUE(game.Until(
          [](const Json&) { return !LevelPlayerManager::Instance->is_animation_level; }, 3));
      game.Press("LevelPlayerManager.transform_close_reward");
    }
    game.host().Advance(3.0);  // the rewards fly to their counters
    const LevelUpReward reward = RewardOfLevel(level, doubled ? 2 : 1);
    EXPECT_EQ(PlayerData::Diamonds - diamonds, reward.diamonds);
    // The row's coins, held to minutes of what the young board earns, then doubled.
    double once = RewardOfLevel(level, 1).coins;
    int onceUnit = 0;
    Helper::FixUnit(once, onceUnit);
    EarningManager::CapToEarnings(RewardSeconds::LevelUpCap, once, onceUnit);
    const double paid = (doubled ? 2 : 1) * once * std::pow(1000.0, onceUnit);
    EXPECT_NEAR(CoinsAtUnitZero() - coins, paid, 1e-6 * paid + 1.0);
    // A late or repeated answer pays nothing more.
    game.host().Native(IOSCallBack::kShowRwardVideoCallback, "True");
    game.host().Advance(3.0);
    EXPECT_EQ(PlayerData::Diamonds - diamonds, reward.diamonds);
    EXPECT_FALSE(game.DialogIs("LevelPlayerManager"));
  }
}

// Closes the open player-level popup with its plain reward once its animation is over.
void CloseLevelPopup(FlowGame& game) {
  ASSERT_TRUE(game.Until([&](const Json&) { return game.DialogIs("LevelPlayerManager"); }, 5));
  ASSERT_TRUE(
      game.Until([](const Json&) { return !LevelPlayerManager::Instance->is_animation_level; }, 3));
  game.Press("LevelPlayerManager.transform_close_reward");
  game.host().Advance(3.0);  // the rewards fly to their counters
}

// Levels reached while a popup waits, and a popup the game closed on, are each paid once, in
// turn, with their own rows: none is lost and none is paid again at the next start.
TEST(LevelFlowPlay, EveryPlayerLevelsRewardIsPaidOnceAcrossRestartsAndQuickLevelUps) {
  FlowGame game({.ads = "none"});
  const int diamonds = PlayerData::Diamonds;
  const int first = PlayerData::Level + 1;
  // Two levels at once: the second comes while the first's popup waits to open.
  GameManager::Instance->LevelUp();
  GameManager::Instance->LevelUp();
  ASSERT_TRUE(game.Until([&](const Json&) { return game.DialogIs("LevelPlayerManager"); }, 5));
  // The game closes on the first popup, unclaimed.
  game.host().Restart();
  game.host().Advance(6.0);
  CloseLevelPopup(game);
  EXPECT_EQ(PlayerData::Diamonds - diamonds, RewardOfLevel(first, 1).diamonds);
  CloseLevelPopup(game);
  EXPECT_EQ(PlayerData::Diamonds - diamonds,
            RewardOfLevel(first, 1).diamonds + RewardOfLevel(first + 1, 1).diamonds);
  // Nothing more is owed: the next start opens no popup.
  const int paid = PlayerData::Diamonds;
  game.host().Restart();
  game.host().Advance(8.0);
  EXPECT_FALSE(game.DialogIs("LevelPlayerManager"));
  EXPECT_EQ(PlayerData::Diamonds, paid);
}

// A paid mark the game could not have written owes nothing: no popup, no reward, and the
// mark is repaired to the player's level.
TEST(LevelFlowPlay, AnImpossibleSavedLevelUpMarkOwesNothing) {
  for (const int mark : {-5, 0, 99}) {
    SCOPED_TRACE(mark);
    FlowGame game({.ads = "none"});
    platform::SettingsStore& store = platform::SettingsStore::Current();
    store.SetInt("PlayerLevel", 4);
    store.SetInt(LevelPlayerManager::kPaidLevelKey, mark);
    game.host().Restart();
    game.host().Advance(8.0);
    EXPECT_FALSE(game.DialogIs("LevelPlayerManager"));
    EXPECT_EQ(Ledger::Credits(LedgerEnums::Currency::Diamonds, LedgerEnums::Source::LevelUp).count,
              0);
    EXPECT_EQ(platform::SettingsStore::Current().GetInt(LevelPlayerManager::kPaidLevelKey, 0), 4);
  }
}

// A high level's row is worth far more than a few minutes of a young board's earnings: the
// popup shows and pays those minutes instead, doubled by its video.
TEST(LevelFlowPlay, AHighLevelsPopupPaysAtMostMinutesOfWhatTheBoardEarns) {
  for (const bool doubled : {false, true}) {
    SCOPED_TRACE(doubled ? "doubled" : "plain");
    FlowGame game({.ads = "grant"});
    EnemyManager::Instance->RemoveLevel();
    const LedgerTally before =
        Ledger::Credits(LedgerEnums::Currency::Coins, LedgerEnums::Source::LevelUp);
    double rate = 0.0;
    int rateUnit = 0;
    EarningManager::Instance->EarningRate(rate, rateUnit);
    const double shown =
        RewardSeconds::LevelUpCap * std::max(1.0, rate * std::pow(1000.0, rateUnit));
    ASSERT_LT(10 * shown, RewardOfLevel(20, 1).coins);
    LevelPlayerManager::Instance->Init(20);
    ASSERT_TRUE(game.Until(
        [](const Json&) { return !LevelPlayerManager::Instance->is_animation_level; }, 5));
    double value = shown;
    int unit = 0;
    Helper::FixUnit(value, unit);
    EXPECT_EQ(LevelPlayerManager::Instance->reward_text_coins->text,
              "+" + ApplicationManager::Instance->AppendFromCashUnit(value, unit));
    game.Press(doubled ? "LevelPlayerManager.transform_double_reward"
                       : "LevelPlayerManager.transform_close_reward");
    game.host().Advance(6.0);
    EXPECT_FALSE(game.DialogIs("LevelPlayerManager"));
    const LedgerTally after =
        Ledger::Credits(LedgerEnums::Currency::Coins, LedgerEnums::Source::LevelUp);
    EXPECT_NEAR(
        after.value * std::pow(1000.0, after.unit) - before.value * std::pow(1000.0, before.unit),
        (doubled ? 2 : 1) * shown, 1e-6 * shown);
  }
}

// Whatever the player taps while a video is still playing, the popups pay once.
TEST(LevelFlowPlay, APlainCloseWhileAVideoPlaysPaysOnceAndTheLateAnswerNothing) {
  FlowGame game({.shootingRow = 30});
  AdsManager::Install(std::make_unique<SilentAds>());
  GameManager::Instance->LevelUp();
  const int level = PlayerData::Level;
  const int diamonds = PlayerData::Diamonds;
  ASSERT_TRUE(game.Until([&](const Json&) { return game.DialogIs("LevelPlayerManager"); }, 3));
  ASSERT_TRUE(
      game.Until([](const Json&) { return !LevelPlayerManager::Instance->is_animation_level; }, 3));
  game.Press("LevelPlayerManager.transform_double_reward");
  EXPECT_TRUE(LevelPlayerManager::Instance->_isViewAd());
  game.Press("LevelPlayerManager.transform_close_reward");
  game.host().Native(IOSCallBack::kShowRwardVideoCallback, "True");
  game.host().Advance(3.0);
  EXPECT_EQ(PlayerData::Diamonds - diamonds, RewardOfLevel(level, 1).diamonds);

  // The victory popup: the claim's video is still playing when the player continues.
  ASSERT_TRUE(game.Until([&](const Json&) { return game.DialogIs("LevelCompletion"); }, 120));
  const int carsBefore = CarsOffTheShootingRow(game.Dump());
  game.Press("LevelCompletion.Buttons0");
  game.Press("LevelCompletion.Buttons1");
  EXPECT_TRUE(game.DialogIs("LevelCompletion")) << "one ad at a time: the continue waits";
  game.host().Native(IOSCallBack::kShowRwardVideoCallback, "True");
  game.host().Native(IOSCallBack::kShowRwardVideoCallback, "True");
  ASSERT_TRUE(game.Until([&](const Json&) { return !game.DialogIs("LevelCompletion"); }, 2));
  game.host().Advance(1.0);
  EXPECT_EQ(CarsOffTheShootingRow(game.Dump()) - carsBefore, 3) << "the reward cars once";
}

// A live enemy, as the death line's contact handler gets it.
EnemyBehaviour* LiveEnemy(FlowGame& game) {
  EnemyBehaviour* found = nullptr;
  game.Until(
      [&](const Json&) {
        for (IEnemy* enemy : EnemyManager::Instance->IEnemy) {
          auto* behaviour = dynamic_cast<EnemyBehaviour*>(enemy);
          if (behaviour && behaviour->IsUpdate) found = behaviour;
        }
        return found != nullptr;
      },
      20);
  return found;
}

TEST(LevelFlowPlay, TheRevivalsGraceMakesTheLineCostNoHeartAndABossStaysOnTheField) {
  FlowGame game({});
  GameManager& board = *GameManager::Instance;
  EnemyBehaviour* enemy = LiveEnemy(game);
  ASSERT_NE(enemy, nullptr);
  board.invincibleTime = GameManager::kRevivalInvincibleSeconds;
  board.OnDeathBoxContact(*enemy->rigidBody2D);
  EXPECT_EQ(UIGameManager::Instance->heart, 4) << "no heart during the grace";
  EXPECT_FALSE(enemy->IsUpdate) << "the enemy still breaks";

  board.invincibleTime = 0.0f;
  EnemyManager::Instance->InstanceEnemy(EnemyEnums::EnemyId::Boss);
  EnemyBehaviour* boss = nullptr;
  ASSERT_TRUE(game.Until(
      [&](const Json&) {
        for (IEnemy* live : EnemyManager::Instance->IEnemy) {
          auto* behaviour = dynamic_cast<EnemyBehaviour*>(live);
          if (behaviour && behaviour->GetEnemyId() == EnemyEnums::EnemyId::Boss) boss = behaviour;
        }
        return boss != nullptr;
      },
      10));
  const int hearts = UIGameManager::Instance->heart;
  board.OnDeathBoxContact(*boss->rigidBody2D);
  EXPECT_EQ(UIGameManager::Instance->heart, hearts - 1) << "a boss costs a heart";
  EXPECT_TRUE(boss->IsUpdate) << "and stays on the field";
}

TEST(LevelFlowPlay, OneHeartLeftPreloadsTheFullScreenAdOnce) {
  FlowGame game({});
  auto silent = std::make_unique<SilentAds>();
  SilentAds& ads = *silent;
  AdsManager::Install(std::move(silent));
  UIGameManager& hud = *UIGameManager::Instance;
  hud.SetHeart(-2);
  EXPECT_TRUE(ads.loads.empty());
  hud.SetHeart(-1);
  hud.SetHeart(0);
  EXPECT_EQ(ads.loads, std::vector<int>{134});
  hud.SetHeart(+5);
  EXPECT_EQ(hud.heart, 4) << "four hearts at most";
}

}  // namespace

// The timed boosts in a running game: bought with diamonds in their dialogs, counted down once
// a second, kept over a restart, the background and a moved clock, capped, and felt by the
// guns, the bullets and the earnings; the x5-coins timer and the boost shop.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "battle/BulletDamage.h"
#include "battle/WeaponBehaviour.h"
#include "board/BasePlaneComponent.h"
#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "core/Contains.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/NotificationCenter.h"
#include "core/PlayerData.h"
#include "economy/DamageUpManager.h"
#include "economy/MoreCashManager.h"
#include "economy/SpeedUpManager.h"
#include "game/GameHost.h"
#include "game/SimScript.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/json.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/widgets.h"
#include "support/game_session.h"

namespace {

using testing_support::GameSession;

// Diamond price of every boost for a new board (car level max(2, 1 - 2) = 2).
constexpr int kPrice = 2;

// A returning player with diamonds and, in the earning row, one car of level 1; `firing`
// puts a car of that level in the top row too.
GameSession SessionWithDiamonds(int diamonds, int firing = 0) {
  return GameSession(
      [diamonds, firing](platform::SettingsStore& store) {
        store.SetInt("PlayerDiamonds", diamonds);
        store.SetInt("ItemStatic-0-1", 1);
        if (firing > 0) store.SetInt("ItemStatic-0-0", firing);
      },
      GameSession::Player::Returning);
}

platform::Node* Widget(const std::string& name) {
  platform::Scene* scene = platform::SceneManager::active();
  return scene ? scene->canvas().Find(name) : nullptr;
}

void Press(GameHost& host, const std::string& name) {
  std::string error;
  ASSERT_TRUE(host.Press(name, error)) << error;
}

bool CanPress(const std::string& name) {
  platform::Node* node = Widget(name);
  const auto* button = node ? node->Get<platform::Button>() : nullptr;
  return button && button->interactable && node->activeInHierarchy();
}

std::string TextOf(const std::string& name) {
  platform::Node* node = Widget(name);
  const auto* text = node ? node->Get<platform::Text>() : nullptr;
  return text ? text->text : "<no text " + name + ">";
}

template <class Done>
bool StepUntil(GameHost& host, double seconds, Done done) {
  const double end = platform::Time::time() + seconds;
  while (!done()) {
    if (platform::Time::time() >= end) return false;
    host.Step();
  }
  return true;
}

// Opens the boost's dialog from its HUD button, buys with diamonds and lets it close.
void BuyWithDiamonds(GameHost& host, const std::string& hudButton, const std::string& manager) {
  Press(host, hudButton);
  Press(host, manager + ".button_buy_diamonds");
  host.Advance(2.0);  // the reward flight and the panel's way out
}

class BoostPlayTest : public ::testing::Test {
 protected:
  void TearDown() override { Contains::Reset(); }
};

// The sim script of a purchase: balances, counters and texts before and after.
TEST_F(BoostPlayTest, ASpeedUpBoughtWithDiamondsRunsDownOnceASecondAndSurvivesARestart) {
  GameSession session = SessionWithDiamonds(50);
  GameHost& host = session.host();
  std::istringstream script(
      "dump\n"
      "press transform_speed_up_button\n"
      "dump\n"
      "press SpeedUpManager.button_buy_diamonds\n"
      "dump\n"
      "wait 3\n"
      "dump\n"
      "wait 10\n"
      "dump\n");
  std::ostringstream out;
  const auto result = SimScript::Run(host, script, out);
  ASSERT_TRUE(result.ok) << "line " << result.line << ": " << result.error;
  std::vector<platform::Json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(platform::Json::parse(line));
  ASSERT_EQ(dumps.size(), 5u);
  const auto& before = dumps[0];
  const auto& open = dumps[1];
  const auto& bought = dumps[2];
  const auto& closed = dumps[3];
  const auto& later = dumps[4];

  EXPECT_EQ(before["player"]["Diamonds"], 50);
  EXPECT_EQ(before["hud"]["boosts"]["speed_up"], 0);
  EXPECT_EQ(before["hud"]["_TextDiamonds"], "50");
  EXPECT_EQ(open["dialog"], "SpeedUpManager");

  EXPECT_EQ(bought["player"]["Diamonds"], 50 - kPrice);
  EXPECT_EQ(bought["hud"]["_TextDiamonds"], std::to_string(50 - kPrice));
  EXPECT_EQ(bought["hud"]["boosts"]["speed_up"], 30);
  EXPECT_EQ(bought["player"]["TotalTimeSpeedUp"], 30);

  // The dialog closes after the reward flight; until then the counter stands still.
  EXPECT_TRUE(closed["dialog"].is_null());
  const int afterClose = closed["hud"]["boosts"]["speed_up"];
  EXPECT_GE(afterClose, 28);
  EXPECT_EQ(later["hud"]["boosts"]["speed_up"], afterClose - 10) << "once a second";
  EXPECT_EQ(Contains::SpeedUpTimes, 0.25f);
  EXPECT_EQ(TextOf("UISpeedUpHub.text_time"),
            Helper::ConvertToTime(later["hud"]["boosts"]["speed_up"].get<int>()));
  EXPECT_TRUE(Widget("UISpeedUpHub.timer")->activeSelf());

  // A relaunch: the start scene's 6 s of wall clock are taken off, nothing else.
  const int beforeRestart = PlayerData::TotalTimeSpeedUp;
  session.Restart();
  EXPECT_NEAR(PlayerData::TotalTimeSpeedUp, beforeRestart - GameSession::kStartSeconds, 1.0);
  EXPECT_EQ(Contains::SpeedUpTimes, 0.25f);
  EXPECT_EQ(PlayerData::Diamonds, 50 - kPrice);
  EXPECT_TRUE(Widget("UISpeedUpHub.timer")->activeSelf()) << "the HUD timer shows from the start";
  EXPECT_EQ(TextOf("UISpeedUpHub.text_time"), Helper::ConvertToTime(PlayerData::TotalTimeSpeedUp));

  // It ends: the share comes off, the timer hides, the end is saved.
  ASSERT_TRUE(StepUntil(host, 40.0, [] { return PlayerData::TotalTimeSpeedUp == 0; }));
  host.Step();
  EXPECT_EQ(Contains::SpeedUpTimes, 0.0f);
  EXPECT_FALSE(Widget("UISpeedUpHub.timer")->activeSelf());
  session.Restart();
  EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 0);
  EXPECT_EQ(Contains::SpeedUpTimes, 0.0f);
}

TEST_F(BoostPlayTest, WhileTheSpeedUpRunsAOneSecondGunFiresEveryThreeQuartersOfASecond) {
  GameSession session(
      [](platform::SettingsStore& store) {
        store.SetInt("PlayerDiamonds", 10);
        store.SetInt("ItemStatic-1-0", 2);
      },
      GameSession::Player::Returning);
  GameHost& host = session.host();
  auto* car = dynamic_cast<BasePlaneComponent*>(GameManager::Instance->GetNodeInGrid(1, 0));
  ASSERT_NE(car, nullptr);
  WeaponBehaviour& gun = *car->weapon_behaviour;
  gun.WeaponProperty.FireRate = 1.0f;
  BuyWithDiamonds(host, "transform_speed_up_button", "SpeedUpManager");
  ASSERT_GE(PlayerData::TotalTimeSpeedUp, 20);
  std::vector<double> volleys;
  gun.OnShooter = [&volleys, recoil = gun.OnShooter] {
    if (recoil) recoil();
    volleys.push_back(platform::Time::time());
  };
  ASSERT_TRUE(StepUntil(host, 8.0, [&] { return volleys.size() >= 6; }));
  for (std::size_t i = 2; i < volleys.size(); ++i) {
    EXPECT_NEAR(volleys[i] - volleys[i - 1], 0.75, GameHost::kFrameSeconds + 1e-6) << i;
  }
}

TEST_F(BoostPlayTest, DamageUpDoublesAHitAndKeepsRunningWhileTheGameIsPaused) {
  GameSession session = SessionWithDiamonds(10);
  GameHost& host = session.host();
  const BulletsData& row = GameData::Instance->BulletsData.BulletsProperties.front();
  const BulletDamage plain = BulletDamage::Compute(row, 0, BulletDamage::kNormalFactor, 1.0f);

  BuyWithDiamonds(host, "button_damage_up", "DamageUpManager");
  EXPECT_EQ(PlayerData::Diamonds, 10 - kPrice);
  EXPECT_TRUE(DamageUpManager::Instance->GetAddDamage());
  const BulletDamage boosted = BulletDamage::Compute(row, 0, BulletDamage::kNormalFactor, 1.0f);
  EXPECT_EQ(boosted.unit, plain.unit);
  EXPECT_DOUBLE_EQ(boosted.damage, plain.damage * 2.0);

  // A dialog pauses the game: the speed-up stands still, damage-up goes on.
  PlayerData::TotalTimeSpeedUp = 0;
  SpeedUpManager::Instance->AddSpeedUP(30);
  Press(host, "transform_speed_up_button");
  const int damage = PlayerData::TotalTimeDamage;
  host.Advance(5.0);
  EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 30);
  EXPECT_NEAR(PlayerData::TotalTimeDamage, damage - 5, 1);
  Press(host, "SpeedUpManager.button_close");
}

TEST_F(BoostPlayTest, MoreCashMultipliesTheEarningsBySixAndOffersItsVideoOnlyBelowFiveMinutes) {
  GameSession session = SessionWithDiamonds(10);
  GameHost& host = session.host();
  const EarningManager& earning = *EarningManager::Instance;
  const double base = earning.ProfitPerSec();
  const int unit = earning.ProfitUnit();
  ASSERT_GT(base, 0.0);

  EXPECT_FALSE(Widget("MoreCashTimeImage")->activeSelf()) << "nothing remains";
  Press(host, "button_more_cash");
  EXPECT_TRUE(CanPress("MoreCashManager.button_watch_ads"));
  Press(host, "MoreCashManager.button_buy_diamonds");
  // More-cash closes its dialog at once.
  host.Advance(1.0);
  EXPECT_EQ(PlayerData::TotalTimeMoreCash, 600 - 1);
  EXPECT_EQ(earning.ProfitUnit(), unit);
  EXPECT_DOUBLE_EQ(earning.ProfitPerSec(), base * 6.0);
  EXPECT_TRUE(Widget("UIMoreCashHub.timer")->activeSelf());
  const auto* bar = Widget("MoreCashTimeImage")->Get<platform::Image>();
  EXPECT_TRUE(bar->node().activeSelf());
  EXPECT_NEAR(bar->fillAmount, 599.0f / 600.0f, 1e-6f);

  // Full: neither the video nor the diamonds are offered; pressing pays nothing.
  Press(host, "button_more_cash");
  EXPECT_FALSE(CanPress("MoreCashManager.button_watch_ads"));
  PlayerData::TotalTimeMoreCash = 600;
  MoreCashManager::Instance->boost.UpdateProcessTime();
  EXPECT_FALSE(CanPress("MoreCashManager.button_buy_diamonds"));
  const int diamonds = PlayerData::Diamonds;
  MoreCashManager::Instance->BuyDiamonds();
  EXPECT_EQ(PlayerData::Diamonds, diamonds);
  // The counter runs on with the dialog open; below 300 s the video is offered.
  ASSERT_TRUE(StepUntil(host, 320.0, [] { return PlayerData::TotalTimeMoreCash < 300; }));
  EXPECT_TRUE(CanPress("MoreCashManager.button_watch_ads"));
  Press(host, "MoreCashManager.button_close");
}

TEST_F(BoostPlayTest, TheBackgroundAndAClockSetBackNeitherGiveNorLoseSeconds) {
  GameSession session = SessionWithDiamonds(10);
  GameHost& host = session.host();
  BuyWithDiamonds(host, "button_damage_up", "DamageUpManager");
  const int left = PlayerData::TotalTimeDamage;

  // 20 s in the background: the game clock stops, the boost's time goes on.
  platform::Application::SetPaused(true);
  host.Step();
  platform::Clock::Advance(std::chrono::seconds(20));
  platform::Application::SetPaused(false);
  host.Step();
  EXPECT_NEAR(PlayerData::TotalTimeDamage, left - 20, 1);

  // The clock set back an hour while the game is closed: no second is added, and the boost
  // runs on in real time from the latest time the game has seen.
  const int beforeRestart = PlayerData::TotalTimeDamage;
  host.Restart();
  platform::Clock::Advance(-std::chrono::hours(1));
  host.Advance(GameSession::kStartSeconds);
  EXPECT_LE(PlayerData::TotalTimeDamage, beforeRestart);
  EXPECT_GE(PlayerData::TotalTimeDamage, beforeRestart - GameSession::kStartSeconds - 1);
  EXPECT_EQ(Contains::MultiDamage, 1.0f);

  // Forward again past the boost's end: it is over and its effect off.
  host.Restart();
  platform::Clock::Advance(std::chrono::hours(1) + std::chrono::minutes(2));
  host.Advance(GameSession::kStartSeconds);
  EXPECT_EQ(PlayerData::TotalTimeDamage, 0);
  EXPECT_EQ(Contains::MultiDamage, 0.0f);
}

TEST_F(BoostPlayTest, ClaimedSpeedUpAndX5RewardsAddUpToTheirCaps) {
  GameSession session = SessionWithDiamonds(0);
  GameHost& host = session.host();
  GameManager& board = *GameManager::Instance;
  const auto claim = [&board](BuffType buff, double seconds) {
    board.CliamReward(ClaimRewardType::Buff, seconds, 0, EquipmentEnums::AbilityId{}, buff);
  };

  claim(BuffType::SpeedUP, 20);
  EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 20);
  claim(BuffType::SpeedUP, 30);
  EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 30);
  EXPECT_EQ(Contains::SpeedUpTimes, 0.25f);

  const double base = EarningManager::Instance->ProfitPerSec();
  claim(BuffType::X5RewardCoins, 60);
  EXPECT_EQ(Contains::MultiRewardFromLuckyWheel, 4.0f);
  EXPECT_DOUBLE_EQ(EarningManager::Instance->ProfitPerSec(), base * 5.0);
  EXPECT_TRUE(Widget("FxX5Coins")->activeSelf());
  host.Advance(50.0);
  // 10 s left and 60 more: 70, not a total counted from the first grant's start.
  claim(BuffType::X5RewardCoins, 60);
  EXPECT_EQ(host.Dump()["hud"]["boosts"]["x5_coins"], 70);
  claim(BuffType::X5RewardCoins, 100);
  EXPECT_EQ(host.Dump()["hud"]["boosts"]["x5_coins"], 120);

  session.Restart();
  EXPECT_EQ(Contains::MultiRewardFromLuckyWheel, 4.0f) << "the factor comes back with the timer";
  EXPECT_NEAR(host.Dump()["hud"]["boosts"]["x5_coins"].get<int>(), 114, 1);
  ASSERT_TRUE(StepUntil(host, 130.0, [] { return Contains::MultiRewardFromLuckyWheel == 0.0f; }));
  EXPECT_FALSE(Widget("FxX5Coins")->activeSelf());
  EXPECT_EQ(host.Dump()["hud"]["boosts"]["x5_coins"], 0);
}

TEST_F(BoostPlayTest, AVideoThatWasNotWatchedGrantsNothing) {
  GameSession session = SessionWithDiamonds(0);
  GameHost& host = session.host();
  Press(host, "button_damage_up");
  Press(host, "DamageUpManager.button_watch_ads");
  EXPECT_EQ(PlayerData::TotalTimeDamage, 0);
  const platform::Json dump = host.Dump();
  EXPECT_NE(dump["messages"].dump().find("暂无广告"), std::string::npos) << dump["messages"];
  // An answer nobody waits for pays nothing.
  Notification::NotificationCenter::Default().Post("ViewAd", true);
  EXPECT_EQ(PlayerData::TotalTimeDamage, 0);
  // Without diamonds the purchase pays nothing and says why.
  Press(host, "DamageUpManager.button_buy_diamonds");
  EXPECT_EQ(PlayerData::TotalTimeDamage, 0);
  EXPECT_NE(host.Dump()["messages"].dump().find("钻石不足"), std::string::npos);
  Press(host, "DamageUpManager.button_close");
  host.Advance(1.0);
  EXPECT_TRUE(host.Dump()["dialog"].is_null());
}

TEST_F(BoostPlayTest, AWatchedVideoGrantsTheCapOnceAndAtMostTheCap) {
  GameSession session = SessionWithDiamonds(0);
  GameHost& host = session.host();
  // The stand-in videos play to the end; the game's teardown puts the shipped service back.
  AdsManager::Install(AdsManager::MakeBackend(AdsManager::kGrant));
  Press(host, "button_damage_up");
  Press(host, "DamageUpManager.button_watch_ads");
  // The video covers the dialog: no second tap can ask again while it plays.
  std::string error;
  EXPECT_FALSE(host.Press("DamageUpManager.button_watch_ads", error));
  ASSERT_TRUE(StepUntil(host, 10.0, [] { return PlayerData::TotalTimeDamage > 0; }));
  EXPECT_EQ(PlayerData::TotalTimeDamage, 60);
  EXPECT_EQ(Contains::MultiDamage, 1.0f);
  const auto closed = [] { return !Widget("DamageUpManager.transform_hub")->activeSelf(); };
  ASSERT_TRUE(StepUntil(host, 5.0, closed)) << "the dialog closes after the reward flight";
  // A second video in a row tops the counter up to 60 again, not to 120.
  Press(host, "button_damage_up");
  Press(host, "DamageUpManager.button_watch_ads");
  ASSERT_TRUE(StepUntil(host, 10.0, closed));
  EXPECT_LE(PlayerData::TotalTimeDamage, 60);
  EXPECT_GE(PlayerData::TotalTimeDamage, 55);
}

TEST_F(BoostPlayTest, TheBoostShopSellsDaysOfEarningsWithoutTheTimedCoinBoosts) {
  // The top row's car counts in the HUD's label but earns nothing: a day is the level-1 car's.
  GameSession session = SessionWithDiamonds(1000, 9);
  GameHost& host = session.host();
  const ItemNodeData& earning = *GameData::Instance->ItemDataGroup.GetDataItemWithLevel(1);
  const double perSec = earning.ProfitPerSec;
  const int unit = earning.ProfitPerSecUnit;
  double day = 0.0;
  int dayUnit = 0;
  Helper::GetCashWithTime(day, dayUnit, perSec, unit, 86400.0);

  // More-cash runs: the offer is still one day of the plain earnings.
  MoreCashManager::Instance->AddMoreCashTime(600);
  Press(host, "button_boost_shop");
  EXPECT_EQ(host.Dump()["dialog"], "BoostManager");
  EXPECT_EQ(TextOf("BoostProperty0.description_jump_time"), "立即获得1天收益");
  EXPECT_EQ(TextOf("BoostProperty0.label_price_buy"), "120");
  const double coinsBefore = PlayerData::Coins;
  const int coinUnitBefore = PlayerData::CoinUnit;
  Press(host, "BoostProperty0.button_buy");
  EXPECT_EQ(PlayerData::Diamonds, 1000 - 120);
  host.Advance(3.0);  // the coins fly to the counter
  double expected = coinsBefore;
  int expectedUnit = coinUnitBefore;
  Helper::AddValue(expected, expectedUnit, day, dayUnit);
  double coins = PlayerData::Coins;
  int coinUnit = PlayerData::CoinUnit;
  Helper::FixUnit(coins, coinUnit);
  Helper::FixUnit(expected, expectedUnit);
  EXPECT_EQ(coinUnit, expectedUnit);
  // Idle earnings of the few seconds come on top.
  EXPECT_NEAR(coins, expected, expected * 0.01);

  // Too few diamonds: nothing paid, nothing earned.
  PlayerData::Diamonds = 100;
  Press(host, "BoostProperty0.button_buy");
  EXPECT_EQ(PlayerData::Diamonds, 100);
  Press(host, "BoostManager.button_close");
}

}  // namespace

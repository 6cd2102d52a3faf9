// The key chest in a running game: what it deals, what a key opens and pays, and how won
// levels earn the keys that open it before the level-completion popup.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "board/GameActionManager.h"
#include "core/ClaimRewardType.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "economy/GiftRewardManager.h"
#include "economy/OptimalItem.h"
#include "game/GameHost.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "platform/widgets.h"
#include "support/game_session.h"

namespace {

using testing_support::GameSession;

GameSession WithKeys(int keys, bool strongShootingRow = false) {
  return GameSession(
      [keys, strongShootingRow](platform::SettingsStore& store) {
        store.SetInt("OptimalKey", keys);
        if (strongShootingRow) {
          for (int x = 0; x < 4; ++x) store.SetInt("ItemStatic-" + std::to_string(x) + "-0", 30);
        }
      },
      GameSession::Player::Returning);
}

void Land(GameHost& host) {
  for (int frame = 0; frame < 600 && GameActionManager::Instance->InFlightCount() > 0; ++frame) {
    host.Step();
  }
}

bool Press(GameHost& host, const std::string& widget) {
  std::string error;
  const bool pressed = host.Press(widget, error);
  EXPECT_TRUE(pressed) << error;
  return pressed;
}

TEST(KeyChestPlay, EveryChestIsDealtCoinsButTheTwoPrizesWithinTheirRanges) {
  GameSession game = WithKeys(0);
  GiftRewardManager& chest = *GiftRewardManager::Instance;
  ASSERT_EQ(chest.optimalItems.size(), 9u);
  std::map<ClaimRewardType, int> dealt;
  for (int round = 0; round < 200; ++round) {
    chest.EnableGiftRewardPanel();
    int prizes = 0;
    for (const GameRewardProperty& reward : chest.createRewardItems) {
      ++dealt[reward.itemType];
      switch (reward.itemType) {
        case ClaimRewardType::Coin:
          EXPECT_EQ(reward.amount % 1000, 0);
          EXPECT_GE(reward.amount, 10000);
          EXPECT_LT(reward.amount, 50000);
          EXPECT_EQ(reward.desc, "金币+" + std::to_string(reward.amount / 1000) + "K");
          break;
        case ClaimRewardType::Diamond:
          ++prizes;
          EXPECT_GE(reward.amount, 1);
          EXPECT_LT(reward.amount, 20);
          EXPECT_EQ(reward.desc, "钻石+" + std::to_string(reward.amount));
          break;
        case ClaimRewardType::Car:
          ++prizes;
          EXPECT_EQ(reward.amount, 1);
          break;
        default:
          ADD_FAILURE() << "dealt " << EnumName(reward.itemType);
      }
    }
    EXPECT_GE(prizes, 1);
    EXPECT_LE(prizes, 2);
  }
  // The grand prize is a car half the time; each kind turns up over 200 chests.
  EXPECT_GT(dealt[ClaimRewardType::Car], 60);
  EXPECT_GT(dealt[ClaimRewardType::Diamond], 100);
  chest.InteractCloseUpgradeShop();
}

TEST(KeyChestPlay, AKeyOpensOneChestOnceAndPaysIt) {
  GameSession game = WithKeys(1);
  GiftRewardManager& chest = *GiftRewardManager::Instance;
  chest.EnableGiftRewardPanel();
  game.host().Step();
  // The keys held are lit, the others dimmed.
  const auto lit = [&chest](int slot) {
    const platform::Image* key = chest.keyToggles[slot]->node().Get<platform::Image>();
    return key->color.a == 1.0f;
  };
  EXPECT_TRUE(lit(0));
  EXPECT_FALSE(lit(1));
  // Make the first chest a known diamond reward.
  chest.createRewardItems[0].itemType = ClaimRewardType::Diamond;
  chest.createRewardItems[0].amount = 7;
  ASSERT_TRUE(Press(game.host(), "GiftRewardManager.OptimalItem0"));
  Land(game.host());
  EXPECT_EQ(PlayerData::Diamonds, 7);
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("OptimalKey", -1), 0);
  EXPECT_FALSE(lit(0)) << "the spent key goes out";
  platform::Json dump = game.host().Dump()["key_chest"];
  EXPECT_TRUE(dump["items"][0]["open"].get<bool>());
  EXPECT_TRUE(dump["reward_shown"].get<bool>());
  ASSERT_TRUE(Press(game.host(), "GiftRewardManager.Reward_Hud"));
  // No key left: another chest stays shut, and the opened one pays nothing again.
  ASSERT_TRUE(Press(game.host(), "GiftRewardManager.OptimalItem1"));
  chest.OnClickGift(0);
  Land(game.host());
  dump = game.host().Dump()["key_chest"];
  EXPECT_FALSE(dump["items"][1]["open"].get<bool>());
  EXPECT_EQ(PlayerData::Diamonds, 7);
  // The add-key video: no provider, no key.
  ASSERT_TRUE(Press(game.host(), "GiftRewardManager.button_add_key"));
  EXPECT_EQ(PlayerData::OptimalKey, 0);
}

TEST(KeyChestPlay, WonLevelsEarnKeysAndAFullRowOpensTheChestBeforeThePopup) {
  // Two keys: the next victory fills the row.
  GameSession game = WithKeys(2, true);
  GameHost& host = game.host();
  for (int second = 0; second < 90 && host.Dump()["dialog"].is_null(); ++second) host.Advance(1.0);
  ASSERT_EQ(host.Dump()["dialog"], "GiftRewardManager");
  EXPECT_EQ(PlayerData::OptimalKey, 3);
  EXPECT_EQ(host.Dump()["key_chest"]["keys"], 3);
  const platform::Node& addKey = *GiftRewardManager::Instance->button_add_key;
  EXPECT_FALSE(addKey.activeInHierarchy()) << "a full row takes no more keys";
  ASSERT_TRUE(Press(host, "GiftRewardManager.OptimalItem4"));
  EXPECT_TRUE(addKey.activeInHierarchy()) << "a spent key can be won back";
  ASSERT_TRUE(Press(host, "GiftRewardManager.Reward_Hud"));
  ASSERT_TRUE(Press(host, "GiftRewardManager.InteractCloseUpgradeShop"));
  host.Advance(0.5);
  EXPECT_EQ(host.Dump()["dialog"], "LevelCompletion");
  EXPECT_EQ(PlayerData::OptimalKey, 2);
  ASSERT_TRUE(Press(host, "LevelCompletion.Buttons1"));

  // Short of a full row, a victory adds its key and the popup comes straight away.
  PlayerData::OptimalKey = 0;
  PlayerData::SaveOptimalKey();
  for (int second = 0; second < 90 && host.Dump()["dialog"].is_null(); ++second) host.Advance(1.0);
  EXPECT_EQ(host.Dump()["dialog"], "LevelCompletion");
  EXPECT_EQ(PlayerData::OptimalKey, 1);
}

}  // namespace

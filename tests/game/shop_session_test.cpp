// A first session as a player would play it, as the tutorial leads: buy two level-1 cars with
// the button (the tutorial opens their boxes), drag one car onto the other, claim the new-car
// showcase and look at the car grid; then relaunch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/GameManager.h"
#include "core/PlayerData.h"
#include "game/GameHost.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "support/game_session.h"

namespace {

using testing_support::GameSession;

platform::Vec2 ScreenOf(int x, int y) {
  return platform::Camera::main()->WorldToScreenPoint(
      GameManager::Instance->GetPositionWithIndex(x, y));
}

// A finger pressed on one cell, moved through ten frames to another and lifted.
void Drag(GameHost& host, int x1, int y1, int x2, int y2) {
  const platform::Vec2 from = ScreenOf(x1, y1);
  const platform::Vec2 to = ScreenOf(x2, y2);
  platform::Input::QueuePress(from);
  host.Step();
  for (int i = 1; i <= 10; ++i) {
    platform::Input::QueueMove(from + (to - from) * (static_cast<float>(i) / 10.0f));
    host.Step();
  }
  platform::Input::QueueRelease(to);
  host.Step();
}

double Coins() { return PlayerData::Coins * std::pow(1000.0, PlayerData::CoinUnit); }

TEST(ShopSession, BuyTwoOpenBothMergeAndRelaunch) {
  GameSession session(
      [](platform::SettingsStore& store) { store.SetString("PlayerCoins", "1000"); });
  GameHost& host = session.host();
  std::string error;
  ASSERT_TRUE(host.Press("buyCarButton", error)) << error;
  // The second purchase step follows the first once its box is open.
  host.Advance(1.0);
  ASSERT_TRUE(host.Press("buyCarButton", error)) << error;
  const double paid = 100.0 + 100.0 * static_cast<double>(1.02f);
  EXPECT_NEAR(Coins(), 1000.0 - paid, 1e-3);

  // The two cars, out of their boxes.
  host.Advance(1.0);
  int cells[2][2];
  int found = 0;
  const platform::Json boxes = host.Dump()["board"];
  for (const auto& cell : boxes) {
    if (cell["node"].is_null()) continue;
    ASSERT_LT(found, 2);
    cells[found][0] = cell["x"].get<int>();
    cells[found][1] = cell["y"].get<int>();
    EXPECT_EQ(cell["node"]["kind"], "car");
    ++found;
  }
  ASSERT_EQ(found, 2);

  const int expBefore = PlayerData::Exp;
  EXPECT_FALSE(host.Dump()["battle"]["IsReady"].get<bool>()) << "no battle before the tutorial";
  Drag(host, cells[0][0], cells[0][1], cells[1][0], cells[1][1]);
  host.Advance(1.5);
  EXPECT_FALSE(host.Dump()["battle"]["IsReady"].get<bool>()) << "the showcase comes first";
  // The showcase's claim and the car grid end the first tutorial, whose end starts the battle.
  host.Advance(3.0);
  ASSERT_TRUE(host.Press("UnlockManager.ClaimButton", error)) << error;
  host.Advance(1.0);
  ASSERT_TRUE(host.Press("TutorialMask.ClickCarGrids", error)) << error;
  host.Advance(1.0);
  const platform::Json dump = host.Dump();
  EXPECT_TRUE(dump["battle"]["IsReady"].get<bool>());
  const NodeComponent* merged = GameManager::Instance->GetNodeInGrid(cells[1][0], cells[1][1]);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetLevel(), 2);
  EXPECT_TRUE(merged->IsUnbox());
  // The merged-away cell is free, unless it lies in the shooting row, whose empty cells the
  // tutorial's end filled with level-1 cars.
  const NodeComponent* left = GameManager::Instance->GetNodeInGrid(cells[0][0], cells[0][1]);
  if (cells[0][1] == 0) {
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetLevel(), 1);
  } else {
    EXPECT_EQ(left, nullptr);
  }
  // The merged level's experience, shown against the 13 that player level 1 needs.
  constexpr int kLevelOneExp = 5;
  EXPECT_EQ(PlayerData::Exp, expBefore + kLevelOneExp);
  EXPECT_EQ(dump["hud"]["_TextExp"], std::to_string(expBefore + kLevelOneExp) + "/13");
  const platform::Json board = dump["board"];
  const double coins = Coins();

  session.Restart();
  const platform::Json after = session.host().Dump();
  EXPECT_EQ(after["board"], board);
  EXPECT_NEAR(Coins(), coins, 1.0) << "the coins as last saved";
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(1), 2);
  EXPECT_EQ(after["hud"]["item_price_buy"], "104");
}

}  // namespace

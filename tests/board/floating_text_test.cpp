// The pooled floating texts in a running game: the amount text climbs and goes back to its
// pool, also when more are shown than the pool holds; the level-up label climbs and hides.
#include <gtest/gtest.h>

#include <vector>

#include "board/FXCoin.h"
#include "board/FxLevelUp.h"
#include "board/GameActionManager.h"
#include "core/PoolExtension.h"
#include "game/GameHost.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "support/game_session.h"
#include "ui/ApplicationLanguage.h"

namespace {

using testing_support::GameSession;

template <class T>
std::vector<T*> Shown() {
  std::vector<T*> shown;
  platform::SceneManager::active()->canvas().GetAllInChildren<T>(shown, false);
  return shown;
}

}  // namespace

TEST(FloatingTextPlay, TheAmountTextClimbsAndEveryTextGoesBackToItsPool) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  GameActionManager& effects = *GameActionManager::Instance;
  effects.FxDisplayGold({0, 0, 0}, "+5");
  ASSERT_EQ(Shown<FXCoin>().size(), 1u);
  FXCoin& first = *Shown<FXCoin>()[0];
  EXPECT_EQ(first._TextCoins->text, "+5");
  const float startY = first.node().position().y;
  host.Advance(0.25);
  EXPECT_GT(first.node().position().y, startY);
  // More texts than the pool holds: every one is shown and each goes back after its climb.
  for (int i = 0; i < 4; ++i) effects.FxDisplayGold({1, 1, 0}, "+7");
  EXPECT_EQ(Shown<FXCoin>().size(), 5u);
  host.Advance(0.6);
  EXPECT_TRUE(Shown<FXCoin>().empty());
}

TEST(FloatingTextPlay, TheLevelUpLabelClimbsHidesAndGoesBack) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  GameActionManager::Instance->InstanceFxLevelUp({0, 0, 0});
  ASSERT_EQ(Shown<FxLevelUp>().size(), 1u);
  FxLevelUp& label = *Shown<FxLevelUp>()[0];
  EXPECT_EQ(label.text_level_up->text, ApplicationLanguage::Text_label_level_up_upgrade);
  EXPECT_TRUE(label.text_level_up->node().activeSelf());
  host.Advance(0.4);
  EXPECT_FALSE(label.text_level_up->node().activeSelf());
  EXPECT_GT(label.text_level_up->node().localPosition().y, 0.0f);
  host.Advance(0.7);
  EXPECT_TRUE(Shown<FxLevelUp>().empty());
}

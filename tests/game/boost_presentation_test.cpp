// What a boost purchase shows besides its counter: the diamond tap effect at the price, the
// speed-up's own announcement when its window closes on a boost that was idle, and the card of
// the buff offer that is masked once its boost was taken.
#include <gtest/gtest.h>

#include <string>

#include "core/Contains.h"
#include "core/PoolEnums.h"
#include "core/PoolManager.h"
#include "economy/BuffItem.h"
#include "game/GameHost.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "support/game_session.h"
#include "ui/UIGameManager.h"

namespace {

using PoolId = PoolEnums::PoolId;
using testing_support::GameSession;

GameSession SessionWithDiamonds(int diamonds) {
  return GameSession(
      [diamonds](platform::SettingsStore& store) { store.SetInt("PlayerDiamonds", diamonds); },
      GameSession::Player::Returning);
}

platform::Node* Widget(const std::string& name) {
  platform::Scene* scene = platform::SceneManager::active();
  return scene ? scene->canvas().Find(name) : nullptr;
}

void Press(GameHost& host, const std::string& name) {
  std::string error;
  ASSERT_TRUE(host.Press(name, error)) << name << ": " << error;
}

std::size_t Idle(PoolId pool) { return PoolManager::Instance->IdleCount(pool); }

class BoostPresentationTest : public ::testing::Test {
 protected:
  void TearDown() override { Contains::Reset(); }
};

TEST_F(BoostPresentationTest, ADiamondPurchaseTapsThePriceAndAnIdleSpeedUpAnnouncesItself) {
  GameSession session = SessionWithDiamonds(50);
  GameHost& host = session.host();
  struct Case {
    const char* hudButton;
    const char* manager;
    bool announces;
  };
  for (const Case& c : {Case{"button_damage_up", "DamageUpManager", false},
                        Case{"transform_speed_up_button", "SpeedUpManager", true}}) {
    const std::size_t taps = Idle(PoolId::FxTapDiamonds);
    const std::size_t announcements = Idle(PoolId::FxUIDisplaySpeedUp);
    Press(host, c.hudButton);
    Press(host, std::string(c.manager) + ".button_buy_diamonds");
    EXPECT_EQ(Idle(PoolId::FxTapDiamonds), taps - 1) << c.manager;
    host.Advance(2.0);  // the reward flight closes the window
    EXPECT_EQ(Idle(PoolId::FxTapDiamonds), taps) << c.manager << ": the tap is over";
    EXPECT_EQ(Idle(PoolId::FxUIDisplaySpeedUp) + (c.announces ? 1 : 0), announcements) << c.manager;
  }
  // A window opened on a running speed-up does not announce it again.
  host.Advance(2.0);
  const std::size_t announcements = Idle(PoolId::FxUIDisplaySpeedUp);
  Press(host, "transform_speed_up_button");
  Press(host, "SpeedUpManager.button_close");
  host.Advance(0.5);
  EXPECT_EQ(Idle(PoolId::FxUIDisplaySpeedUp), announcements);
}

TEST_F(BoostPresentationTest, TheOfferedCardIsMaskedOnceItsBoostWasTaken) {
  GameSession session = SessionWithDiamonds(50);
  GameHost& host = session.host();
  UIGameManager& hud = *UIGameManager::Instance;
  hud.UpdateBuffBtn(true);
  host.Advance(1.0);
  const bool damageCard = Widget("BuffItemTransform0")->activeSelf();
  const std::string name = damageCard ? "BuffItemTransform0" : "BuffItemTransform1";
  BuffItem& card = *Widget(name)->Get<BuffItem>();
  EXPECT_FALSE(card.status);
  EXPECT_FALSE(card.Mask->activeSelf());
  EXPECT_TRUE(card.LightEffect->activeSelf());
  EXPECT_FALSE(card.VideoButton->activeSelf());

  Press(host, name);
  Press(host,
        std::string(damageCard ? "DamageUpManager" : "SpeedUpManager") + ".button_buy_diamonds");
  EXPECT_TRUE(card.status);
  host.Advance(0.1);
  EXPECT_GT(card.Card->localScale().x, 1.0f) << "the card pulses";
  host.Advance(0.4);
  EXPECT_TRUE(card.Mask->activeSelf());
  EXPECT_FLOAT_EQ(card.Card->localScale().x, 1.0f);

  // The offer leaves with the dialog; offered again, the card is fresh.
  host.Advance(2.0);
  EXPECT_FALSE(hud.buffBtnStatus);
  host.Advance(1.0);
  hud.UpdateBuffBtn(true);
  host.Advance(1.0);
  for (const char* each : {"BuffItemTransform0", "BuffItemTransform1"}) {
    BuffItem& offered = *Widget(each)->Get<BuffItem>();
    if (!offered.node().activeSelf()) continue;
    EXPECT_FALSE(offered.status) << each;
    EXPECT_FALSE(offered.Mask->activeSelf()) << each;
  }
}

}  // namespace

// The shop's panels and the instant-upgrade offer draw over the board and the HUD.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/offscreen_render_test.h"
#include "economy/CarUpgradeNow.h"
#include "font.h"
#include "offscreen.h"
#include "platform/input.h"
#include "renderer.h"
#include "support/game_session.h"

namespace {

using testing_support::GameSession;

class ShopRenderTest : public testing_support::OffscreenRenderTest {
 protected:
  // The colour at a canvas point (origin at the centre, y up) as drawn now.
  SDL_Color At(float x, float y) {
    renderer_->Draw();
    return screen_->PixelAt(static_cast<int>(360 + x), static_cast<int>(640 - y));
  }

  void Press(GameHost& host, const char* name) {
    std::string error;
    ASSERT_TRUE(host.Press(name, error)) << error;
    host.Advance(0.6);
  }
};

bool Greenish(SDL_Color c) { return c.g > c.r + 40 && c.g > c.b + 40; }

TEST_F(ShopRenderTest, EveryPanelShowsItsButtons) {
  GameSession session(
      [](platform::SettingsStore& store) {
        store.SetInt("PlayerLevelUnlocked", 10);
        store.SetString("PlayerCoins", "900");
        store.SetInt("PlayerCoinsUnit", 2);
      },
      GameSession::Player::Returning);
  GameHost& host = session.host();
  Press(host, "transform_shop_button");
  // The car page's buy button, drawn at 1.2 times its size at (0, -255) × 1.2.
  EXPECT_TRUE(Greenish(At(0, -1.2f * 255 + 30)));
  Press(host, "tab_equipments");
  EXPECT_TRUE(Greenish(At(1.2f * 200, 1.2f * (290 - 40) - 20)));
  Press(host, "tab_upgrades");
  EXPECT_TRUE(Greenish(At(1.2f * 195, 1.2f * (300 - 40) - 20)));
  Press(host, "button_close_shop");
  host.Advance(1.0);
  CarUpgradeNow::Instance->SetReward(2);
  host.Advance(0.6);
  // The diamond button of the offer, above its label.
  const SDL_Color offer = At(1.2f * 115, 1.2f * -110 + 22);
  EXPECT_GT(offer.b, offer.r + 40);
}

}  // namespace

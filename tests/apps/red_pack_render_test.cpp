// The red-pack wheel and the cash-out window draw over the board and the HUD, their main
// buttons where a finger finds them.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "apps/offscreen_render_test.h"
#include "server/RedPackCashingManager.h"
#include "server/WheelRedPackManager.h"
#include "support/game_session.h"

namespace {

using testing_support::GameSession;

class RedPackRenderTest : public testing_support::OffscreenRenderTest {
 protected:
  // The colour at a canvas point (origin at the centre, y up) as drawn now; with
  // ZORVIK_RENDER_DIR set, the frame is also kept there under `name`.
  SDL_Color At(float x, float y, const char* name) {
    renderer_->Draw();
    if (const char* dir = std::getenv("ZORVIK_RENDER_DIR")) {
      frontend::SavePng(screen_->renderer(), {0, 0, 720, 1280}, std::string(dir) + "/" + name);
    }
    return screen_->PixelAt(static_cast<int>(360 + x), static_cast<int>(640 - y));
  }
};

bool Greenish(SDL_Color c) { return c.g > c.r + 40 && c.g > c.b + 40; }

TEST_F(RedPackRenderTest, TheWheelAndTheCashOutWindowShowTheirButtons) {
  GameSession session([](platform::SettingsStore& store) { store.SetInt("PlayerLevel", 5); },
                      GameSession::Player::Returning);
  GameHost& host = session.host();
  WheelRedPackManager::Instance->EnableWheelRedPackManager();
  host.Advance(1.0);
  // The spin button, at (0, -230) in the panel drawn at 1.2 times its size.
  EXPECT_TRUE(Greenish(At(0, 1.2f * -230, "wheel.png")));
  WheelRedPackManager::Instance->DisableWheelRedPackManager();
  host.Advance(1.0);
  RedPackCashingManager::Instance->EnableHud();
  host.Advance(1.0);
  // The cash-out button at (0, -340).
  EXPECT_TRUE(Greenish(At(0, 1.2f * -340, "cashing.png")));
}

}  // namespace

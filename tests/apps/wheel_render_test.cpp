// The lucky wheel's panel draws its coloured segments under the pointer and its two spin
// buttons over the board and the HUD.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "apps/offscreen_render_test.h"
#include "offscreen.h"
#include "renderer.h"
#include "support/game_session.h"

namespace {

using testing_support::GameSession;

class WheelRenderTest : public testing_support::OffscreenRenderTest {
 protected:
  SDL_Color At(float x, float y) {
    renderer_->Draw();
    return screen_->PixelAt(static_cast<int>(360 + x), static_cast<int>(640 - y));
  }
};

bool Near(SDL_Color c, unsigned rgb) {
  const auto near = [](Uint8 x, unsigned y) {
    return std::abs(static_cast<int>(x) - static_cast<int>(y)) <= 12;
  };
  return near(c.r, (rgb >> 16) & 0xff) && near(c.g, (rgb >> 8) & 0xff) && near(c.b, rgb & 0xff);
}

TEST_F(WheelRenderTest, ThePanelShowsTheSegmentsAndTheSpinButtons) {
  GameSession session([](platform::SettingsStore& store) { store.SetInt("PlayerLevel", 2); },
                      GameSession::Player::Returning);
  GameHost& host = session.host();
  std::string error;
  ASSERT_TRUE(host.Press("gameobject_icon_lucky_wheel", error)) << error;
  host.Advance(1.0);
  // At the panel's scale of 1.1: the wheel's centre at (0, 132); segment 0 just right of the
  // pointer (red), the last of the eight just left of it (yellow), near the rim.
  EXPECT_TRUE(Near(At(30, 132 + 1.1f * 200), 0xf25f5c));
  EXPECT_TRUE(Near(At(-30, 132 + 1.1f * 200), 0xffe066));
  // The free spin (green) and the diamond spin (blue) under the wheel.
  const SDL_Color free = At(1.1f * -130 - 95, 1.1f * -300);
  EXPECT_GT(free.g, free.r + 40);
  const SDL_Color gem = At(1.1f * 130 + 95, 1.1f * -300);
  EXPECT_GT(gem.b, gem.r + 40);
}

}  // namespace

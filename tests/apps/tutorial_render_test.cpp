// The tutorial's spotlight and the new-car showcase as a player sees them: the car grid stays
// bright inside the spotlight while the HUD around it is dimmed, and the showcase shows its
// new car and its claim button once the entrance is over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "apps/offscreen_render_test.h"
#include "board/GameManager.h"
#include "offscreen.h"
#include "platform/camera.h"
#include "platform/json.h"
#include "support/game_session.h"
#include "ui/TutorialManager.h"

namespace {

using testing_support::GameSession;

class TutorialRenderTest : public testing_support::OffscreenRenderTest {
 protected:
  // The colour at a screen point of the canvas (origin bottom left, y up) as drawn now.
  SDL_Color At(platform::Vec2 screen) {
    renderer_->Draw();
    if (const char* out = std::getenv("ZORVIK_RENDER_OUT")) {
      frontend::SavePng(screen_->renderer(), {0, 0, 720, 1280}, out);
    }
    return screen_->PixelAt(static_cast<int>(screen.x), static_cast<int>(1280 - screen.y));
  }
  static int Brightness(SDL_Color c) { return c.r + c.g + c.b; }
  static platform::Vec2 CellOnScreen(int x, int y) {
    return platform::Camera::main()->WorldToScreenPoint(
        GameManager::Instance->GetPositionWithIndex(x, y));
  }
  static bool Press(GameHost& host, const char* name) {
    std::string error;
    const bool pressed = host.Press(name, error);
    EXPECT_TRUE(pressed) << error;
    return pressed;
  }
};

std::string Step() { return TutorialManager::Instance->ToJson()["step"]; }

TEST_F(TutorialRenderTest, TheShowcaseAndTheCarGridSpotlight) {
  GameSession session;
  GameHost& host = session.host();
  // The coin icon at the top, and a cell of the car grid's second row, as drawn before.
  const platform::Vec2 coins{48, 1225};
  const platform::Vec2 cell = CellOnScreen(1, 1);
  const int coinsBefore = Brightness(At(coins));
  const int cellBefore = Brightness(At(cell));

  ASSERT_TRUE(Press(host, "buyCarButton"));
  host.Advance(1.0);
  ASSERT_TRUE(Press(host, "buyCarButton"));
  host.Advance(1.0);
  ASSERT_EQ(Step(), "merge");
  host.DragWorld(GameManager::Instance->GetPositionWithIndex(0, 0),
                 GameManager::Instance->GetPositionWithIndex(3, 0));
  host.Advance(4.5);
  // The claim button, green, where the tutorial's hand points from beside its label.
  const platform::Json hand = TutorialManager::Instance->ToJson()["hand"];
  const platform::Vec2 claim{hand["x"].get<float>(), hand["y"].get<float>()};
  const SDL_Color button = At(claim + platform::Vec2{-15, 5});
  EXPECT_GT(button.g, button.r + 40);
  EXPECT_GT(button.g, button.b + 40);

  ASSERT_TRUE(Press(host, "UnlockManager.ClaimButton"));
  host.Advance(1.5);
  ASSERT_EQ(Step(), "car_grid");
  EXPECT_LT(Brightness(At(coins)), coinsBefore * 2 / 3) << "dimmed around the spotlight";
  EXPECT_NEAR(Brightness(At(cell)), cellBefore, 30) << "the car grid stays as it was";
}

}  // namespace

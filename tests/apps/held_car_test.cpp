// A car held under the finger is drawn over the HUD until it is let go.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "apps/offscreen_render_test.h"
#include "board/GameManager.h"
#include "font.h"
#include "offscreen.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "renderer.h"
#include "support/game_session.h"

namespace {

using platform::Node;
using platform::Vec2;
using testing_support::GameSession;

// Renders the game off-screen at the reference size.
class HeldCarTest : public testing_support::OffscreenRenderTest {
 protected:
  // Pixels of the square of `side` points around `centre` as drawn now.
  std::vector<SDL_Color> Square(Vec2 centre, float side) {
    renderer_->Draw();
    std::vector<SDL_Color> pixels;
    const auto half = static_cast<int>(side / 2);
    for (int dy = -half; dy <= half; ++dy) {
      for (int dx = -half; dx <= half; ++dx) {
        pixels.push_back(screen_->PixelAt(static_cast<int>(centre.x) + dx,
                                          1280 - static_cast<int>(centre.y) + dy));
      }
    }
    return pixels;
  }
};

// Held over the purchase button and over the coin panel, the car looks the same as with no
// HUD at all.
TEST_F(HeldCarTest, HeldCarIsDrawnOverTheHud) {
  GameSession session([](platform::SettingsStore& store) { store.SetInt("ItemStatic-1-0", 3); },
                      GameSession::Player::Returning);
  GameHost& host = session.host();
  GameManager& board = *GameManager::Instance;
  const platform::Camera& camera = *platform::Camera::main();
  const Vec2 car = camera.WorldToScreenPoint(board.GetPositionWithIndex(1, 0));
  Node& hudRoot = *platform::SceneManager::active()->canvas().Find("UIGameManager");
  // The car's middle, well inside its drawing.
  const float side = 0.2f * board.GetNodeInGrid(1, 0)->node().Find("renderer")->worldRect().size.x *
                     camera.pointsPerUnit();

  platform::Input::QueuePress(car);
  host.Step();
  for (const char* widget : {"Purchase", "CoinCounter"}) {
    const Vec2 target = hudRoot.Find(widget)->position().XY();
    for (int i = 1; i <= 10; ++i) {
      platform::Input::QueueMove(car + (target - car) * (static_cast<float>(i) / 10.0f));
      host.Step();
    }
    const std::vector<SDL_Color> held = Square(target, side);
    hudRoot.SetActive(false);
    const std::vector<SDL_Color> bare = Square(target, side);
    hudRoot.SetActive(true);
    const auto same = std::mismatch(
        held.begin(), held.end(), bare.begin(),
        [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; });
    EXPECT_TRUE(same.first == held.end()) << "the HUD covers the held car at " << widget;
  }
  platform::Input::QueueRelease(hudRoot.Find("CoinCounter")->position().XY());
  host.Step();
}

}  // namespace

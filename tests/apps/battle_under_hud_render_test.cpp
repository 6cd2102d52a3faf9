// The battle passes under the HUD's top band: a boss drawn where the hearts are and an
// enemy's hit-point label drawn over the income leave the band looking as it did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "apps/offscreen_render_test.h"
#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "support/game_session.h"
#include "ui/HudLayout.h"
#include "ui/UIGameManager.h"

namespace {

using testing_support::GameSession;

class BattleUnderHudRenderTest : public testing_support::OffscreenRenderTest {
 protected:
  // Every fourth pixel of a square of the canvas around `centre` (screen points, y up), as
  // drawn now.
  std::vector<SDL_Color> Square(platform::Vec2 centre) {
    renderer_->Draw();
    if (const char* out = std::getenv("ZORVIK_RENDER_OUT")) {
      frontend::SavePng(screen_->renderer(), {0, 0, 720, 1280}, out);
    }
    std::vector<SDL_Color> pixels;
    for (int dy = -kHalf; dy <= kHalf; dy += 4) {
      for (int dx = -kHalf; dx <= kHalf; dx += 4) {
        pixels.push_back(screen_->PixelAt(static_cast<int>(centre.x) + dx,
                                          static_cast<int>(1280 - centre.y) + dy));
      }
    }
    return pixels;
  }
  // The summed colour difference of two such squares.
  static int Difference(const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b) {
    int sum = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
      sum += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
    }
    return sum;
  }
  static constexpr int kHalf = 24;
};

TEST_F(BattleUnderHudRenderTest, TheBossAndTheHitPointLabelsStayUnderTheTopBand) {
  GameSession session({}, GameSession::Player::Returning);
  platform::Scene& scene = *platform::SceneManager::active();
  const UIGameManager& hud = *UIGameManager::Instance;

  // The second heart, and the income label under the coins.
  const platform::Vec2 heart = hud.heartToggle[1]->node().worldRect().center;
  const platform::Vec2 income = hud._TextProfitPerSec->node().worldRect().center;
  ASSERT_GT(heart.y, HudLayout::kCanvas.y - HudLayout::kTopBand);
  // The renderer keeps a scaled copy of a sprite from its second frame at one size on, so
  // the frame compared against is a second one.
  Square(heart);
  const auto heartBefore = Square(heart);
  const auto incomeBefore = Square(income);

  platform::Node& boss = scene.world().AddChild("probe_boss");
  boss.SetPosition(platform::Camera::main()->ScreenToWorldPoint(heart));
  boss.SetSize({3.6f, 3.6f});
  boss.Add<platform::SpriteRenderer>().sprite = "enemy_boss_1";
  platform::Node* labels = scene.canvas().Find("EnemyValues");
  ASSERT_NE(labels, nullptr);
  platform::Node& label = labels->AddChild("probe_label");
  label.SetPosition({income.x, income.y, 0.0f});
  label.SetSize({160, 36});
  auto& text = label.Add<platform::Text>();
  text.fontSize = 26;
  text.text = "88888";

  EXPECT_EQ(Difference(Square(heart), heartBefore), 0) << "the boss passes under the hearts";
  EXPECT_EQ(Difference(Square(income), incomeBefore), 0) << "the label passes under the income";
}

}  // namespace

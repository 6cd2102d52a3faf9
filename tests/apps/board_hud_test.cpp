// The board under the HUD as the desktop shows it: every open cell of every board size is in
// view and clear of the widgets on any window shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "core/PlayerData.h"
#include "letterbox.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui_events.h"
#include "platform/widgets.h"
#include "support/game_session.h"
#include "ui/UIGameManager.h"

namespace {

using platform::Node;
using platform::Rect;
using platform::Vec2;
using testing_support::GameSession;

// Window outputs in pixels: the reference canvas, tall phones, wide desktops, a square.
constexpr Vec2 kWindows[] = {{720, 1280},  {1080, 2400}, {1440, 3200},
                             {1920, 1080}, {2560, 1080}, {1000, 1000}};
// Sample points across a cell, per side.
constexpr int kSamples = 5;

bool Overlap(const Rect& a, const Rect& b) {
  return std::abs(a.center.x - b.center.x) * 2 < a.size.x + b.size.x &&
         std::abs(a.center.y - b.center.y) * 2 < a.size.y + b.size.y;
}

std::string Show(const Rect& r) {
  return "centre (" + std::to_string(r.center.x) + ", " + std::to_string(r.center.y) + ") size (" +
         std::to_string(r.size.x) + ", " + std::to_string(r.size.y) + ")";
}

// The canvas rectangle a cell is drawn in: its pad, outline, icons and badge together.
Rect CellOnCanvas(const Node& cell) {
  const platform::Camera& camera = *platform::Camera::main();
  Vec2 low{1e9f, 1e9f};
  Vec2 high{-1e9f, -1e9f};
  for (const auto& part : cell.children()) {
    const Rect world = part->worldRect();
    for (const float sx : {-0.5f, 0.5f}) {
      for (const float sy : {-0.5f, 0.5f}) {
        const Vec2 corner = camera.WorldToScreenPoint(
            {world.center.x + world.size.x * sx, world.center.y + world.size.y * sy, 0});
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
      }
    }
  }
  return {(low + high) * 0.5f, high - low};
}

// Widgets that show something: active, with a visible image or a text.
void DrawnWidgets(Node& node, std::vector<Node*>& out) {
  if (!node.activeSelf()) return;
  const auto* image = node.Get<platform::Image>();
  const auto* text = node.Get<platform::Text>();
  if (platform::GroupAlpha(node) > 0 &&
      ((image && image->color.a > 0) || (text && !text->text.empty()))) {
    out.push_back(&node);
  }
  for (const auto& child : node.children()) DrawnWidgets(*child, out);
}

// Walks every open cell of every board size the level table has: each sample point of the
// cell, through each window's letterbox and back as the mouse brings it, must be on the
// canvas and over no widget, and no drawn widget may overlap the cell.
void ExpectCellsClear(GameManager& board, const std::string& state) {
  std::vector<Node*> widgets;
  DrawnWidgets(platform::SceneManager::active()->canvas(), widgets);
  DrawnWidgets(platform::SceneManager::persistentCanvas(), widgets);
  ASSERT_FALSE(widgets.empty());
  std::set<int> sizes;
  for (int level = 1; level <= GameConfig::_MaxLevel; ++level) {
    PlayerData::Level = level;
    board.InstanceBase();
    if (!sizes.insert(board._MaxNodeActive).second) continue;
    for (int k = 0; k < board._MaxNodeActive; ++k) {
      const int x = k % board._Column;
      const int y = k / board._Column;
      const std::string where = state + ", level " + std::to_string(level) + ", cell (" +
                                std::to_string(x) + ", " + std::to_string(y) + ")";
      const Rect cell = CellOnCanvas(board._GridNode[x][y]->node());
      for (Node* widget : widgets) {
        EXPECT_FALSE(Overlap(cell, widget->worldRect()))
            << where << " lies under " << widget->name() << " at " << Show(widget->worldRect());
      }
      for (const Vec2 window : kWindows) {
        const frontend::Letterbox box =
            frontend::Letterbox::Fit(static_cast<int>(window.x), static_cast<int>(window.y));
        for (int i = 0; i < kSamples * kSamples; ++i) {
          const Vec2 at{
              (static_cast<float>(i % kSamples) / (kSamples - 1) - 0.5f) * (cell.size.x - 1.0f),
              (static_cast<float>(i / kSamples) / (kSamples - 1) - 0.5f) * (cell.size.y - 1.0f)};
          const Vec2 output = box.ToOutput(cell.center + at);
          ASSERT_TRUE(output.x >= box.x && output.x <= box.x + box.width && output.y >= box.y &&
                      output.y <= box.y + box.height)
              << where << " is out of view in a " << window.x << " x " << window.y << " window";
          platform::Input::QueueMove(box.ToCanvas(output));
          platform::Input::BeginFrame();
          ASSERT_FALSE(platform::UiEvents::IsPointerOverWidget())
              << where << " is under "
              << platform::UiEvents::RaycastTarget(platform::Input::pointerPosition())->name()
              << " in a " << window.x << " x " << window.y << " window";
        }
      }
    }
  }
  EXPECT_GE(sizes.size(), 3u) << "two, three and four rows";
}

TEST(BoardHud, OpenCellsStayInViewAndClearOfTheHud) {
  GameSession session({}, GameSession::Player::Returning);
  GameManager& board = *GameManager::Instance;
  UIGameManager& hud = *UIGameManager::Instance;
  ASSERT_TRUE(hud.GetCoinButton->node().activeInHierarchy());
  ExpectCellsClear(board, "lack-of-coins button");

  // The purchase button in its place, and the free-purchase banner.
  ApplicationManager::Instance->AddGold(1e6, 0);
  ASSERT_TRUE(hud.buyCarButton->node().activeInHierarchy());
  hud.UnlimitedDesc->text = "免费购买";
  hud.UnlimitedDesc->node().SetActive(true);
  ExpectCellsClear(board, "purchase button and free-purchase banner");

  // Every button of the margins and every sliding element shown.
  PlayerData::Level = GameConfig::_MaxLevel;
  hud.ReloadWheel();
  hud._RedPackCashingBtn->SetActive(true);
  hud.UpdateRewardADButton(true);
  hud.UpdateVideoButton(true);
  hud.UpdateBuffBtn(true);
  hud.UpdateMissionBtn(true, "car_1");
  hud.SetGamelLevelSideBanner(true, "1");
  session.host().Advance(1.1);
  ExpectCellsClear(board, "side buttons and banners");
  platform::Input::Reset();
}

}  // namespace

// The windows as a player meets them: one close button style in every window, the back key
// (Esc on the desktop) closing the window on top, mail that offers only what the player can
// have, and a side-menu entry without a shop of its own that still answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/IDialog.h"
#include "platform/json.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "support/game_session.h"

namespace {

using testing_support::GameSession;

// A returning player past the level of every entry, with the lucky wheel's three free turns.
GameSession Returning(int level) {
  return GameSession([level](platform::SettingsStore& s) { s.SetInt("PlayerLevel", level); },
                     GameSession::Player::Returning);
}

void Press(GameHost& host, const std::string& name) {
  std::string error;
  ASSERT_TRUE(host.Press(name, error)) << error;
}

bool Has(const platform::Json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

void Collect(platform::Node& node, std::vector<platform::Node*>& out) {
  out.push_back(&node);
  for (const auto& child : node.children()) Collect(*child, out);
}

std::vector<platform::Node*> CanvasNodes() {
  std::vector<platform::Node*> nodes;
  Collect(platform::SceneManager::active()->canvas(), nodes);
  Collect(platform::SceneManager::persistentCanvas(), nodes);
  return nodes;
}

int ClosesUnder(platform::Node& node) {
  int count = node.tag() == kCloseButtonTag ? 1 : 0;
  for (const auto& child : node.children()) count += ClosesUnder(*child);
  return count;
}

TEST(Windows, EveryWindowHasOneWayOutAndNoneOfTheOldCloseLabels) {
  GameSession session = Returning(5);
  int panels = 0;
  for (platform::Node* node : CanvasNodes()) {
    if (const auto* text = node->Get<platform::Text>()) {
      for (const char* old : {"关闭", "返回", "点击关闭"}) {
        EXPECT_NE(text->text, old) << node->name();
      }
    }
    // Dialog panels, the tutorial's spotlight aside (it is no window).
    const std::string& name = node->name();
    if (name.ends_with(".Transform_Panel") && !name.starts_with("TutorialMask")) {
      ++panels;
      EXPECT_EQ(ClosesUnder(*node), 1) << name;
    }
  }
  EXPECT_GT(panels, 20);
}

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  return std::abs(a.center.x - b.center.x) * 2.0f < a.size.x + b.size.x &&
         std::abs(a.center.y - b.center.y) * 2.0f < a.size.y + b.size.y;
}

TEST(Windows, TheMissionPanelsCloseCoversNoRowAndStaysOnTheCanvas) {
  GameSession session = Returning(5);
  GameHost& host = session.host();
  Press(host, "button_mission");
  host.Advance(1.0);
  platform::Node& canvas = platform::SceneManager::active()->canvas();
  const platform::Rect close = canvas.Find("UIMissionManager.button_close")->worldRect();
  EXPECT_GE(close.center.x - close.size.x * 0.5f, 0.0f);
  EXPECT_LE(close.center.x + close.size.x * 0.5f, 720.0f);
  int rows = 0;
  for (platform::Node* node : CanvasNodes()) {
    const std::string& name = node->name();
    if (!name.starts_with("MissionItems.") || name.find('.', 13) != std::string::npos) continue;
    ++rows;
    EXPECT_FALSE(Overlap(close, node->worldRect())) << name;
  }
  EXPECT_EQ(rows, 5);
}

TEST(Windows, TheBackKeyClosesTheWindowOnTop) {
  GameSession session = Returning(5);
  GameHost& host = session.host();
  // Nothing open: the back key changes nothing.
  host.Back();
  EXPECT_TRUE(host.Dump()["dialog"].is_null());

  Press(host, "button_mission");
  host.Advance(0.6);
  ASSERT_EQ(host.Dump()["dialog"], "UIMissionManager");
  host.Back();
  host.Advance(0.6);
  EXPECT_TRUE(host.Dump()["dialog"].is_null());
  EXPECT_TRUE(Has(host.Dump()["buttons"], "button_mission")) << "the HUD is back in reach";

  // A window opened from the side menu closes; the menu behind it stays, and the next back
  // closes the menu.
  Press(host, "MenuBtn");
  host.Advance(0.6);
  Press(host, "button_leaderboard");
  host.Advance(0.6);
  ASSERT_EQ(host.Dump()["dialog"], "LeaderboardManager");
  host.Back();
  host.Advance(0.6);
  EXPECT_TRUE(host.Dump()["dialog"].is_null());
  EXPECT_TRUE(host.Dump()["hud"]["SideMenu"].get<bool>());
  host.Back();
  host.Advance(0.6);
  EXPECT_FALSE(host.Dump()["hud"]["SideMenu"].get<bool>());
  EXPECT_TRUE(Has(host.Dump()["buttons"], "MenuBtn"));
}

TEST(Windows, MailOffersOnlyWhatThePlayerCanHave) {
  struct Case {
    int level;
    bool spin;  // the wheel's free turn is offered
  };
  // A new save has three free turns; the wheel opens past level 1; no mission is finished.
  for (const Case& c : {Case{1, false}, Case{5, true}}) {
    SCOPED_TRACE(c.level);
    GameSession session = Returning(c.level);
    GameHost& host = session.host();
    Press(host, "MenuBtn");
    host.Advance(0.6);
    Press(host, "button_email");
    host.Advance(0.6);
    const platform::Json buttons = host.Dump()["buttons"];
    EXPECT_FALSE(Has(buttons, "UIEmail.Button_EmailMission"));
    EXPECT_EQ(Has(buttons, "UIEmail.Button_EmailSpin"), c.spin);
    const platform::Node* empty =
        platform::SceneManager::active()->canvas().Find("UIEmail.EmptyText");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->activeInHierarchy(), !c.spin) << "says there is no mail";
  }
}

TEST(Windows, TheFoodEntrySaysItComesSoon) {
  GameSession session = Returning(5);
  GameHost& host = session.host();
  host.Dump();  // forget the messages of the start
  Press(host, "MenuBtn");
  host.Advance(0.6);
  Press(host, "button_food_shop");
  EXPECT_TRUE(Has(host.Dump()["messages"], "敬请期待"));
}

}  // namespace

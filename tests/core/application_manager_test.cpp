// ApplicationManager in the game scene: start values, the single-dialog service, pause and
// resume, alerts and coin credits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/Contains.h"
#include "core/GameCommonVariable.h"
#include "core/GameConfig.h"
#include "core/PlayerData.h"
#include "game/MessageBuilder.h"
#include "platform/application.h"
#include "platform/frame_loop.h"
#include "platform/memory_settings_store.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "ui/ApplicationLanguage.h"
#include "ui/MessageManager.h"

namespace {

using platform::FrameLoop;

struct Window : IDialog {
  std::vector<std::string>* log;
  std::string name;
  Window(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void DisableHud() override { log->push_back(name + " closed"); }
  void EnableHud() override { log->push_back(name + " opened"); }
};

class ApplicationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::Reset();
    platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
    PlayerData::Reset();
    GameCommonVariable::Reset();
    ASSERT_FALSE(ApplicationLanguage::Load(std::string(ZORVIK_SOURCE_DATA_DIR) + "/lang"));
    platform::SceneManager::Register("Scene-Dev", [this](platform::Scene& scene) {
      auto& messages = scene.world().AddChild("MessageManager").Add<MessageManager>();
      messages._UiMessageManager = &MessageBuilder::Build(scene.canvas());
      manager = &scene.world().AddChild("ApplicationManager").Add<ApplicationManager>();
      hudA = &scene.canvas().AddChild("hudA");
      hudB = &scene.canvas().AddChild("hudB");
      panel = &hudA->AddChild("panel");
      hudA->SetActive(false);
      hudB->SetActive(false);
    });
    platform::SceneManager::LoadScene("Scene-Dev");
  }
  void TearDown() override {
    FrameLoop::Reset();
    platform::Application::Reset();
    platform::Time::SetTimeScale(1.0f);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::Step(1.0f / 60.0f);
  }

  ApplicationManager* manager = nullptr;
  platform::Node* hudA = nullptr;
  platform::Node* hudB = nullptr;
  platform::Node* panel = nullptr;
};

TEST_F(ApplicationManagerTest, StartValuesAndFrameRateFollowTheBatterySaver) {
  EXPECT_EQ(GameConfig::_MaxNumberBaseActiveForEarning, 15);
  EXPECT_EQ(GameConfig::_DiamondBuySpeedUp, 5);
  EXPECT_EQ(platform::Time::targetFrameRate(), 60);
  EXPECT_FALSE(ApplicationManager::IsGameReady);
  Contains::IsBatteryOn(true);
  platform::SceneManager::LoadScene("Scene-Dev");
  EXPECT_EQ(platform::Time::targetFrameRate(), 30);
}

TEST_F(ApplicationManagerTest, OpeningADialogClosesTheOpenOneAndPausesTheBoard) {
  std::vector<std::string> log;
  Window a(&log, "a");
  Window b(&log, "b");
  manager->SetDialog(&a, hudA, panel);
  EXPECT_TRUE(hudA->activeSelf());
  EXPECT_TRUE(GameCommonVariable::isPause);
  EXPECT_EQ(manager->_IDialog, &a);
  Frames(30);  // 0 -> 1.3 -> 1.2
  EXPECT_NEAR(panel->localScale().x, 1.2f, 1e-5f);

  manager->SetDialog(&b, hudB, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a closed"}));
  EXPECT_EQ(manager->_IDialog, &b);

  // Closing a dialog that is not the open one still hides its hud and resumes the board.
  manager->UnSetDialog(&a, hudA, nullptr);
  EXPECT_FALSE(hudA->activeSelf());
  EXPECT_FALSE(GameCommonVariable::isPause);
  EXPECT_FALSE(manager->IsDialogEnable);
  EXPECT_EQ(manager->_IDialog, &b);

  // With a panel the hud stays until the panel has shrunk away.
  manager->SetDialog(&a, hudA, panel);
  Frames(30);
  manager->UnSetDialog(&a, hudA, panel);
  EXPECT_TRUE(hudA->activeSelf());
  Frames(30);
  EXPECT_FALSE(hudA->activeSelf());
  EXPECT_EQ(panel->localScale().x, 0.0f);
  EXPECT_EQ(manager->_IDialog, nullptr);
}

// A window as the game's windows are: it opens and closes itself through the service, and
// the service closes it (DisableHud) when another window opens.
struct PanelWindow : IDialog {
  ApplicationManager* service;
  platform::Node* hud;
  platform::Node* panel;
  PanelWindow(ApplicationManager* s, platform::Node* h, platform::Node* p)
      : service(s), hud(h), panel(p) {}
  void EnableHud() override { service->SetDialog(this, hud, panel); }
  void DisableHud() override { service->UnSetDialog(this, hud, panel); }
};

// Closing and opening again at any moment of the panel animations leaves the last opened
// panel at rest at 1.2, its hud shown and the board paused; the closed ones at 0, hidden.
TEST_F(ApplicationManagerTest, PanelsComeToRestWheneverDialogsOpenAndClose) {
  platform::Node* panelB = &hudB->AddChild("panelB");
  panelB->SetLocalScale({0, 0, 0});
  PanelWindow a(manager, hudA, panel);
  PanelWindow b(manager, hudB, panelB);
  const auto expectOpen = [&](PanelWindow& open, PanelWindow& closed, const std::string& why) {
    Frames(30);
    EXPECT_NEAR(open.panel->localScale().x, 1.2f, 1e-5f) << why;
    EXPECT_TRUE(open.hud->activeSelf()) << why;
    EXPECT_EQ(closed.panel->localScale().x, 0.0f) << why;
    EXPECT_FALSE(closed.hud->activeSelf()) << why;
    EXPECT_TRUE(GameCommonVariable::isPause) << why;
    EXPECT_TRUE(manager->IsDialogEnable) << why;
    EXPECT_EQ(manager->_IDialog, &open) << why;
  };
  // Frames into the first animation (of 24 frames: two steps of 0.2 s) when the next call
  // comes: at once, in the overshoot, in the settle, just before the end.
  for (const int frames : {0, 1, 6, 12, 13, 23}) {
    const std::string at = " after " + std::to_string(frames) + " frames";

    // Closed while popping in, then opened again.
    a.EnableHud();
    Frames(frames);
    a.DisableHud();
    a.EnableHud();
    expectOpen(a, b, "reopened" + at);

    // Closed, then opened again while shrinking.
    a.DisableHud();
    Frames(frames);
    a.EnableHud();
    expectOpen(a, b, "reopened while closing" + at);

    // Another window opens while the first pops in: the first closes, the second pops in
    // and stays paused after the first has shrunk away.
    Frames(frames);
    b.EnableHud();
    expectOpen(b, a, "replaced" + at);

    // And back, while the second is still popping in.
    Frames(frames);
    a.EnableHud();
    expectOpen(a, b, "replaced back" + at);

    a.DisableHud();
    Frames(30);
    EXPECT_FALSE(GameCommonVariable::isPause) << at;
    EXPECT_FALSE(manager->IsDialogEnable) << at;
    EXPECT_FALSE(hudA->activeSelf()) << at;
    EXPECT_EQ(panel->localScale().x, 0.0f) << at;
  }
}

TEST_F(ApplicationManagerTest, PauseStoresTheLastOnlineTimeAndStopsTheClock) {
  PlayerData::_LastTimeOnline = "01/01/2000";
  platform::Application::SetPaused(true);
  EXPECT_NE(PlayerData::_LastTimeOnline, "01/01/2000");
  EXPECT_EQ(platform::SettingsStore::Current().GetString("PlayerTimeOnline"),
            PlayerData::_LastTimeOnline);
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  platform::Application::SetPaused(false);
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(ApplicationManagerTest, AlertsShowTheirTextsOnTheMessageBar) {
  MessageManager::TakeShownTexts();
  PlayerData::Level = 2;
  EXPECT_TRUE(manager->AlertLevelRequire(3));
  EXPECT_FALSE(manager->AlertLevelRequire(2));
  manager->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Cash);
  manager->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Ads);  // no text for ads
  manager->AlertNoMorePark();
  EXPECT_EQ(MessageManager::TakeShownTexts(),
            (std::vector<std::string>{"需要达到 3 级", "金币不足", "没有空余车位了"}));
}

TEST_F(ApplicationManagerTest, AddGoldAddsThroughTheBigAmountRules) {
  PlayerData::Coins = 9000;
  PlayerData::CoinUnit = 0;
  manager->AddGold(2, 1);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 11.0);
  EXPECT_EQ(PlayerData::CoinUnit, 1);
}

}  // namespace

// The HUD's side menu and its outside-tap watcher, its entry buttons, the sliding side
// buttons, the pause panel and the coca and red-pack balances, on a whole game.
#include <gtest/gtest.h>

#include <string>

#include "board/GameManager.h"
#include "board/NodeComponent.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/GameCommonVariable.h"
#include "core/PlayerData.h"
#include "game/GameHost.h"
#include "platform/camera.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "server/RedPackCashingManager.h"
#include "server/WheelRedPackManager.h"
#include "support/game_session.h"
#include "support/played_sounds.h"
#include "ui/AudioEnums.h"
#include "ui/UIGameManager.h"
#include "ui/UIMissionManager.h"
#include "ui/WheelLuckyManager.h"

namespace {

using testing_support::GameSession;

// The check is an EXPECT because gtest's ASSERT macros return without a value, which a function
// returning a reference cannot do. Build the GameSession before calling this.
UIGameManager& Hud() {
  EXPECT_NE(UIGameManager::Instance, nullptr);
  return *UIGameManager::Instance;
}

// Tells whether a button is among those the dump lists as pressable now. Each call makes a full
// dump, and a dump takes the messages shown since the last one, so a test that counts messages
// must do it before calling this.
bool Reachable(GameHost& host, const std::string& name) {
  const platform::Json dump = host.Dump();
  for (const auto& button : dump["buttons"]) {
    if (button == name) return true;
  }
  return false;
}

// A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on.
void Press(GameHost& host, const std::string& name) {
  std::string error;
  ASSERT_TRUE(host.Press(name, error)) << error;
}

// The count is a running total, so tests compare it before and after a press.
int Taps() { return played_sounds::Count(AudioEnums::SoundId::TapOnButton); }

// Buttons whose panels are not in the game yet: each plays its sound and opens nothing.
TEST(HudMenuTest, EveryEntryButtonAnswersWithItsSoundAndOpensOnlyPanelsThatExist) {
  struct Case {
    const char* name;
    // Such a button can be pressed only after MenuBtn has opened the side menu.
    bool inSideMenu;
    // The dialog it opens, or null.
    const char* dialog;
  };
  const Case cases[] = {
      {"button_shop", true, "ShopManager"},
      {"button_diamonds_shop", true, "DiamondManager"},
      {"button_trade_coca", true, "CocaManager"},
      {"button_more_coin", true, "MoreCoinManager"},
      {"button_coin_reward", true, "FreeCoinRewardManager"},
      {"button_autom", true, "AutomManager"},
      {"button_leaderboard", true, "LeaderboardManager"},
      {"button_food_shop", true, nullptr},
      {"button_settings", true, "SettingManager"},
      {"button_email", true, "UIEmail"},
      {"button_mission", false, "UIMissionManager"},
      {"gameobject_icon_lucky_wheel", false, "WheelLuckyManager"},
      {"SpinBtn", false, "WheelRedPackManager"},
      {"_RedPackCashingBtn", false, "RedPackCashingManager"},
  };
  // The seeds make every button in the table pressable: the lucky wheel is hidden at player level
  // 1, the cash-out button needs a claimed red pack, and without enough coins for the offered car
  // GetCoinButton stands in place of buyCarButton.
  GameSession session(
      [](platform::SettingsStore& store) {
        store.SetInt("PlayerLevel", 5);
        store.SetInt("CliamRedPack", 1);
        store.SetString("PlayerCoins", "1000");
      },
      GameSession::Player::Returning);
  GameHost& host = session.host();
  // As once the red-pack wheel's table has arrived (the session is offline).
  Hud().SwitchRedPackCashingBtn(true);
  // The purchase button plays its own sound.
  const int crafts = played_sounds::Count(AudioEnums::SoundId::TapOnCraft);
  Press(host, "buyCarButton");
  EXPECT_EQ(played_sounds::Count(AudioEnums::SoundId::TapOnCraft), crafts + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.inSideMenu) {
      // Each side-menu case ends with the menu closed, so the next one opens it again and waits
      // for it to slide in.
      Press(host, "MenuBtn");
      host.Advance(0.6);
    }
    // Taken after the menu has been opened, so that only the sound of the entry button itself is
    // counted.
    const int before = Taps();
    Press(host, c.name);
    EXPECT_EQ(Taps(), before + 1);
    const platform::Json dialog = host.Dump()["dialog"];
    if (c.dialog) {
      EXPECT_EQ(dialog, c.dialog);
      // Four of the panels have their own open flag and their own way to close; any other dialog
      // is closed through the application manager's current one. It has to be gone before the next
      // case, or it would lie over the buttons still to be pressed.
      if (UIMissionManager::Instance->isEnable) {
        UIMissionManager::Instance->Close();
      } else if (WheelLuckyManager::Instance->IsEnable) {
        WheelLuckyManager::Instance->DisableWheelLuckyManager();
      } else if (WheelRedPackManager::Instance->IsEnable) {
        WheelRedPackManager::Instance->DisableWheelRedPackManager();
      } else if (RedPackCashingManager::Instance->isOpen()) {
        RedPackCashingManager::Instance->DisableHud();
      } else {
        ApplicationManager::Instance->_IDialog->DisableHud();
      }
      host.Advance(0.6);
    } else {
      EXPECT_TRUE(dialog.is_null()) << dialog;
    }
    if (c.inSideMenu) {
      // A press on the backdrop closes the menu.
      host.TouchScreen({360, 640});
      // Time for the menu to slide out before it is checked.
      host.Advance(0.4);
      EXPECT_FALSE(Hud().IsSidePanelOpen());
    }
  }
}

TEST(HudMenuTest, APressOutsideTheOpenMenuClosesItAndReachesNoCell) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  GameManager& board = *GameManager::Instance;
  // A box on a cell of the right half, which the open menu does not cover.
  NodeComponent* box = nullptr;
  int bx = 0;
  int by = 0;
  // The test does not choose the cell a box lands on, so it adds boxes one at a time, up to eight,
  // and searches the right half after each until one is there.
  for (int i = 0; i < 8 && !box; ++i) {
    board.SetBoxReward(1, false);
    for (int x = board._Column / 2; x < board._Column && !box; ++x) {
      for (int y = 0; y < board._Row && !box; ++y) {
        // The assignment is intended: a non-null node ends all three loops through their
        // conditions, with bx and by holding its cell.
        if ((box = board.GetNodeInGrid(x, y))) {
          bx = x;
          by = y;
        }
      }
    }
  }
  host.Advance(0.5);
  ASSERT_NE(box, nullptr);
  // The box must still be closed here, or the check after the tap would prove nothing.
  ASSERT_FALSE(box->IsUnbox());

  EXPECT_FALSE(Reachable(host, "button_settings"));
  Press(host, "MenuBtn");
  host.Advance(0.6);
  EXPECT_TRUE(host.Dump()["hud"]["SideMenu"]);
  EXPECT_TRUE(Reachable(host, "button_settings"));
  EXPECT_FALSE(Reachable(host, "MenuBtn"));
  EXPECT_FALSE(Reachable(host, "buyCarButton")) << "the backdrop covers the HUD";

  // A press inside the menu, between its two columns of buttons, keeps it open.
  host.TouchScreen({150, 640});
  EXPECT_TRUE(Hud().IsSidePanelOpen());

  // The cell's world position is turned into a screen point, so the tap lands right on the box,
  // where it would open it if the backdrop let it through.
  host.TouchScreen(
      platform::Camera::main()->WorldToScreenPoint(board.GetPositionWithIndex(bx, by)));
  host.Advance(0.4);
  EXPECT_FALSE(Hud().IsSidePanelOpen());
  // The cell is read again from the grid, so the check concerns whatever node stands there after
  // the tap.
  EXPECT_FALSE(board.GetNodeInGrid(bx, by)->IsUnbox()) << "the tap opened the box";
  EXPECT_TRUE(Reachable(host, "MenuBtn"));
  EXPECT_FALSE(Reachable(host, "button_settings"));
}

TEST(HudMenuTest, SlidingButtonsIgnoreRepeatsAndHiddenOnesCannotBePressed) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  EXPECT_FALSE(Reachable(host, "VideoButton"));
  Hud().UpdateVideoButton(true);
  // 0.3 s stops the slide part of the way, so that the repeated call below meets a button still
  // moving.
  host.Advance(0.3);
  const float midway = Hud().VideoButton->localPosition().x;
  Hud().UpdateVideoButton(true);
  host.Step();
  // The button slides in towards smaller x. After one more step it must be no further right than
  // before; a slide begun anew would have put it back near its start.
  EXPECT_LE(Hud().VideoButton->localPosition().x, midway) << "the slide restarted";
  host.Advance(0.4);
  EXPECT_TRUE(Reachable(host, "VideoButton"));

  // The demo video plays over the HUD until a tap stops it; then the button says once that
  // the feature is not open yet and slides away.
  Press(host, "VideoButton");
  EXPECT_FALSE(Reachable(host, "VideoButton")) << "under the video";
  Press(host, "VideoPanel");
  host.Advance(0.4);
  int told = 0;
  // One dump is kept and searched, since a second would no longer hold the message.
  const platform::Json dump = host.Dump();
  for (const auto& message : dump["messages"])
    told += message.dump().find("级别不够") != std::string::npos ? 1 : 0;
  EXPECT_EQ(told, 1);
  host.Advance(0.4);
  EXPECT_FALSE(Reachable(host, "VideoButton"));

  // The buff offer shows one of its two items and leaves by itself after 10 s.
  Hud().UpdateBuffBtn(true);
  host.Advance(0.7);
  const bool damage = Reachable(host, "BuffItemTransform0");
  // Exactly one of the two items may be pressable; the test does not depend on which one was
  // picked.
  EXPECT_NE(damage, Reachable(host, "BuffItemTransform1"));
  // With the 0.7 s above this makes 9.7 s, just short of the ten; the next second brings it to
  // 10.7 s, past them.
  host.Advance(9.0);
  EXPECT_TRUE(Hud().buffBtnStatus);
  host.Advance(1.0);
  EXPECT_FALSE(Hud().buffBtnStatus);
  EXPECT_FALSE(Reachable(host, "BuffItemTransform0"));
  EXPECT_FALSE(Reachable(host, "BuffItemTransform1"));
}

TEST(HudMenuTest, ThePauseButtonHoldsTheBattleUntilTheResumeButtonSlidesBack) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  Press(host, "PauseTransform");
  EXPECT_TRUE(GameCommonVariable::isBattlePause);
  platform::Json dump = host.Dump();
  EXPECT_EQ(dump["battle"]["flow"]["restart_panel"], "继续闯关");
  EXPECT_FALSE(Reachable(host, "PauseTransform"));
  // The paused battle's backdrop takes every touch but the resume button's: no HUD entry opens
  // a window over the panel.
  EXPECT_EQ(dump["buttons"], platform::Json::array({"ResumeTransform"}));
  std::string error;
  EXPECT_FALSE(host.Press("transform_shop_button", error));
  EXPECT_FALSE(host.Dump()["shop"]["open"]);
  const std::string tip = dump["hud"]["texts"]["PausePanelOver_Text"];
  // A rfind from position 0 tests for a prefix: the tip must begin with this label, while its
  // wording is left open.
  EXPECT_EQ(tip.rfind("提示:", 0), 0u) << tip;

  Press(host, "ResumeTransform");
  // A second tap while it slides does nothing.
  Press(host, "ResumeTransform");
  // The battle stays paused while the button slides: still held after 0.9 s, running again after
  // 1.1 s.
  host.Advance(0.9);
  EXPECT_TRUE(GameCommonVariable::isBattlePause);
  host.Advance(0.2);
  EXPECT_FALSE(GameCommonVariable::isBattlePause);
  EXPECT_TRUE(Reachable(host, "PauseTransform"));
  EXPECT_FALSE(Reachable(host, "ResumeTransform"));
  EXPECT_TRUE(Reachable(host, "transform_shop_button"));
}

TEST(HudMenuTest, CocaAndRedPackBalancesAndTheCashOutButton) {
  GameSession session(
      [](platform::SettingsStore& store) {
        // The float nearest to 12.345 lies slightly above it, so two decimals give 12.35.
        store.SetFloat("RedPackAmount", 12.345f);
        store.SetInt("PlayerLevel", 1);
      },
      GameSession::Player::Returning);
  GameHost& host = session.host();
  platform::Json hud = host.Dump()["hud"];
  EXPECT_EQ(hud["_TextRedPack"], "12.35");
  EXPECT_EQ(hud["_TextCoca"], "0");
  EXPECT_FALSE(Reachable(host, "_RedPackCashingBtn")) << "no red pack claimed yet";
  EXPECT_FALSE(Reachable(host, "gameobject_icon_lucky_wheel")) << "player level 1";

  platform::SettingsStore::Current().SetFloat("RedPackAmount", 0.1f);
  PlayerData::Coca = 1500;
  // The balances were changed behind the HUD's back, so the events are posted to make it read them
  // again.
  ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::RefreshUIRedPack);
  ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::RefreshUICoca);
  hud = host.Dump()["hud"];
  EXPECT_EQ(hud["_TextRedPack"], "0.10");
  // Only the change from 0 is checked; how 1500 is written is left open.
  EXPECT_NE(hud["_TextCoca"], "0");
  EXPECT_EQ(hud["texts"]["_TextRedPack"], "0.10");

  // The claimed flag is set first, because without a claimed pack the button was not pressable
  // above.
  platform::SettingsStore::Current().SetInt("CliamRedPack", 1);
  Hud().SwitchRedPackCashingBtn(true);
  EXPECT_TRUE(Reachable(host, "_RedPackCashingBtn"));
  Hud().SwitchRedPackCashingBtn(false);
  EXPECT_FALSE(Reachable(host, "_RedPackCashingBtn"));
}

TEST(HudMenuTest, TheRestartPanelOverABattlePauseResumesBoth) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  Press(host, "PauseTransform");
  // The restart question replaces the pause text while the battle pause is still set, so both
  // flags are on when the single resume press comes.
  Hud().InteractEnemyPause();
  EXPECT_EQ(host.Dump()["battle"]["flow"]["restart_panel"], "准备好重新闯关了吗?");
  Press(host, "ResumeTransform");
  // Long enough for the resume button's slide, at whose end the pause is lifted.
  host.Advance(1.1);
  EXPECT_FALSE(GameCommonVariable::isEnemyPause);
  EXPECT_FALSE(GameCommonVariable::isBattlePause) << "the battle would stay frozen";
  EXPECT_TRUE(Reachable(host, "PauseTransform"));
}

TEST(HudMenuTest, TheSecondLastHeartLostSlidesTheBuffOfferIn) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  // The argument is a change, not a total: each call takes one heart, and the second one brings
  // the offer.
  Hud().SetHeart(-1);
  EXPECT_FALSE(Hud().buffBtnStatus);
  Hud().SetHeart(-1);
  EXPECT_TRUE(Hud().buffBtnStatus);
  // The flag turns at once, but the panel needs its slide before the dump shows it.
  host.Advance(0.7);
  EXPECT_TRUE(host.Dump()["hud"]["BuffTransform"]);
}

}  // namespace

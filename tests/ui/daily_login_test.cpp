// The login calendar played through the host: the day advance across starts and days, the
// panel's claims (close, single, double through a video) and the seventh day's two rewards.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/PlayerData.h"
#include "game/GameHost.h"
#include "platform/clock.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "support/game_session.h"
#include "ui/DailyLoginManager.h"

namespace {

using testing_support::GameSession;

// Plays the login calendar in a whole game: a session starts from seeded settings, named buttons
// are pressed, game time is advanced, and the outcome is read from the host's dump. Days are
// indexed from 0, so the seventh day is index 6. The day advances when a session starts, which is
// why the tests restart the session to see a new date. Diamonds live in a static of PlayerData, so
// rewards are checked against a value taken before the press.
platform::Json Calendar(GameHost& host) { return host.Dump()["daily_login"]; }
std::string DayState(GameHost& host, int day) {
  return Calendar(host)["days"][day].get<std::string>();
}
// An open dialog gives its name and none gives an empty string, so a check that the name differs
// also passes when nothing is open.
std::string Dialog(GameHost& host) {
  const platform::Json dialog = host.Dump()["dialog"];
  return dialog.is_string() ? dialog.get<std::string>() : std::string{};
}

// Steps one frame after the press so that its effects show in the next dump. A failed ASSERT only
// leaves this helper; the calling test goes on.
void Press(GameHost& host, const std::string& name) {
  std::string error;
  ASSERT_TRUE(host.Press(name, error)) << name << ": " << error;
  host.Step();
}

// Diamonds are counted when their flight to the counter lands.
void LetRewardsLand(GameHost& host) { host.Advance(2.0); }

void NextDay(GameSession& session) {
  // The clock moves before the restart, because the new start is what compares the date with the
  // saved login.
  session.host().SetUtc(platform::Clock::UtcNow() + std::chrono::hours(24));
  session.Restart();
}

// A player past the first game who has not logged in yet.
void Returning(platform::SettingsStore& store) { store.SetInt("TutorialId-1", 1); }

// A player who has claimed days 0..5 and last logged in long ago.
void SixDaysClaimed(platform::SettingsStore& store) {
  Returning(store);
  for (int day = 0; day < 6; ++day) store.SetInt(DailyLoginManager::DayKey(day), 1);
  // The last unlocked index is 5 and the stamp below is long past, so the next start unlocks index
  // 6.
  store.SetInt("ClaimDay", 5);
  store.SetString("LoginTime", "01/01/2021 10:00:00");
}

TEST(DailyLogin, ANewPlayersFirstStartUnlocksDayOneWithoutCoveringTheBoard) {
  GameSession session;
  GameHost& host = session.host();
  host.Advance(1.0);
  EXPECT_EQ(DayState(host, 0), "Unlock");
  EXPECT_EQ(Calendar(host)["claimDay"], 0);
  EXPECT_NE(Dialog(host), "DailyLoginManager") << "the first game is played first";

  // The clock is not moved here, so this start falls on the date saved by the first one.
  session.Restart();
  EXPECT_EQ(Calendar(host)["claimDay"], 0) << "a second start on the same day";
  EXPECT_EQ(DayState(host, 1), "Lock");
}

TEST(DailyLogin, EachNewDayUnlocksOneDayAndClosingClaimsItSingle) {
  GameSession session(Returning);
  GameHost& host = session.host();
  host.Advance(0.5);
  ASSERT_EQ(Dialog(host), "DailyLoginManager");
  // Taken before the press, as the claim itself may begin paying at once.
  const int diamonds = PlayerData::Diamonds;
  Press(host, "DailyLoginManager.button_close");
  LetRewardsLand(host);
  // Closing the panel counts as a single claim: ten diamonds, not the twenty of the double button.
  EXPECT_EQ(PlayerData::Diamonds, diamonds + 10) << "day 1 pays its ten diamonds once";
  EXPECT_EQ(DayState(host, 0), "Claim");
  EXPECT_NE(Dialog(host), "DailyLoginManager");

  session.Restart();
  host.Advance(0.5);
  EXPECT_EQ(Calendar(host)["claimDay"], 0);
  EXPECT_NE(Dialog(host), "DailyLoginManager") << "nothing waits on the same day";

  NextDay(session);
  host.Advance(0.5);
  EXPECT_EQ(Calendar(host)["claimDay"], 1);
  EXPECT_EQ(DayState(host, 1), "Unlock");
  ASSERT_EQ(Dialog(host), "DailyLoginManager");
  Press(host, "DailyLoginManager.button_claim");
  EXPECT_EQ(DayState(host, 1), "Claim");
  host.Advance(1.5);
  EXPECT_NE(Dialog(host), "DailyLoginManager") << "the panel closes a second after a claim";
}

TEST(DailyLogin, AFailedVideoLeavesTheDayWaitingAndThePanelOpen) {
  // No ads option is set here, and the video then brings no reward; the next test sets "grant" to
  // get one.
  GameSession session(Returning);
  GameHost& host = session.host();
  host.Advance(0.5);
  const int diamonds = PlayerData::Diamonds;
  Press(host, "DailyLoginManager.DoubleBtn");
  host.Advance(0.5);
  EXPECT_EQ(PlayerData::Diamonds, diamonds);
  EXPECT_EQ(DayState(host, 0), "Unlock");
  EXPECT_EQ(Dialog(host), "DailyLoginManager");
  // This flag has to be down again, or the late answer sent below would be taken for the video
  // just asked for.
  EXPECT_FALSE(Calendar(host)["waitingForVideo"].get<bool>());

  // A late positive answer with no video asked for pays nothing.
  host.Native("ShowRwardVideoCallback", "True");
  LetRewardsLand(host);
  EXPECT_EQ(PlayerData::Diamonds, diamonds);
}

TEST(DailyLogin, AWatchedVideoPaysDoubleOnce) {
  GameSession session(Returning, GameSession::Player::New,
                      [](GameHostOptions& options) { options.ads = "grant"; });
  GameHost& host = session.host();
  host.Advance(0.5);
  ASSERT_EQ(Dialog(host), "DailyLoginManager");
  const int diamonds = PlayerData::Diamonds;
  Press(host, "DailyLoginManager.DoubleBtn");
  // Steps until the claim shows rather than assuming a video length; the limit of 2000 frames
  // turns a video that never answers into a failure below instead of an endless loop.
  for (int frame = 0; frame < 2000 && DayState(host, 0) != "Claim"; ++frame) host.Step();
  EXPECT_EQ(DayState(host, 0), "Claim");
  LetRewardsLand(host);
  // Twice the ten diamonds of day index 0.
  EXPECT_EQ(PlayerData::Diamonds, diamonds + 20);
  host.Native("ShowRwardVideoCallback", "True");
  LetRewardsLand(host);
  EXPECT_EQ(PlayerData::Diamonds, diamonds + 20) << "a second answer pays nothing";
}

TEST(DailyLogin, TheSeventhDayPaysTwoRewardsAndTheCalendarDoesNotWrap) {
  GameSession session(SixDaysClaimed);
  GameHost& host = session.host();
  host.Advance(0.5);
  // Index 5 was the last claimed, so this start has moved on to index 6.
  ASSERT_EQ(DayState(host, 6), "Unlock");
  const int diamonds = PlayerData::Diamonds;
  const int damage =
      PlayerData::GetEquipmentUpgrade(static_cast<int>(EquipmentEnums::AbilityId::IncreaseDamage));
  // Pressing the unlocked day's own item claims it, without the claim button.
  Press(host, "DailyLoginManager.DayItems6");
  LetRewardsLand(host);
  EXPECT_EQ(PlayerData::Diamonds, diamonds + 50);
  EXPECT_EQ(
      PlayerData::GetEquipmentUpgrade(static_cast<int>(EquipmentEnums::AbilityId::IncreaseDamage)),
      damage + 1);
  EXPECT_EQ(DayState(host, 6), "Claim");

  NextDay(session);
  host.Advance(0.5);
  EXPECT_EQ(Calendar(host)["claimDay"], 7) << "the eighth day unlocks a key the panel never shows";
  EXPECT_NE(Dialog(host), "DailyLoginManager");
}

TEST(DailyLogin, TappingALockedDayPaysNothing) {
  GameSession session(Returning);
  GameHost& host = session.host();
  host.Advance(0.5);
  const int diamonds = PlayerData::Diamonds;
  // Only index 0 is unlocked on this first start, so index 3 is still locked.
  Press(host, "DailyLoginManager.DayItems3");
  EXPECT_EQ(PlayerData::Diamonds, diamonds);
  EXPECT_EQ(DayState(host, 3), "Lock");
  EXPECT_EQ(Dialog(host), "DailyLoginManager");
}

TEST(DailyLogin, ThePanelWaitsForAnOpenWindowToClose) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  Press(host, "MenuBtn");
  host.Advance(1.0);
  Press(host, "button_settings");
  host.Advance(1.0);
  ASSERT_EQ(Dialog(host), "SettingManager");
  // Asked for while the settings window is open, the panel must be held back, and it must come up
  // by itself once that window closes, with no second call.
  DailyLoginManager::Instance->OpenDailyPanel();
  host.Advance(1.0);
  EXPECT_EQ(Dialog(host), "SettingManager");
  Press(host, "UISettingManager.CloseHud");
  host.Advance(1.0);
  EXPECT_EQ(Dialog(host), "DailyLoginManager");
}

}  // namespace

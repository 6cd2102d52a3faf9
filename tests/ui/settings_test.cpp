// The settings window and the language picker on a whole game: the sound button's double
// flip, the battery saver's frame rate, switches that survive a relaunch, the buttons a
// finger cannot press, and the text catalogue's language rules.
#include <gtest/gtest.h>

#include <string>

#include "board/GameManager.h"
#include "core/ArgumentOutOfRangeException.h"
#include "core/Contains.h"
#include "core/PlayerData.h"
#include "game/GameHost.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/time.h"
#include "support/game_session.h"
#include "support/played_sounds.h"
#include "ui/ApplicationLanguage.h"
#include "ui/LanguageEnums.h"
#include "ui/SettingManager.h"
#include "ui/SoundManager.h"
#include "ui/UILanguageManager.h"

namespace {

using testing_support::GameSession;

// A failed ASSERT only returns from this helper, so the calling test continues after a press that
// did not work.
void Press(GameHost& host, const std::string& name) {
  std::string error;
  ASSERT_TRUE(host.Press(name, error)) << error;
}

// Through the HUD's side menu, as a finger opens it.
void OpenSettings(GameHost& host) {
  // The settings button is in the side menu, so the menu has to be opened first. The waits give
  // the menu and then the window time to open.
  Press(host, "MenuBtn");
  host.Advance(1.0);
  Press(host, "button_settings");
  host.Advance(0.5);
}

// This really presses the button when it can, with all that follows. It is therefore meant for
// buttons expected to refuse, and the reason is dropped.
bool CanPress(GameHost& host, const std::string& name) {
  std::string error;
  return host.Press(name, error);
}

// One press changes two switches: sound goes from off to on and music from on to off. Only sound
// is saved here, so music starts from its default, on.
TEST(SettingsTest, WithSoundOffAndMusicOnTheSoundButtonTurnsSoundOnAndMusicOff) {
  GameSession session([](platform::SettingsStore& store) { store.SetInt("IsSoundOn", 0); },
                      GameSession::Player::Returning);
  GameHost& host = session.host();
  OpenSettings(host);
  ASSERT_TRUE(SettingManager::Instance->isOpen());
  Press(host, "UISettingManager.SetSound");
  host.Advance(0.5);
  EXPECT_TRUE(Contains::IsSoundOn());
  EXPECT_FALSE(Contains::IsMusicOn());
  // The audio sources must follow the switches at once, with mute being the opposite of on.
  EXPECT_FALSE(SoundManager::Instance->_SoundAudioSource->mute());
  EXPECT_TRUE(SoundManager::Instance->_MusicAudioSource->mute());
  // The settings button's tap was silent (sound off); the switch's tap is heard.
  EXPECT_EQ(played_sounds::Count(AudioEnums::SoundId::TapOnButton), 0);
  Press(host, "UISettingManager.SetMusic");
  EXPECT_EQ(played_sounds::Count(AudioEnums::SoundId::TapOnButton), 1);
  // The music button turns the music back on, undoing the side effect of the sound button.
  EXPECT_TRUE(Contains::IsMusicOn());
}

TEST(SettingsTest, SwitchesAndTheBatterySaverSurviveARelaunch) {
  // Nothing is saved beforehand, so all the switches start from their defaults.
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  EXPECT_EQ(platform::Time::targetFrameRate(), SettingManager::kNormalFrameRate);
  OpenSettings(host);
  // Each press turns one switch from its default: battery saver from off to on, the other three
  // from on to off. Sound is left alone on purpose, and the check after the relaunch shows that
  // the music button does not change it.
  Press(host, "UISettingManager.InteractSaveBattery");
  Press(host, "UISettingManager.SetVibration");
  Press(host, "UISettingManager.InteractNotification");
  Press(host, "UISettingManager.SetMusic");
  EXPECT_EQ(platform::Time::targetFrameRate(), SettingManager::kBatteryFrameRate);

  session.Restart();
  EXPECT_TRUE(Contains::IsBatteryOn());
  EXPECT_FALSE(Contains::IsVibrationOn());
  EXPECT_FALSE(Contains::IsNotificationOn());
  EXPECT_FALSE(Contains::IsMusicOn());
  EXPECT_TRUE(Contains::IsSoundOn());
  // Checked before the settings window is opened, so the saved battery switch must set the frame
  // rate during the launch itself.
  EXPECT_EQ(platform::Time::targetFrameRate(), SettingManager::kBatteryFrameRate);
  EXPECT_TRUE(SoundManager::Instance->_MusicAudioSource->mute());

  // The window draws the saved switches: the battery knob at the right end, music at the left.
  OpenSettings(host);
  // Taken after the relaunch, since the view belongs to the game that is running now.
  const UISettingManager& view = *SettingManager::Instance->_UISettingManager;
  // The sign of the knob's position shows the state: right of the middle is on, left is off. The
  // track's picture must agree with it.
  EXPECT_GT(view.battery_switch.knob->localPosition().x, 0.0f);
  EXPECT_EQ(view.battery_switch.track->sprite, UISettingManager::kSpriteOn);
  EXPECT_LT(view.music_switch.knob->localPosition().x, 0.0f);
  EXPECT_EQ(view.music_switch.track->sprite, UISettingManager::kSpriteOff);
  EXPECT_EQ(view.text_version->text, "v0.1.0");
}

TEST(SettingsTest, TheDisabledAndTheSelectedButtonsCannotBePressedAndTouchesComeBack) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  OpenSettings(host);
  // This button stays disabled even though its window is open and on top.
  EXPECT_FALSE(CanPress(host, "UISettingManager.RestorePurchase"));
  EXPECT_FALSE(CanPress(host, "buyCarButton")) << "the window covers the HUD";
  Press(host, "UISettingManager.OpenLanguage");
  host.Advance(0.5);
  // Opening the language picker closes the settings window, so only one of the two is open at a
  // time.
  EXPECT_FALSE(SettingManager::Instance->isOpen());
  ASSERT_TRUE(UILanguageManager::Instance->isOpen());
  EXPECT_FALSE(CanPress(host, UILanguageManager::ButtonName("en"))) << "the current language";
  Press(host, "UILanguageManager.Close");
  host.Advance(0.5);
  // Closing the picker does not bring the settings back. No window is left, and the board must
  // take touches again, which the next check confirms.
  EXPECT_TRUE(host.Dump()["dialog"].is_null());
  EXPECT_TRUE(GameManager::Instance->_IsTouchReady);
}

TEST(LanguageTest, LanguageCodesAndChangesKeepTheTextsConsistent) {
  GameSession session({}, GameSession::Player::Returning);
  // A language code that is not supported falls back to English instead of failing.
  EXPECT_EQ(LanguageEnums::GetLanguageId("zh-Hans"), LanguageEnums::LanguageId::English);
  EXPECT_EQ(LanguageEnums::GetLanguageDevice(), "en");
  EXPECT_EQ(LanguageEnums::GetLanguageSupportDefault(), "en");
  // An id without a key throws, unlike an unknown code, which gets the fallback above.
  EXPECT_THROW(LanguageEnums::GetLanguageKey(static_cast<LanguageEnums::LanguageId>(3)),
               ArgumentOutOfRangeException);
  EXPECT_EQ(ApplicationLanguage::GetSupportLanguage(), std::vector<std::string>{"en"});
  EXPECT_EQ(ApplicationLanguage::GetSizeLanguage(), 1);

  EXPECT_EQ(ApplicationLanguage::Text_label_item_name.size(), ApplicationLanguage::kItemNames);
  // Item names are asked for by level, counted from 1, so level 1 is entry 0 of the list. Levels
  // outside the list on either side, such as 0 and 31, get a name built from the number.
  EXPECT_EQ(ApplicationLanguage::GetItemName(1), ApplicationLanguage::Text_label_item_name[0]);
  EXPECT_EQ(ApplicationLanguage::GetItemName(31), "31级战车") << "beyond the list";
  EXPECT_EQ(ApplicationLanguage::GetItemName(0), "0级战车");
  EXPECT_FALSE(ApplicationLanguage::GetRandomTipsGame().empty());

  std::vector<std::string> logged;
  // The sink holds a reference to the local list, so it has to be taken off before the list goes
  // out of scope. Each line is copied into a string, because the view need not outlive the call.
  platform::Log::SetSink(
      [&logged](platform::LogLevel, std::string_view line) { logged.emplace_back(line); });
  // A copy, made before the failed change, to show that the texts stay as they were.
  const std::string settings = ApplicationLanguage::Text_label_settings;
  // A refused language returns false and logs one line. It must not touch the loaded texts or the
  // saved default language, both checked below.
  EXPECT_FALSE(ApplicationLanguage::ChangeLanguage("fr"));
  EXPECT_FALSE(ApplicationLanguage::GetTextValue("Text_no_such_key"));
  platform::Log::SetSink(nullptr);
  // Stops the test here if the count is wrong, because the next two lines index into the list.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("Failed to load language: fr"), std::string::npos);
  EXPECT_NE(logged[1].find("Text_no_such_key"), std::string::npos);
  EXPECT_EQ(ApplicationLanguage::Text_label_settings, settings);
  EXPECT_EQ(PlayerData::DefaultLanguage, "en");

  ApplicationLanguage::ChangeLanguage(LanguageEnums::LanguageId::English);
  // The choice is made by id but saved as a code. The fallback differs from "en", so the check
  // passes only if the key is in the store.
  EXPECT_EQ(platform::SettingsStore::Current().GetString("PlayerLanguage", ""), "en");
}

}  // namespace

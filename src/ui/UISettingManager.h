// The settings panel: switches for sound, music, vibration, battery saver and notifications,
// the language button, the page buttons and the version. Each button plays the tap sound
// first; a switch's knob sits at the right end of its track when on.
#pragma once

#include <string>

#include "platform/node.h"
#include "platform/widgets.h"

class UISettingManager : public platform::Component {
 public:
  static constexpr float kKnobSeconds = 0.1f;
  static constexpr const char* kSpriteOn = "button_green";
  static constexpr const char* kSpriteOff = "button_grey";

  // A switch: its track (whose image shows the state) and the knob on it.
  struct Switch {
    platform::Image* track = nullptr;
    platform::Node* knob = nullptr;
  };

  Switch sound_switch, music_switch, vibration_switch, battery_switch, notification_switch;
  platform::Image* language_icon = nullptr;
  platform::Button* restore_purchase_button = nullptr;
  platform::Text* text_title = nullptr;
  platform::Text* text_language = nullptr;
  platform::Text* text_music = nullptr;
  platform::Text* text_sound = nullptr;
  platform::Text* text_vibration = nullptr;
  platform::Text* text_restore_purchase = nullptr;
  platform::Text* text_follow = nullptr;
  platform::Text* text_battery = nullptr;
  platform::Text* text_notification = nullptr;
  platform::Text* text_version = nullptr;
  platform::Text* text_rate = nullptr;
  // The language button shows the current language's name.
  platform::Text* text_language_name = nullptr;
  // The game's pages; an empty address says the page is not there yet.
  std::string url_twitter;
  std::string url_facebook;

  // Labels, icon and switches as the saved switches are (no animation).
  void Refresh();
  static void DrawSwitch(Switch& view, bool on, bool animated);

  void SetSound();
  void SetMusic();
  void SetVibration();
  void InteractSaveBattery();
  void InteractNotification();
  void InteractRateUs();
  void OpenLanguage();
  void OpenTwitterFanpage();
  void OpenFacebookFanpage();
  void RestorePurchase();
  void CloseHud();

 private:
  void ToggleMusic();
  static void OpenPage(const std::string& url);
};

// The settings panel's switches and buttons.
#include "ui/UISettingManager.h"

#include "core/ApplicationManager.h"
#include "core/Contains.h"
#include "core/GameConfig.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "platform/application.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"
#include "ui/LanguageEnums.h"
#include "ui/MessageManager.h"
#include "ui/SettingManager.h"
#include "ui/UILanguageManager.h"
#include "ui/Version.h"

namespace {

void Tap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton, -1);
}

void SetLabel(platform::Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

// The sprite changes at once and only the knob's travel is animated. A switch without its track or
// knob is skipped, while the setting itself is still stored by the caller.
void UISettingManager::DrawSwitch(Switch& view, bool on, bool animated) {
  if (!view.track || !view.knob) return;
  view.track->sprite = on ? kSpriteOn : kSpriteOff;
  // The knob's centre stops half its width short of the track's end. With a track of 100 and a
  // knob of 40, end is 50 - 20 = 30, so the knob rests at 30 when on and -30 when off.
  const float end = view.track->node().size().x * 0.5f - view.knob->size().x * 0.5f;
  platform::Vec3 at = view.knob->localPosition();
  at.x = on ? end : -end;
  // Stops a slide still running from an earlier press, which would otherwise go on moving the knob
  // towards the old side.
  platform::Tweens::Kill(view.knob);
  if (animated) {
    platform::Tweens::MoveLocal(*view.knob, at, kKnobSeconds).SetUpdate(true);
  } else {
    view.knob->SetLocalPosition(at);
  }
}

// Redraws the panel from the stored settings and the current language's texts. It changes no
// setting, so it can be repeated, and widgets that are not assigned are left out.
void UISettingManager::Refresh() {
  if (restore_purchase_button) restore_purchase_button->interactable = false;
  // Drawn without animation, since these show the present state and not a press.
  DrawSwitch(music_switch, Contains::IsMusicOn(), false);
  DrawSwitch(battery_switch, Contains::IsBatteryOn(), false);
  DrawSwitch(notification_switch, Contains::IsNotificationOn(), false);
  DrawSwitch(vibration_switch, Contains::IsVibrationOn(), false);
  DrawSwitch(sound_switch, Contains::IsSoundOn(), false);
  if (language_icon) {
    language_icon->sprite =
        LanguageIcon::GetIcon(LanguageEnums::GetLanguageId(PlayerData::DefaultLanguage));
  }
  SetLabel(text_title, ApplicationLanguage::Text_label_settings);
  SetLabel(text_language, ApplicationLanguage::Text_label_language);
  SetLabel(text_music, ApplicationLanguage::Text_label_music);
  SetLabel(text_sound, ApplicationLanguage::Text_label_sound);
  SetLabel(text_vibration, ApplicationLanguage::Text_label_vibration);
  SetLabel(text_restore_purchase, ApplicationLanguage::Text_label_restore_purchase);
  SetLabel(text_follow, ApplicationLanguage::Text_description_follow_and_talk_us);
  SetLabel(text_battery, ApplicationLanguage::Text_label_battery_saver);
  SetLabel(text_notification, ApplicationLanguage::Text_label_notification);
  SetLabel(text_rate, ApplicationLanguage::Text_label_rate_now);
  SetLabel(text_language_name, ApplicationLanguage::GetLanguageName(PlayerData::DefaultLanguage));
  // The label is a pattern from the configuration, with the version as its only argument.
  SetLabel(text_version, TextFormat::Format(GameConfig::VersionLabel, {Version::version}));
}

// The sound button flips both switches: sound, then music.
void UISettingManager::SetSound() {
  // The tap is requested before the flag changes, so it still falls under the old sound setting.
  Tap(this);
  // Each switch is negated from its own value: with sound on and music off, one press gives sound
  // off and music on.
  const bool on = !Contains::IsSoundOn();
  // With an argument the Contains functions store the setting; without one they read it.
  Contains::IsSoundOn(on);
  SoundManagerExtension::SetStateSound(on);
  DrawSwitch(sound_switch, on, true);
  // Not SetMusic, which would play the tap a second time.
  ToggleMusic();
}

void UISettingManager::SetMusic() {
  Tap(this);
  ToggleMusic();
}

// The part shared by the sound and music buttons, without the tap: it stores the flag, starts the
// knob's slide and passes the state to the sound service.
void UISettingManager::ToggleMusic() {
  const bool on = !Contains::IsMusicOn();
  Contains::IsMusicOn(on);
  DrawSwitch(music_switch, on, true);
  SoundManagerExtension::SetStateMusic(on);
}

// Only the flag and the switch change; unlike sound and music, no service is told here.
void UISettingManager::SetVibration() {
  Tap(this);
  const bool on = !Contains::IsVibrationOn();
  Contains::IsVibrationOn(on);
  DrawSwitch(vibration_switch, on, true);
}

void UISettingManager::InteractSaveBattery() {
  Tap(this);
  const bool on = !Contains::IsBatteryOn();
  Contains::IsBatteryOn(on);
  // Applied straight away, so the new frame rate does not wait for a restart.
  platform::Time::SetTargetFrameRate(on ? SettingManager::kBatteryFrameRate
                                        : SettingManager::kNormalFrameRate);
  DrawSwitch(battery_switch, on, true);
}

void UISettingManager::InteractNotification() {
  Tap(this);
  const bool on = !Contains::IsNotificationOn();
  Contains::IsNotificationOn(on);
  DrawSwitch(notification_switch, on, true);
}

void UISettingManager::InteractRateUs() {
  Tap(this);
  ApplicationManager::OpenUrlStore();
}

// Opens the picker without closing this panel itself; with no picker present only the tap is
// heard.
void UISettingManager::OpenLanguage() {
  Tap(this);
  if (UILanguageManager::Instance) UILanguageManager::Instance->EnableHud();
}

// Shared by the page buttons, which play the tap themselves. When the URL cannot be opened, the
// player sees the "more to come" message instead of no reaction.
void UISettingManager::OpenPage(const std::string& url) {
  if (!platform::Application::OpenURL(url)) {
    MessageManagerExtension::ShowMessage(nullptr,
                                         ApplicationLanguage::Text_description_more_come_soon);
  }
}

void UISettingManager::OpenTwitterFanpage() {
  Tap(this);
  OpenPage(url_twitter);
}

void UISettingManager::OpenFacebookFanpage() {
  Tap(this);
  OpenPage(url_facebook);
}

void UISettingManager::RestorePurchase() { Tap(this); }

// Closing goes through SettingManager, as opening does, so this view never hides itself.
void UISettingManager::CloseHud() {
  Tap(this);
  if (SettingManager::Instance) SettingManager::Instance->CloseHud();
}

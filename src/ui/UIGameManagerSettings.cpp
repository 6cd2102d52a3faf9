// The HUD's settings button.
#include "ui/AudioEnums.h"
#include "ui/SettingManager.h"
#include "ui/UIGameManager.h"

// The tap sounds even without a SettingManager; only opening the panel depends on one.
void UIGameManager::OpenSettings() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, -1);
  if (SettingManager::Instance) SettingManager::Instance->EnableHud();
}

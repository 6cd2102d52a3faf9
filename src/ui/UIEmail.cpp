// The mail panel.
#include "ui/UIEmail.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "core/PlayerData.h"
#include "ui/AudioEnums.h"
#include "ui/MailManager.h"
#include "ui/MissionManager.h"
#include "ui/RedDotManager.h"
#include "ui/UIGameManager.h"

namespace {
void PlayTap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton, -1.0f);
}
}  // namespace

void UIEmail::OnSingletonAwake() { RedDot::RedDotManager::Instance().Initilize(); }

// Without a mission manager, or below the mission unlock level, the mission notice counts as
// absent. The wheel notice needs both an unlocked wheel and at least one turn left, and
// `EmptyText` appears just when neither holds.
void UIEmail::RefreshNotices() {
  const MissionManager* missions = MissionManager::Instance;
  const bool mission = PlayerData::Level >= GameConfig::UnlockMissionLevel && missions &&
                       missions->IsHaveMissionCompleted();
  const bool spin = UIGameManager::IsWheelUnlocked() && PlayerData::_LastNumberTurnSpin > 0;
  if (Button_EmailMission) Button_EmailMission->node().SetActive(mission);
  if (Button_EmailSpin) Button_EmailSpin->node().SetActive(spin);
  if (EmptyText) EmptyText->SetActive(!mission && !spin);
}

void UIEmail::EnableHud() {
  // `IsEnable` pairs the calls: a second open or close returns here, so `SetDialog` and
  // `UnSetDialog` run once per opening.
  if (IsEnable) return;
  IsEnable = true;
  // Notices are settled before the panel is handed over as a dialog, so it doesn't open with stale
  // ones.
  RefreshNotices();
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, _TransformHub, Transform_Panel);
  }
}

void UIEmail::DisableHud() {
  if (!IsEnable) return;
  IsEnable = false;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, _TransformHub, Transform_Panel);
  }
}

void UIEmail::OnClickMission() {
  RedDot::MailManager::Instance().SetMissionRedDot(false);
  RedDot::RedDotManager::Instance().NotifyAll(RedDot::RedDotType::Mission);
  // The panel closes first, so its `UnSetDialog` comes before whatever dialog the missions open.
  DisableHud();
  // Opening the missions plays the tap.
  if (UIGameManager* hud = UIGameManager::Instance) hud->OpenMission();
}

void UIEmail::OnClickSpin() {
  // The flag is cleared before `NotifyAll`, so listeners are told after the change.
  RedDot::MailManager::Instance().SetSpinRedDot(false);
  RedDot::RedDotManager::Instance().NotifyAll(RedDot::RedDotType::Spin);
  DisableHud();
  if (UIGameManager* hud = UIGameManager::Instance) hud->OpenWheelLucky();
}

void UIEmail::OnClickClose() {
  PlayTap(this);
  DisableHud();
}

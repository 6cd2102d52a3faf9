// The mission panel.
#include "ui/UIMissionManager.h"

#include <algorithm>
#include <any>

#include "board/GameManager.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "ui/AudioEnums.h"
#include "ui/MailManager.h"
#include "ui/MissionManager.h"
#include "ui/RedDotManager.h"
#include "ui/UIGameManager.h"

namespace {
using Action = ActionEnums::ActionID;
}  // namespace

void UIMissionManager::OnSingletonAwake() {
  // All three handlers are in place before the post at the end, so this panel is among the
  // receivers of its own notification.
  ActionManagerExtension::RegisterActionEvent(
      this, Action::RefreshLayoutMission, EventCallback::Bind<&UIMissionManager::OnLayout>(this));
  ActionManagerExtension::RegisterActionEvent(
      this, Action::UpdateMissionValue,
      EventCallback::Bind<&UIMissionManager::OnUpdateMissionValue>(this));
  ActionManagerExtension::RegisterActionEvent(
      this, Action::HandleUpdateMissionNotify,
      EventCallback::Bind<&UIMissionManager::UpdateRedDot>(this));
  OnLayout();
  ActionManagerExtension::PostActionEvent(this, Action::HandleUpdateMissionNotify);
}

// Each removal repeats the binding used in OnSingletonAwake; an event added there needs its
// counterpart here.
void UIMissionManager::OnSingletonDestroy() {
  ActionManagerExtension::RemoveActionEvent(this, Action::RefreshLayoutMission,
                                            EventCallback::Bind<&UIMissionManager::OnLayout>(this));
  ActionManagerExtension::RemoveActionEvent(
      this, Action::UpdateMissionValue,
      EventCallback::Bind<&UIMissionManager::OnUpdateMissionValue>(this));
  ActionManagerExtension::RemoveActionEvent(
      this, Action::HandleUpdateMissionNotify,
      EventCallback::Bind<&UIMissionManager::UpdateRedDot>(this));
  // An id of 0 means no listener. A panel destroyed while open still has one, and its lambda
  // captures this, so it must not stay registered.
  if (MissionManager::Instance && timeListener_ != 0) {
    MissionManager::Instance->OnUpdateTime.RemoveListener(timeListener_);
  }
}

// The order matters: InitDailyMission sets the row count that CheckOutOfQuest reads, and the badge
// is worked out from the rows just filled.
void UIMissionManager::OnLayout() {
  InitDailyMission();
  CheckOutOfQuest();
  // A claim rebuilds the rows without completing one: the badge must go out then too.
  UpdateRedDot();
}

void UIMissionManager::UpdateRedDot() {
  const bool waiting = std::any_of(rows.begin(), rows.end(), [](const MissionItems* row) {
    // A hidden row can keep isComplete from an earlier layout, so only active rows count.
    return row->node().activeSelf() && row->isComplete;
  });
  // The flag is stored before the notification, so that whoever reacts to it finds the new state.
  RedDot::MailManager::Instance().SetMissionRedDot(waiting);
  RedDot::RedDotManager::Instance().NotifyAll(RedDot::RedDotType::Mission);
}

int UIMissionManager::InitDailyMission() {
  // Reset first, so that the count is 0 when there is no MissionManager.
  shownRows_ = 0;
  for (MissionItems* row : rows) row->node().SetActive(false);
  MissionManager* missions = MissionManager::Instance;
  if (missions == nullptr) return 0;
  // Row i belongs to quest i, and the shorter list sets the limit: with 3 rows and 5 quests, the
  // last 2 are not shown.
  for (std::size_t i = 0; i < rows.size() && i < missions->DailyQuest.size(); ++i) {
    const MissionEnums::MissionId id = missions->DailyQuest[i]._MissionId;
    const MissionManager::Mission* mission = missions->GetMissionData(id);
    // A skipped quest leaves its row hidden and the others do not move up. If the second of three
    // has a negative level, rows 0 and 2 show and the result is 2.
    if (mission == nullptr || mission->MissionProperty.Level < 0) continue;
    const std::string* icon = missions->MissionIcon.GetIcon(id);
    rows[i]->node().SetActive(true);
    rows[i]->Init(id, mission->MissionProperty, mission->Quantity, icon ? *icon : std::string());
    ++shownRows_;
  }
  return shownRows_;
}

void UIMissionManager::CheckOutOfQuest() {
  // Relies on the count from the last InitDailyMission, so call that first. The text and the
  // countdown are shown together, and the countdown is recomputed only when no row is left.
  const bool outOfQuest = shownRows_ == 0;
  if (text_out_of_quest) text_out_of_quest->SetActive(outOfQuest);
  if (text_time) text_time->node().SetActive(outOfQuest);
  if (outOfQuest && MissionManager::Instance) MissionManager::Instance->RecomputeDailyCountdown();
}

void UIMissionManager::OnUpdateMissionValue(const std::any& id) {
  // The pointer form of any_cast gives null instead of throwing when the payload is not exactly an
  // int. A MissionId posted as the enum would be ignored, so senders must convert it.
  const int* value = std::any_cast<int>(&id);
  if (value == nullptr || MissionManager::Instance == nullptr) return;
  const auto missionId = static_cast<MissionEnums::MissionId>(*value);
  for (MissionItems* row : rows) {
    // Hidden rows may still carry an old mission id and are passed over. The badge is not updated
    // here; it has its own event.
    if (row->missionId == missionId && row->node().activeSelf()) {
      row->SetProgress(MissionManager::Instance->GetQuantity(missionId));
    }
  }
}

void UIMissionManager::EnableHud() {
  // Opening twice would add a second time listener and lose the id of the first.
  if (!ApplicationManager::Instance || isEnable) return;
  ApplicationManager::Instance->SetDialog(this, _TransformHud, Transform_Panel);
  isEnable = true;
  if (GameManager::Instance) GameManager::Instance->DisableTouch();
  // Descriptions in the current language.
  OnLayout();
  if (MissionManager* missions = MissionManager::Instance) {
    timeListener_ = missions->OnUpdateTime.AddListener([this](const std::string& time) {
      if (text_time) text_time->text = time;
    });
    // Fills the label at once, without waiting for the next OnUpdateTime. It comes after OnLayout,
    // which may just have recomputed the countdown.
    if (text_time) text_time->text = missions->GetTimeDailyQuest();
  }
}

void UIMissionManager::DisableHud() {
  if (!isEnable) return;
  isEnable = false;
  if (ApplicationManager::Instance) {
    ApplicationManager::Instance->UnSetDialog(this, _TransformHud, Transform_Panel);
  }
  if (MissionManager::Instance && timeListener_ != 0) {
    // exchange hands the id to RemoveListener and leaves 0 behind, so OnSingletonDestroy does not
    // remove it again.
    MissionManager::Instance->OnUpdateTime.RemoveListener(std::exchange(timeListener_, 0));
  }
  if (UIGameManager::Instance) UIGameManager::Instance->UpdateMissionBtn(false, {});
}

void UIMissionManager::Close() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, -1);
  if (!isEnable) return;
  // Only Close gives touch back to the board; DisableHud by itself does not.
  if (GameManager::Instance) GameManager::Instance->EnableTouch();
  DisableHud();
}

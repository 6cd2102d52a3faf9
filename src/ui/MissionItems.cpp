// A mission row: progress, completion and the claim.
#include "ui/MissionItems.h"

#include <algorithm>

#include "core/ActionManagerExtension.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"
#include "ui/MessageManager.h"
#include "ui/MissionManager.h"
#include "ui/UIGameManager.h"

namespace {
// Fills one mission row and drives its claim button. Init sets the fixed parts and hands the count
// to SetProgress, which draws the bar and calls RefreshStatus. That step announces completion once
// and repaints the button and masks. A tap relies on the isComplete flag left there, while
// MissionManager makes its own check before it pays.
constexpr float kNotCompleteSeconds = 1.0f;
}  // namespace

void MissionItems::Init(MissionEnums::MissionId id, const MissionData::MissionProperty& property,
                        int quantity, const std::string& iconSprite) {
  missionId = id;
  target = property.QuantityTarget;
  if (text_description) text_description->text = MissionManager::GetDescription(id, property);
  if (icon) icon->sprite = iconSprite;
  // Badges without a reward are switched off, so with three badges and two rewards the third root
  // is hidden.
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    const bool used = i < property._MissionReward.size();
    if (rewards[i].root) rewards[i].root->SetActive(used);
    if (used) rewards[i].Set(property._MissionReward[i]);
  }
  // Cleared before SetProgress, so a row filled again announces completion for its new mission
  // too.
  isComplete = false;
  SetProgress(quantity);
}

void MissionItems::SetProgress(int quantity) {
  progress = quantity;
  // The cast comes before the division, so 3 of 4 gives 0.75 instead of 0. A target of zero gives
  // an empty bar without dividing.
  const float fill = target > 0 ? std::clamp(static_cast<float>(progress) / target, 0.0f, 1.0f) : 0;
  if (image_fill) image_fill->SetLocalScale({fill, 1.0f, 1.0f});
  if (text_progress) text_progress->text = std::to_string(progress) + "/" + std::to_string(target);
  RefreshStatus();
}

void MissionItems::RefreshStatus() {
  using Action = ActionEnums::ActionID;
  const bool complete = target > 0 && progress == target;
  // Runs only on the change to complete. The flag is set before the events go out, so a listener
  // that refreshes this row does not announce it twice.
  if (complete && !isComplete) {
    isComplete = true;
    ActionManagerExtension::PostActionEvent(this, Action::RefreshUICompleteMission);
    if (MessageManager* messages = MessageManager::Instance) {
      messages->ShowNotice(ApplicationLanguage::Text_completed_mission, icon ? icon->sprite : "");
    }
    ActionManagerExtension::PostActionEvent(this, Action::HandleUpdateMissionNotify);
  } else if (!complete) {
    isComplete = false;
  }
  for (MissionReward& reward : rewards) reward.SetMasked(!isComplete);
  if (toggle) toggle->sprite = isComplete ? "button_green" : "button_grey";
  if (isComplete && UIGameManager::Instance) {
    UIGameManager::Instance->UpdateMissionBtn(true, icon ? icon->sprite : "");
  }
}

void MissionItems::OnTouchReceiveReward() {
  if (!isComplete) {
    if (MessageManager* messages = MessageManager::Instance) {
      messages->ShowMessage(ApplicationLanguage::Text_description_mission_not_complete,
                            kNotCompleteSeconds);
    }
    return;
  }
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::ClaimReward, -1);
  if (MissionManager* missions = MissionManager::Instance) missions->OnGetReward(missionId);
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICompleteMission);
}

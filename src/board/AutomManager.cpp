// The auto-merge booster, its window and its loops.
#include "board/AutomManager.h"

#include <algorithm>
#include <string>

#include "board/GameManager.h"
#include "board/NodeComponent.h"
#include "core/ApplicationManager.h"
#include "core/CurrencyEnums.h"
#include "core/GameCommonVariable.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "core/Vector.h"
#include "economy/BuffAnimationEffect.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "platform/tween.h"
#include "ui/AudioEnums.h"
#include "ui/MessageManager.h"

namespace {

// The presence of this key marks the free use as taken.
constexpr const char* kFreeKey = "FreeAutom";
constexpr const char* kTutorialKey = "AutomTutorial";
// {0} receives the number of player levels still missing.
constexpr const char* kLockedText = "需要解锁{0}个车位";
constexpr float kLockedMessageSeconds = 2.0f;
constexpr float kTutorialDelay = 1.0f;
constexpr float kDialogRetry = 0.5f;

// Ignores a missing node and calls SetActive just on a change of state.
void SetShown(platform::Node* node, bool shown) {
  if (node && node->activeSelf() != shown) node->SetActive(shown);
}

void PlayTap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton, -1.0f);
}

// Without an ApplicationManager no dialog counts as open, so the tutorial does not wait.
bool DialogOpen() {
  const ApplicationManager* application = ApplicationManager::Instance;
  return application && application->IsDialogEnable;
}

}  // namespace

void AutomManager::Start() {
  UpdateAutomBtnStatus();
  // Zero adds nothing: the seconds saved earlier resume, or the booster shows as finished when
  // none are left.
  StartAutoMerge(0);
}

void AutomManager::OnSingletonDestroy() {
  // StopRoutines covers the countdown, merge and box routines; the tutorial has its own handle.
  StopRoutines();
  platform::Routines::Stop(tutorial_);
}

void AutomManager::UpdateAutomBtnStatus() {
  SetShown(AutomLock, PlayerData::Level < kUnlockLevel);
  if (PlayerData::Level < kUnlockLevel) return;
  platform::SettingsStore& store = platform::SettingsStore::Current();
  if (store.HasKey(kTutorialKey)) return;
  // The key is written before the tutorial starts, so it is not started again even if this run is
  // cut short.
  store.SetInt(kTutorialKey, 1);
  tutorial_ = StartCoroutine(ButtonTutorial());
}

platform::Routine AutomManager::ButtonTutorial() {
  co_await platform::WaitForSeconds{kTutorialDelay};
  while (DialogOpen()) co_await platform::WaitForSeconds{kDialogRetry};
  // The button pulses until the player first opens the window.
  if (AutomBtn && !IsEnable) {
    // Endless loops: EnableHud ends them by killing the button's tweens.
    platform::Tweens::PunchScale(*AutomBtn, Vector::Vector3PunchScale, 1.0f).SetLoops(-1);
  }
}

void AutomManager::OpenHud() {
  if (PlayerData::Level < kUnlockLevel) {
    if (MessageManager* messages = MessageManager::Instance) {
      // At player level 1 the message says 2, the levels missing up to kUnlockLevel.
      messages->ShowMessage(TextFormat::Format(kLockedText, kUnlockLevel - PlayerData::Level),
                            kLockedMessageSeconds);
    }
    return;
  }
  EnableHud();
}

void AutomManager::EnableHud() {
  if (IsEnable) return;
  if (AutomBtn) {
    // The pulse may be cut in mid-punch, so the scale is put back to one after the kill.
    platform::Tweens::Kill(AutomBtn);
    AutomBtn->SetLocalScale(Vector::Vector3One);
  }
  const GameData* data = GameData::Instance;
  // The price is that of the car two levels below the highest unlocked, but at least level 2: 10
  // unlocked gives level 8, 3 gives level 2. Without GameData it is -1, which shows as "-" and
  // which onBuyAutomBtn refuses.
  _Diamond =
      data ? data->ItemDiamondPrices.GetPrice(std::max(2, PlayerData::LastLevelUnlocked - 2)) : -1;
  if (DiamondText) DiamondText->text = _Diamond > 0 ? std::to_string(_Diamond) : "-";
  if (aninationtTransform && aninationtTransform->aninationtTransform) {
    aninationtTransform->aninationtTransform->SetActive(false);
  }
  // Must be set before the free use below: without an animation OnWatchAdsCompleted calls
  // DisableHud at once, which returns early while the flag is down.
  IsEnable = true;
  if (ApplicationManager::Instance) {
    ApplicationManager::Instance->SetDialog(this, transform_hub, Transform_Panel);
  } else {
    SetShown(transform_hub, true);
  }
  platform::SettingsStore& store = platform::SettingsStore::Current();
  // Read before the key is written further down, so the opening that grants the free use still
  // shows the free button and the video button appears from the next one.
  const bool freeTaken = store.HasKey(kFreeKey);
  if (_AdBtn) _AdBtn->node().SetActive(freeTaken);
  if (FreeBtn) FreeBtn->node().SetActive(!freeTaken);
  SetShown(FreePanel, store.GetInt(kFreeKey, 0) == 1);
  UpdateTimeText(PlayerData::TotalTimeAutom);
  if (!freeTaken) {
    // The first use is free: the time and the key reach the save together.
    platform::SettingsStore::Batch batch;
    store.SetInt(kFreeKey, 1);
    OnWatchAdsCompleted();
  }
  videoOffer_.Shown();
}

void AutomManager::DisableHud() {
  if (!IsEnable) return;
  // The flag falls before the dialog is released, so a repeated call ends at the check above.
  IsEnable = false;
  if (ApplicationManager::Instance) {
    ApplicationManager::Instance->UnSetDialog(this, transform_hub, Transform_Panel);
  } else {
    SetShown(transform_hub, false);
  }
}

void AutomManager::onShowadBtn() {
  PlayTap(this);
  if (!IsEnable) return;
  // A video watched to the end pays even when the window was closed meanwhile.
  videoOffer_.Ask([this](bool watched) {
    if (watched) OnWatchAdsCompleted();
  });
}

void AutomManager::onBuyAutomBtn() {
  PlayTap(this);
  if (!IsEnable) return;
  ApplicationManager* application = ApplicationManager::Instance;
  // No price in the table, or a full booster: nothing is paid.
  if (!application || _Diamond <= 0 || PlayerData::TotalTimeAutom >= kMaxSeconds) return;
  // The diamonds and the seconds they bought reach the save together.
  platform::SettingsStore::Batch batch;
  // A refused payment leaves before any seconds are granted.
  if (!application->IsMinusCurrency(_Diamond, 0, CurrencyEnums::CurrencyId::Diamonds,
                                    LedgerEnums::Source::Boost)) {
    application->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Diamonds);
    return;
  }
  OnWatchAdsCompleted();
}

void AutomManager::onclose() {
  PlayTap(this);
  DisableHud();
}

void AutomManager::OnWatchAdsCompleted() {
  // StartAutoMerge puts the new total into PlayerData, so it must run before the save.
  StartAutoMerge(kMaxSeconds);
  PlayerData::SaveTotalTimeAutom();
  if (!aninationtTransform) {
    DisableHud();
    return;
  }
  // The window closes when the animation reports its end; the booster is already running by then.
  aninationtTransform->Player_AninationtEffect(nullptr, [this] { DisableHud(); });
}

void AutomManager::StartAutoMerge(int t) {
  // The old loops go first, or two countdowns would run down the same seconds.
  StopRoutines();
  const int saved = PlayerData::TotalTimeAutom;
  // With 45 s saved, t = 0 resumes 45 and t = 30 also stays at 45; t = 120 gives 165, clamped to
  // 120. With nothing saved, t = 30 gives 30.
  int seconds = (t != kMaxSeconds && saved != 0) ? saved : saved + t;
  seconds = std::clamp(seconds, 0, kMaxSeconds);
  PlayerData::TotalTimeAutom = seconds;
  // Nothing to run: the HUD and the window texts are put into their finished state instead.
  if (seconds <= 0) {
    AutoMergeFinish();
    return;
  }
  running_ = true;
  ShowHudFill(true);
  UpdateTimeText(seconds);
  mergeLoop_ = StartCoroutine(MergeLoop());
  countdown_ = StartCoroutine(Countdown(seconds));
}

// No automatic step without a board, during game over loading, in a pause or while a merge is in
// flight. needsIdle also asks the board's isAutom; opening boxes does without it.
bool AutomManager::BoardCanStep(bool needsIdle) const {
  const GameManager* board = GameManager::Instance;
  if (!board || board->Is_game_over_loading || GameCommonVariable::isPause || isMerge) return false;
  return !needsIdle || board->isAutom();
}

platform::Routine AutomManager::Countdown(int seconds) {
  while (seconds > 0) {
    co_await platform::WaitForSeconds{1.0f};
    // Seconds in which the board is busy or stands still do not count.
    if (!BoardCanStep(true)) continue;
    --seconds;
    UpdateTimeText(seconds);
    // Stored and saved every counted second, so a restart resumes from the last one counted.
    PlayerData::TotalTimeAutom = seconds;
    PlayerData::SaveTotalTimeAutom();
  }
  // The countdown ends here by itself, which is why AutoMergeFinish stops the other two loops and
  // not this one.
  AutoMergeFinish();
}

// One round lasts 1.2 s: the boxes open at 0.6 s, so that their cars are on the board when a pair
// is sought at the end. A round that finds the board busy is skipped and the next begins.
platform::Routine AutomManager::MergeLoop() {
  while (true) {
    platform::Routines::Stop(boxStep_);
    boxStep_ = StartCoroutine(OpenBoxesAfterDelay());
    co_await platform::WaitForSeconds{kMergeSeconds};
    if (!BoardCanStep(true)) continue;
    // BoardCanStep has just returned true, which proves that GameManager::Instance is not null.
    const std::vector<NodeComponent*> pair = GameManager::Instance->GetFreeToUseItemNode();
    // Anything but two nodes means no pair. One level check is enough, as the cars of a pair are
    // equal; level 30 cannot grow.
    if (pair.size() == 2 && pair[0]->GetLevel() < kTopLevel) {
      move_ = StartCoroutine(MergeFort(pair[0], pair[1]));
    }
  }
}

// Started anew by each round of MergeLoop, which stops the previous one first.
platform::Routine AutomManager::OpenBoxesAfterDelay() {
  co_await platform::WaitForSeconds{kBoxSeconds};
  if (BoardCanStep(false)) GameManager::Instance->ForceUnlockAllBoxes();
}

// Moves the second car onto the first, then hands both to the board. Its handle is not among those
// StopRoutines stops, so a move under way finishes even when the seconds run out.
platform::Routine AutomManager::MergeFort(NodeComponent* fort1, NodeComponent* fort2) {
  // While set, BoardCanStep refuses, which holds back the countdown, the boxes and further merges.
  isMerge = true;
  // A tween still running on the car is brought to its end first, so that the two do not pull it
  // to different places.
  platform::Tweens::Complete(&fort2->node());
  platform::Tweens::Move(fort2->node(), fort1->GetPosition(), kMoveSeconds);
  // Timed here rather than by the tween's end, so that nothing that cuts the tween short
  // can leave the board refusing touches.
  co_await platform::WaitForSeconds{kMoveSeconds};
  GameManager* board = GameManager::Instance;
  if (!board) {
    // With no board there is nobody to call OnAutomMergeEnded, so the flag is lowered here.
    isMerge = false;
    co_return;
  }
  // isMerge stays up after this call until OnAutomMergeEnded reports the end of the merge.
  board->AutomMerge(*fort1, *fort2);
}

void AutomManager::StopRoutines() {
  platform::Routines::Stop(countdown_);
  platform::Routines::Stop(mergeLoop_);
  platform::Routines::Stop(boxStep_);
}

void AutomManager::UpdateTimeText(int time) {
  // 30 s left fill a quarter of the bar.
  const float share = static_cast<float>(time) / static_cast<float>(kMaxSeconds);
  if (AutomImage) AutomImage->fillAmount = share;
  if (AutomTimeText) AutomTimeText->text = time > 0 ? Helper::ConvertToTime(time) : "";
  // With no time left the window shows a full bar and the full 120 s, what a purchase would give,
  // while the HUD text goes empty.
  if (TimeProgress) TimeProgress->fillAmount = time > 0 ? share : 1.0f;
  if (TimeText) TimeText->text = Helper::ConvertToTime(time > 0 ? time : kMaxSeconds);
  // The diamond button wakes again as soon as one second has been counted off.
  if (BuyBtn) BuyBtn->interactable = time < kMaxSeconds;
}

// Reached from Countdown at zero and from StartAutoMerge when there is nothing to run; stopping
// loops that have already ended is part of the normal path.
void AutomManager::AutoMergeFinish() {
  running_ = false;
  ShowHudFill(false);
  platform::Routines::Stop(mergeLoop_);
  platform::Routines::Stop(boxStep_);
  UpdateTimeText(0);
}

void AutomManager::ShowHudFill(bool shown) {
  if (AutomImage) SetShown(&AutomImage->node(), shown);
  if (AutomTimeText) SetShown(&AutomTimeText->node(), shown);
}

platform::Json AutomManager::ToJson() const {
  // The seconds come from PlayerData, the value Countdown keeps current, not from a copy held
  // here.
  return {{"seconds", PlayerData::TotalTimeAutom},
          {"running", running_},
          {"merging", isMerge},
          {"window", IsEnable}};
}

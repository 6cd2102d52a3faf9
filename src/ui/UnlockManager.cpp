// The showcase's queue of new car levels, its opening and its one payment.
#include "ui/UnlockManager.h"

#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "board/RewardSeconds.h"
#include "core/ApplicationManager.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/MissionEnums.h"
#include "core/MissionManagerExtension.h"
#include "core/PlayerData.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "ui/ApplicationLanguage.h"
#include "ui/TutorialEnums.h"
#include "ui/UIUnlockManager.h"

namespace {

// With no ApplicationManager this reports no dialog, so ShowPending goes ahead instead of waiting
// for one.
bool DialogOpen() {
  const ApplicationManager* application = ApplicationManager::Instance;
  return application && application->IsDialogEnable;
}

// A level without an icon gives an empty string rather than a null dereference; Open also asks for
// the level below the new one.
std::string IconOf(const GameData& data, int level) {
  const std::string* icon = data.ItemNodeIdleImage.GetIcon(level);
  return icon ? *icon : std::string();
}

}  // namespace

void UnlockManager::Start() {
  platform::SettingsStore& store = platform::SettingsStore::Current();
  // A save from before this record owes nothing: its levels were shown when reached.
  if (!store.HasKey(kPaidLevelKey)) {
    // Writing the mark now makes the next start take the comparison below instead of this branch.
    store.SetInt(kPaidLevelKey, PlayerData::LastLevelUnlocked);
    return;
  }
  // A mark the game could not have written owes nothing either, rather than a showcase and
  // its reward for every level below it.
  const int paid = store.GetInt(kPaidLevelKey, 0);
  if (paid < 1 || paid > PlayerData::LastLevelUnlocked) {
    platform::Log::Error("saved \"" + std::string(kPaidLevelKey) + "\" " + std::to_string(paid) +
                         " is outside 1.." + std::to_string(PlayerData::LastLevelUnlocked) +
                         "; using " + std::to_string(PlayerData::LastLevelUnlocked));
    store.SetInt(kPaidLevelKey, PlayerData::LastLevelUnlocked);
    return;
  }
  // Queued in ascending order, because the saved mark is one number: with 5 paid and 7 reached, 6
  // and then 7 are shown, and a game closed between the two claims leaves the mark at 6, so only 7
  // returns.
  for (int level = paid + 1; level <= PlayerData::LastLevelUnlocked; ++level) {
    UnlockItemLevel(level);
  }
}

void UnlockManager::UnlockItemLevel(int level) {
  pending_.push_back(level);
  // One routine serves the whole queue. While it runs, a new level only has to be appended, since
  // the loop tests pending_ again after each showcase.
  if (!platform::Routines::IsRunning(showing_)) showing_ = StartCoroutine(ShowPending());
}

// Each level waits for its turn: a claim always pays the level its own window showed.
platform::Routine UnlockManager::ShowPending() {
  while (!pending_.empty()) {
    while (DialogOpen()) co_await platform::NextFrame{};
    const int level = pending_.front();
    // Taken out before it opens, so DisableHud can put an unpaid level back at the front without
    // doubling it.
    pending_.pop_front();
    Open(level);
    while (isOpen_) co_await platform::NextFrame{};
  }
}

void UnlockManager::Open(int level) {
  _Level = level;
  // Cleared before the early return below, so the previous level's amount does not linger.
  reward_ = 0.0;
  rewardUnit_ = 0;
  const GameData* data = GameData::Instance;
  if (!data) return;
  const ItemShopDetail::ItemShopProperty* bars = data->ItemShopDetail.GetItem(level);
  EnableHud();
  if (_UiUnlockManager) {
    _UiUnlockManager->Init(
        IconOf(*data, level), bars ? bars->Speed : 0.0f, bars ? bars->Earning : 0.0f,
        bars ? bars->Damage : 0.0f, ApplicationLanguage::GetItemName(level),
        data->ItemDataGroup.GetDataItemWithLevel(level), IconOf(*data, level - 1));
  }
  reward_ = data->ShareData.GetRewardValue(level);
  rewardUnit_ = data->ShareData.GetRewardUnit(level);
  // The cap is applied to the stored reward itself, so the label below and the later claim use the
  // same figure.
  EarningManager::CapToEarnings(RewardSeconds::ShowcaseCap, reward_, rewardUnit_);
  if (_UiUnlockManager && _UiUnlockManager->label_value_share && ApplicationManager::Instance) {
    _UiUnlockManager->label_value_share->text =
        ApplicationManager::Instance->AppendFromUnit(reward_, rewardUnit_);
  }
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::ReachItems, level);
}

void UnlockManager::EnableHud() {
  // Opening twice would reset paid_ and repeat the dialog and touch calls that DisableHud undoes
  // once.
  if (isOpen_) return;
  isOpen_ = true;
  paid_ = false;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, Transform_Hud, Transform_Panel);
  }
  if (_UiUnlockManager) _UiUnlockManager->SetLabels();
  _VideoOffer.Shown();
  if (GameManager* board = GameManager::Instance) board->DisableTouch();
}

void UnlockManager::DisableHud() {
  if (!isOpen_) return;
  isOpen_ = false;
  // Closed unpaid by a window that took the dialog service over: shown again afterwards.
  if (!paid_) pending_.push_front(_Level);
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, Transform_Hud, Transform_Panel);
  }
  if (GameManager* board = GameManager::Instance) board->EnableTouch();
}

void UnlockManager::OnGetReward(int time) {
  // Once per showcase: a late answer or a second tap finds it closed.
  if (!isOpen_) return;
  // DoubleReward passes 3, so a reward of 400 becomes 1200 in the same unit before FixUnit adjusts
  // the pair.
  double amount = reward_ * time;
  int unit = rewardUnit_;
  Helper::FixUnit(amount, unit);
  // Must precede DisableHud, which would otherwise queue the level again and let it be paid a
  // second time.
  paid_ = true;
  DisableHud();
  platform::SettingsStore& store = platform::SettingsStore::Current();
  // Lives to the end of the method, so the paid mark and the coins go into one save.
  platform::SettingsStore::Batch batch;
  // The mark only rises: claiming level 6 moves it from 5 to 6, while a level at or below it
  // leaves it alone.
  if (_Level > store.GetInt(kPaidLevelKey, 0)) store.SetInt(kPaidLevelKey, _Level);
  if (GameManager* board = GameManager::Instance) {
    board->CliamReward(ClaimRewardType::Coin, amount, unit, EquipmentEnums::AbilityId::None,
                       BuffType::Box);
  }
  TutorialManagerExtension::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
}

platform::Json UnlockManager::ToJson() const {
  // "waiting" leaves out the level on show, which has already left the queue.
  platform::Json json = {{"open", isOpen_},
                         {"level", _Level},
                         {"waiting", static_cast<int>(pending_.size())},
                         {"waitingForVideo", _VideoOffer.isWaiting()}};
  if (_UiUnlockManager) {
    json["animating"] = _UiUnlockManager->is_running_unlocked;
    if (_UiUnlockManager->label_value_share) {
      // The label's text is the single reward, without the video's factor.
      json["reward"] = _UiUnlockManager->label_value_share->text;
    }
  }
  return json;
}

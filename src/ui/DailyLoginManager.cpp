// The login calendar: the day advance, the claim of waiting days and the panel around them.
#include "ui/DailyLoginManager.h"

#include <chrono>

#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/tween.h"
#include "ui/SoundManager.h"

namespace {

// Keeps the login calendar in the settings store: each day's key holds locked, waiting or claimed,
// and the panel, the claims and the JSON dump read it back through StatusOf. UpdateDay unlocks the
// next day, so it has to run before CheckLogin for a new day to be offered at that login.
// CheckLogin opens the panel through a routine that waits for other dialogs to close. Single and
// doubled claims meet in ClaimDays, which pays the waiting days, starts the delayed close and
// repaints the items.
platform::SettingsStore& Store() { return platform::SettingsStore::Current(); }

constexpr const char* kLoginTimeKey = "LoginTime";
constexpr const char* kClaimDayKey = "ClaimDay";
constexpr const char* kDefaultLoginTime = "2020/6/20 16:40:34";
constexpr int kDailyUnlimitedCount = 5;

void Tap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton, -1);
}

// Null while there is no game data; Start then leaves the item's reward unset and ClaimDay leaves
// the day waiting.
const GameRewardProperty* RewardEntry(int index) {
  const GameData* data = GameData::Instance;
  return data ? data->DayLoginReward.GetRewardData(index) : nullptr;
}

void Pay(const GameRewardProperty& entry, bool isDouble) {
  GameManager* board = GameManager::Instance;
  if (!board) return;
  // Converted to double before the factor: an entry of 500 pays 500.0, or 1000.0 when doubled.
  const double amount = static_cast<double>(entry.amount) * (isDouble ? 2.0 : 1.0);
  board->CliamReward(entry.itemType, amount, 0, entry.UpEquipment, BuffType::Box,
                     LedgerEnums::Source::DailyLogin);
}

}  // namespace

// Counts from 0: the first day is "ClaimDayReward0", the seventh "ClaimDayReward6".
std::string DailyLoginManager::DayKey(int index) {
  return "ClaimDayReward" + std::to_string(index);
}

// The stored numbers are not those of ClaimStatus (a waiting day is stored as 0, but Unlock is 1),
// so a stored value must be mapped here and not cast. A missing key or an unknown value reads as
// locked.
ClaimStatus DailyLoginManager::StatusOf(int index) {
  switch (Store().GetInt(DayKey(index), kStoredLock)) {
    case kStoredUnlock:
      return ClaimStatus::Unlock;
    case kStoredClaim:
      return ClaimStatus::Claim;
    default:
      return ClaimStatus::Lock;
  }
}

void DailyLoginManager::UpdateDay(platform::UtcTime localNow) {
  using std::chrono::days;
  // A stamp that does not read (the first start's default among them) is a login long ago.
  platform::UtcTime lastLogin = Helper::GetDefaultUTCTime();
  Helper::TryParseUtcTime(Store().GetString(kLoginTimeKey, kDefaultLoginTime), lastLogin);
  // Compares calendar days, not hours: 23:50 and 00:10 the next morning are two login days. A
  // clock set back to an earlier day also returns here, with the stored stamp untouched.
  if (std::chrono::floor<days>(lastLogin) >= std::chrono::floor<days>(localNow)) return;

  // Lives to the end of the function, so the day, the counters and the new stamp are all written
  // within its scope.
  platform::SettingsStore::Batch batch;
  // The missing key's -1 makes the first login day 0. The step is one day however long the absence
  // was.
  const int day = Store().GetInt(kClaimDayKey, -1) + 1;
  Store().SetInt(kClaimDayKey, day);
  if (Store().GetInt(DayKey(day), kStoredLock) != kStoredLock) platform::Log::Debug("登录有问题");
  Store().SetInt(DayKey(day), kStoredUnlock);
  Store().SetInt("DaySign", 0);
  Store().SetInt("UnlimitedCount", kDailyUnlimitedCount);
  // Calendar days, as the login day above: a start on the day after next skipped a day
  // however few hours lie between the two logins.
  const auto dayGap =
      (std::chrono::floor<days>(localNow) - std::chrono::floor<days>(lastLogin)).count();
  // A login on the 1st and then the 2nd gives a gap of 1 and keeps the count; the 1st and then the
  // 3rd gives 2 and resets it.
  if (dayGap > 1) Store().SetInt("RedPackSignDay", 0);
  // This stamp makes a second call on the same day return early.
  Store().SetString(kLoginTimeKey, Helper::UtcNowToString(localNow));
}

void DailyLoginManager::Start() {
  for (int index = 0; index < kDays; ++index) {
    DayItem* item = DayItems[index];
    if (!item) continue;
    // Sets the item's Index back to the 0-based index, which RefreshDayStates below needs to read
    // the right key.
    item->SetDay(index + 1);
    if (const GameRewardProperty* entry = RewardEntry(index)) {
      item->SetReward(entry->itemIcon, entry->desc);
    }
  }
  RefreshDayStates();
}

// One waiting day is enough, so the search ends at the first; locked and claimed days do not open
// the panel.
void DailyLoginManager::CheckLogin() {
  for (int index = 0; index < kDays; ++index) {
    if (StatusOf(index) == ClaimStatus::Unlock) {
      OpenDailyPanel();
      return;
    }
  }
}

void DailyLoginManager::OpenDailyPanel() {
  // Drops an earlier wait, so repeated calls leave one routine waiting to open the panel.
  StopCoroutine(opening_);
  opening_ = StartCoroutine(WaitForFreeDialog());
}

platform::Routine DailyLoginManager::WaitForFreeDialog() {
  co_await platform::WaitUntil{[] {
    const ApplicationManager* application = ApplicationManager::Instance;
    return application && !application->IsDialogEnable;
  }};
  EnableHud();
}

void DailyLoginManager::EnableHud() {
  if (isOpen_) return;
  isOpen_ = true;
  // ClaimDays hides the buttons after a claim, so each opening has to show them again.
  if (Buttons) Buttons->SetActive(true);
  if (DoubleBtn) DoubleBtn->SetLocalScale({kDoubleSmallScale, kDoubleSmallScale, 1});
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, Transform_Hud, Transform_Panel);
  }
  RefreshDayStates();
  PulseDoubleButton();
  _VideoOffer.Shown();
}

void DailyLoginManager::PulseDoubleButton() {
  if (!DoubleBtn) return;
  platform::Tweens::Kill(DoubleBtn);
  platform::Sequence pulse = platform::Tweens::NewSequence();
  pulse.Append(platform::Tweens::Scale(*DoubleBtn, kDoubleLargeScale, kDoublePulseSeconds)
                   .SetEase(platform::Ease::Linear));
  pulse.Append(platform::Tweens::Scale(*DoubleBtn, kDoubleSmallScale, kDoublePulseSeconds)
                   .SetEase(platform::Ease::Linear));
  // Loops without end, 0.8 seconds a round. The target ties the sequence to the button, so that
  // Kill(DoubleBtn) here and in DisableHud can stop it.
  pulse.SetLoops(-1).SetTarget(DoubleBtn);
}

void DailyLoginManager::DisableHud() {
  if (!isOpen_) return;
  isOpen_ = false;
  // A close still pending from a claim would otherwise shut a panel reopened within that second.
  StopCoroutine(closing_);
  if (DoubleBtn) platform::Tweens::Kill(DoubleBtn);
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, Transform_Hud, Transform_Panel);
  }
}

void DailyLoginManager::OnClaim(bool isDouble) {
  if (!isDouble) Tap(this);
  ClaimDays(0, kDays - 1, isDouble);
}

void DailyLoginManager::ClaimDays(int first, int last, bool isDouble) {
  bool claimed = false;
  for (int index = first; index <= last; ++index) {
    // Checked day by day against the store, so a repeated tap or a late video answer finds claimed
    // days and pays nothing for them.
    if (StatusOf(index) != ClaimStatus::Unlock) continue;
    ClaimDay(index, isDouble);
    claimed = true;
  }
  if (claimed) {
    if (Buttons) Buttons->SetActive(false);
    // Restarted, so the panel stays up for the full delay after the latest claim.
    StopCoroutine(closing_);
    closing_ = StartCoroutine(CloseAfterClaim());
  }
  RefreshDayStates();
}

void DailyLoginManager::ClaimDay(int index, bool isDouble) {
  const GameRewardProperty* entry = RewardEntry(index);
  // The last day pays two entries: index 6 pays entries 6 and 7, both doubled in a doubled claim.
  const GameRewardProperty* extra = index == kDays - 1 ? RewardEntry(kExtraRewardIndex) : nullptr;
  // A day without its reward rows stays claimable rather than being marked paid.
  if (!entry || (index == kDays - 1 && !extra)) {
    platform::Log::Error("DayLoginReward: no reward for day " + std::to_string(index));
    return;
  }
  // The day is marked first: whatever a payment opens, the day cannot be paid again.
  Store().SetInt(DayKey(index), kStoredClaim);
  Pay(*entry, isDouble);
  if (extra) Pay(*extra, isDouble);
}

platform::Routine DailyLoginManager::CloseAfterClaim() {
  co_await platform::WaitForSecondsRealtime{kCloseDelaySeconds};
  // Keep this the last step: DisableHud stops closing_, the handle of this very routine.
  DisableHud();
}

void DailyLoginManager::OnDoubleClaim() {
  if (!isOpen_) return;
  // The answer may come after the panel has closed; it pays only days still waiting.
  _VideoOffer.Ask([this](bool watched) {
    // Without a watched video nothing changes, and the days can still be claimed single.
    if (watched) ClaimDays(0, kDays - 1, true);
  });
}

void DailyLoginManager::OnClickClose() {
  if (!isOpen_) return;
  // Claims before closing. The delayed close this may start is stopped by DisableHud right after,
  // so the panel goes at once.
  OnClaim(false);
  DisableHud();
}

void DailyLoginManager::OnClickDay(DayItem& item) {
  Tap(this);
  if (StatusOf(item.Index) == ClaimStatus::Unlock) {
    // A range of one day: other waiting days keep their state, though the panel still closes after
    // the delay.
    ClaimDays(item.Index, item.Index, false);
  } else {
    item.Shake();
  }
}

void DailyLoginManager::RefreshDayStates() {
  for (DayItem* item : DayItems) {
    if (item) item->SetStatus(StatusOf(item->Index));
  }
}

// The day names come in index order, first day first; claimDay is -1 before the first login.
platform::Json DailyLoginManager::ToJson() const {
  platform::Json days = platform::Json::array();
  for (int index = 0; index < kDays; ++index) days.push_back(ClaimStatusName(StatusOf(index)));
  return {{"open", isOpen_},
          {"claimDay", Store().GetInt(kClaimDayKey, -1)},
          {"days", days},
          {"waitingForVideo", _isViewAd()}};
}

// The diamond shop's opening, closing and the free item's wait.
#include "economy/DiamondManager.h"

#include <algorithm>
#include <cmath>

#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "platform/application.h"
#include "platform/json.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"

namespace {

// Keeps the free item's lock in step with the time of its last video. RefreshTime works out the
// wait from the saved UTC time, while CountDown lowers it by one a second with the shop open.
// Opening the shop, resuming the game and reaching zero go back to the saved time, so missed ticks
// do no lasting harm. ShowTime writes the result to the label.
constexpr float kOwnVolume = -1.0f;

}  // namespace

void DiamondManager::OnSingletonAwake() {
  for (DiamondItemView* item : _UiDiamondManager._ItemViews) {
    if (item) item->IsFree = item == _UiDiamondManager._ItemViewFree;
  }
  if (_UiDiamondManager._LabelDiamondShop) {
    _UiDiamondManager._LabelDiamondShop->text = ApplicationLanguage::Text_label_diamond_shop;
  }
  // Seconds spent paused may have had no ticks, so the wait is worked out afresh on resume.
  pauseListener_ = platform::Application::pauseChanged().AddListener([this](bool paused) {
    if (!paused) RefreshTime();
  });
  RefreshTime();
  // CountDown tests this flag before its first wait, so it must be set before the coroutine
  // starts.
  IsUpdate = true;
  StartCoroutine(CountDown());
}

void DiamondManager::OnSingletonDestroy() {
  IsUpdate = false;
  platform::Application::pauseChanged().RemoveListener(pauseListener_);
}

platform::Routine DiamondManager::CountDown() {
  while (IsUpdate) {
    co_await platform::WaitForSecondsRealtime{1.0f};
    // With the shop closed the count stands still; EnableHud corrects it before the shop counts
    // again.
    if (!_IsReadyUpdate || !IsEnable) continue;
    _TimeForWaiting -= 1;
    if (_TimeForWaiting <= 0) {
      // Zero ticks do not unlock the item by themselves: the saved time decides, and may give back
      // a second or so.
      RefreshTime();
    } else {
      ShowTime();
    }
  }
}

void DiamondManager::RefreshTime() {
  platform::UtcTime last;
  // With no readable last time this full wait stands, so the item starts unlocked.
  double since = kFreeWaitSeconds;
  if (Helper::TryParseUtcTime(PlayerData::_LastTimeWatchAdsForFreeDiamonds, last)) {
    since = std::chrono::duration<double>(Helper::GetUtcTime() - last).count();
  }
  // A clock set back (a last video in the future) must not lock the item for longer than one
  // wait.
  since = std::clamp(since, 0.0, static_cast<double>(kFreeWaitSeconds));
  // Rounding the elapsed time down keeps the lock until the whole wait is over: 45.7 s since the
  // video counts as 45 and leaves 75.
  _TimeForWaiting = std::max(0, kFreeWaitSeconds - static_cast<int>(std::floor(since)));
  _IsReadyUpdate = _TimeForWaiting > 0;
  if (DiamondItemView* free = _UiDiamondManager._ItemViewFree) free->IsLocked = _IsReadyUpdate;
  ShowTime();
}

void DiamondManager::ShowTime() {
  platform::Text* text = _UiDiamondManager._TextNextTimeViewFree;
  if (!text) return;
  text->text = _TimeForWaiting > 0 ? Helper::ConvertToTime(_TimeForWaiting)
                                   : ApplicationLanguage::Text_label_watch_now;
}

void DiamondManager::EnableHud() {
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, _TransformHud, Transform_Panel);
  }
  RefreshTime();
  IsEnable = true;
}

void DiamondManager::DisableHud() {
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, _TransformHud, Transform_Panel);
  }
  if (GameManager* board = GameManager::Instance) board->EnableTouch();
  IsEnable = false;
}

void DiamondManager::OnClickClose() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, kOwnVolume);
  DisableHud();
}

platform::Json DiamondManager::ToJson() const {
  platform::Json items = platform::Json::array();
  for (const DiamondItemView* item : _UiDiamondManager._ItemViews) {
    if (item) items.push_back(item->ToJson());
  }
  const platform::Text* time = _UiDiamondManager._TextNextTimeViewFree;
  return {{"open", IsEnable},
          {"_TimeForWaiting", _TimeForWaiting},
          {"_TextNextTimeViewFree", time ? platform::Json(time->text) : platform::Json(nullptr)},
          {"items", items}};
}

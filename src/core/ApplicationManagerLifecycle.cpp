// ApplicationManager's duties over the life of the game scene: start values, frame rate,
// the clean-up loop, pause and resume, the dialog service, alerts and coin credits.
#include <utility>

#include "core/ApplicationManager.h"
#include "core/Contains.h"
#include "core/GameCommonVariable.h"
#include "core/GameConfig.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "core/tables/LevelData.h"
#include "platform/app_settings.h"
#include "platform/application.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "ui/ApplicationLanguage.h"
#include "ui/MessageManager.h"

namespace {

// Seconds between two memory clean-ups.
constexpr float kCleanUpSeconds = 15.0f;
// Pop-in of a dialog panel: overshoot, then settle.
constexpr float kPanelStepSeconds = 0.2f;

// Drops the text when no MessageManager exists, so the alert methods below need no check of their
// own.
void ShowAlert(std::string_view text) {
  if (MessageManager::Instance) MessageManager::Instance->ShowMessage(text);
}

}  // namespace

void ApplicationManager::OnSingletonAwake() {
  GameConfig::_DefaultNumberBaseActive = 1;
  GameConfig::_NumberBasePlusForEachLevel = 1;
  GameConfig::_MaxNumberBaseActiveForEarning = 15;
  GameConfig::_DiamondBuySpeedUp = 5;
  // Without a level table the maximum level keeps whatever value it already had.
  if (_LevelData) GameConfig::_MaxLevel = _LevelData->GetMaxLevel();
  GameConfig::VersionLabel = "v{0}";

  // The battery switch is read once here; a later change of the switch does not reach the frame
  // rate through this method.
  platform::Time::SetTargetFrameRate(Contains::IsBatteryOn() ? 30 : 60);
  platform::Screen::SetMultiTouchEnabled(false);
  platform::Screen::SetNeverSleep(true);
  // Has to be set before CleanUpLoop starts, because the loop tests it first and would otherwise
  // end at once.
  _IsUpdate = true;
  IsGameReady = false;
  if (_LevelData) Contains::ExpNeedReach = _LevelData->GetExpWithLevel(PlayerData::Level);
  // The listener captures this, so its handle is kept for OnSingletonDestroy to remove it before
  // the object goes away.
  pauseListener_ = platform::Application::pauseChanged().AddListener(
      [this](bool paused) { OnApplicationPause(paused); });
  StartCoroutine(CleanUpLoop());
}

void ApplicationManager::OnSingletonDestroy() {
  _IsUpdate = false;
  platform::Application::pauseChanged().RemoveListener(pauseListener_);
}

platform::Routine ApplicationManager::CleanUpLoop() {
  while (_IsUpdate) {
    // The wait comes first, so the first clean-up runs 15 seconds after start, not during loading.
    co_await platform::WaitForSeconds{kCleanUpSeconds};
    platform::Application::UnloadUnusedResources();
  }
}

void ApplicationManager::OpenUrlStore() {
  const std::string page = platform::AppSettings::Current().GetString("pages.store");
  // When the page cannot be opened, the player gets the "more coming soon" text instead of no
  // response.
  if (!platform::Application::OpenURL(page))
    ShowAlert(ApplicationLanguage::Text_description_more_come_soon);
}

void ApplicationManager::OnApplicationPause(bool paused) {
  if (paused) {
    // Saved on the way into the background, since a suspended app may be ended without ever
    // resuming.
    PlayerData::_LastTimeOnline = Helper::GetUtcTimeString();
    PlayerData::SaveLastTimeOnline();
    platform::Time::SetTimeScale(0.0f);
  } else {
    platform::Time::SetTimeScale(1.0f);
  }
}

platform::Tween ApplicationManager::PopPanel(platform::Node& panel, float peak, float end,
                                             std::function<void()> done) {
  // Stops a pop that is still running on this panel, so that two sequences do not pull its scale
  // in different directions.
  platform::Tweens::Kill(&panel);
  auto sequence = platform::Tweens::NewSequence();
  sequence.Append(platform::Tweens::Scale(panel, peak, kPanelStepSeconds))
      .Append(platform::Tweens::Scale(panel, end, kPanelStepSeconds));
  // The target ties the sequence to the panel; the Kill above looks it up by that same pointer on
  // the next call.
  sequence.SetTarget(&panel).OnComplete(std::move(done));
  return sequence;
}

void ApplicationManager::SetDialog(IDialog* dialog, platform::Node* hud, platform::Node* panel) {
  // Runs before the counter rises and the flags are set, so a close started inside DisableHud
  // cannot undo the pause of the new dialog.
  if (_IDialog && _IDialog != dialog) _IDialog->DisableHud();
  // Outdates closes still under way: one begun at count 3 finds 4 when its animation ends and
  // leaves the pause alone.
  ++dialogOpenings_;
  if (hud) hud->SetActive(true);
  GameCommonVariable::isPause = true;
  IsDialogEnable = true;
  _IDialog = dialog;
  // A panel on its way in keeps going; any other panel, one shrinking away included, pops in
  // from the start.
  if (panel && !(_isAniming() && poppingPanel_ == panel)) {
    // Starting from zero, the scale goes to 1.3 and settles at 1.2, 0.4 seconds in total.
    panel->SetLocalScale({0, 0, 0});
    poppingPanel_ = panel;
    panelPopIn_ = PopPanel(*panel, 1.3f, 1.2f, {});
  }
}

void ApplicationManager::UnSetDialog(IDialog* dialog, platform::Node* hud, platform::Node* panel) {
  // A dialog that has already been replaced must not clear the entry of its successor.
  if (_IDialog == dialog) _IDialog = nullptr;
  // Takes the opening count by value at the time of the call. The HUD is hidden in either case,
  // but the pause is lifted only if no dialog has opened since.
  auto close = [this, hud, openings = dialogOpenings_] {
    if (hud) hud->SetActive(false);
    if (dialogOpenings_ != openings) return;
    GameCommonVariable::isPause = false;
    IsDialogEnable = false;
  };
  if (!panel) {
    close();
    return;
  }
  // Swells to 1.3 and then shrinks to nothing; the game stays paused until both steps are over.
  PopPanel(*panel, 1.3f, 0.0f, std::move(close));
}

// True means the player is held back and has been told so: with level 5 required, level 4 gives
// true and level 5 gives false without an alert.
bool ApplicationManager::AlertLevelRequire(int level) {
  if (PlayerData::Level >= level) return false;
  ShowAlert(TextFormat::Format(ApplicationLanguage::Text_description_require_level, level));
  return true;
}

void ApplicationManager::AlertNoAdsAvailable() {
  ShowAlert(ApplicationLanguage::Text_description_no_more_ads);
}

void ApplicationManager::AlertNoMorePark() {
  ShowAlert(ApplicationLanguage::Text_description_no_more_park);
}

void ApplicationManager::AlertCompletedMission() {
  ShowAlert(ApplicationLanguage::Text_completed_mission);
}

void ApplicationManager::AlertNotEnoughCurrency(CurrencyEnums::CurrencyId id) {
  using Id = CurrencyEnums::CurrencyId;
  switch (id) {
    case Id::Diamonds:
      ShowAlert(ApplicationLanguage::Text_description_not_enough_diamonds);
      break;
    case Id::Coca:
      ShowAlert(ApplicationLanguage::Text_description_not_enough_coca);
      break;
    case Id::Cash:
      ShowAlert(ApplicationLanguage::Text_description_not_enough_cash);
      break;
    case Id::Lock:
      ShowAlert(ApplicationLanguage::Text_description_locked);
      break;
    // These two have no "not enough" text, so the call passes without a message.
    case Id::Ads:
    case Id::Garage:
      break;
  }
}

void ApplicationManager::AddGold(double value, int unit) {
  Ledger::CreditCoins(value, unit, LedgerEnums::Source::Gold);
}

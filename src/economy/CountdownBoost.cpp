// The shared behaviour of the countdown boosts.
#include "economy/CountdownBoost.h"

#include <algorithm>
#include <string>

#include "board/GameActionManager.h"
#include "core/ApplicationManager.h"
#include "core/CurrencyEnums.h"
#include "core/GameCommonVariable.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "platform/application.h"
#include "platform/settings_store.h"
#include "ui/AudioEnums.h"
#include "ui/UIGameManager.h"

namespace {

constexpr float kTickSeconds = 1.0f;

void SetActive(platform::Node* node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

// The counter and the offer are built from setup_, not from the parameter, which has been moved
// from by then. This relies on setup_ being declared before them in the class.
CountdownBoost::CountdownBoost(Setup setup)
    : setup_(std::move(setup)), countdown_(setup_.fields, setup_.cap), offer_(setup_.adSlot) {}

// The tick and the pause listener both call back into this object, so they must be gone before it
// is. After an explicit Stop() this does nothing.
CountdownBoost::~CountdownBoost() { Stop(); }

int CountdownBoost::DiamondPrice() {
  const GameData* data = GameData::Instance;
  if (!data) return -1;
  // With level 10 unlocked this is the price of level 8; with level 3 or lower it is the price of
  // level 2.
  return data->ItemDiamondPrices.GetPrice(std::max(2, PlayerData::LastLevelUnlocked - 2));
}

void CountdownBoost::Start(const void* owner) {
  if (started_) return;
  started_ = true;
  const bool running = countdown_.Resume() >= 1;
  IsReadyToUse = running;
  // Called for an idle boost too, so that the multiplier, the game and the HUD timer start out
  // matching the saved counter.
  SwitchEffect(running);
  if (!running && HandleStateTimeHub) HandleStateTimeHub(false);
  // Must precede the tick: TickLoop() tests it before its first wait and would end at once.
  IsUpdate = true;
  tick_ = platform::Routines::Start(owner, TickLoop());
  pauseListener_ = platform::Application::pauseChanged().AddListener(
      [this](bool paused) { OnApplicationPause(paused); });
}

void CountdownBoost::Stop() {
  if (!started_) return;
  started_ = false;
  IsUpdate = false;
  platform::Routines::Stop(tick_);
  platform::Application::pauseChanged().RemoveListener(pauseListener_);
  // Saved last, when neither a tick nor a pause callback can change the counter any more.
  countdown_.SaveRunning();
}

void CountdownBoost::OnApplicationPause(bool paused) {
  // The game clock stops in the background while the wall clock goes on: the counter is
  // written on the way out and takes off the time away on the way back.
  if (paused) {
    countdown_.SaveRunning();
    return;
  }
  if (!IsReadyToUse) return;
  // The boost ran out while the app was in the background, so it ends here just as it would on a
  // tick.
  if (countdown_.Resume() < 1) {
    IsReadyToUse = false;
    SwitchEffect(false);
  }
  UpdateProcessTime();
}

void CountdownBoost::Grant(int seconds) {
  countdown_.Grant(seconds);
  const bool running = countdown_.IsRunning();
  // A boost that is already running passes here as well, so applyEffect and postEvents can receive
  // true several times in a row. The effect must therefore set its multiplier rather than multiply
  // it again.
  if (running) {
    IsReadyToUse = true;
    SwitchEffect(true);
  }
  UpdateProcessTime();
}

void CountdownBoost::SwitchEffect(bool running) {
  // The multiplier changes before the events go out, so a listener that reads it sees the new
  // value.
  if (setup_.applyEffect) setup_.applyEffect(running);
  if (setup_.postEvents) setup_.postEvents(running);
  if (HandleStateTimeHub) HandleStateTimeHub(running);
  UpdateProcessTime();
}

platform::Routine CountdownBoost::TickLoop() {
  while (IsUpdate) {
    // Waiting comes first, so a fresh start does not lose a second immediately.
    co_await platform::WaitForSeconds{kTickSeconds};
    OnTick();
  }
}

void CountdownBoost::OnTick() {
  if (!IsReadyToUse) return;
  if (setup_.pausedWithGame && GameCommonVariable::isPause) {
    // Standing still: the save's time moves on with it, so that a process killed now is not
    // charged for the pause when it starts again.
    countdown_.Save();
    return;
  }
  // True means that this tick used up the last second. Clearing IsReadyToUse makes later ticks
  // return early, so the end is announced once.
  if (countdown_.Tick()) {
    IsReadyToUse = false;
    SwitchEffect(false);
    return;
  }
  UpdateProcessTime();
}

void CountdownBoost::UpdateProcessTime() {
  const int remaining = Remaining();
  const std::string time = Helper::ConvertToTime(remaining);
  if (HandleStateTimeText) HandleStateTimeText(time);
  if (MoreCashTimeImage) {
    // The bar shows the share of the cap that is left: 150 of 600 seconds fill a quarter.
    MoreCashTimeImage->fillAmount = static_cast<float>(remaining) / static_cast<float>(Cap());
    MoreCashTimeImage->node().SetActive(remaining >= 1);
  }
  // The HUD timer above is kept current with the dialog closed; the widgets below belong to the
  // dialog and wait until it is open.
  if (!IsEnable) return;
  if (time_process_bar) {
    // An idle boost shows a full bar and the cap as its time, which is what a grant would bring,
    // instead of an empty bar and zero.
    time_process_bar->fillAmount =
        remaining == 0 ? 1.0f : static_cast<float>(remaining) / static_cast<float>(Cap());
  }
  if (text_time_duration) {
    text_time_duration->text = remaining == 0 ? Helper::ConvertToTime(Cap()) : time;
  }
  if (button_watch_ads) {
    // With freeBelow at 300 the button works at 299 seconds left and not at 300; zero or less
    // lifts the limit.
    button_watch_ads->interactable = setup_.freeBelow <= 0 || remaining < setup_.freeBelow;
  }
  if (button_buy_diamonds) button_buy_diamonds->interactable = _Diamond > 0 && remaining < Cap();
}

void CountdownBoost::Open(IDialog* dialog) {
  // Set before UpdateProcessTime(), which enables the diamond button only for a price above zero.
  // A missing price shows as a dash.
  _Diamond = DiamondPrice();
  if (_TextDiamonds) _TextDiamonds->text = _Diamond > 0 ? std::to_string(_Diamond) : "-";
  if (aninationtTransform && aninationtTransform->aninationtTransform) {
    aninationtTransform->aninationtTransform->SetActive(false);
  }
  // Without this set first, the UpdateProcessTime() below would skip the dialog's widgets and
  // leave them stale.
  IsEnable = true;
  if (ApplicationManager::Instance) {
    ApplicationManager::Instance->SetDialog(dialog, transform_hub, Transform_Panel);
  } else {
    SetActive(transform_hub, true);
  }
  UpdateProcessTime();
  // Also the preload of the video.
  offer_.Shown();
}

void CountdownBoost::Close(IDialog* dialog) {
  // A dialog closed by hand during the reward flight is asked to close again when the flight ends;
  // that second call stops here.
  if (!IsEnable) return;
  IsEnable = false;
  // The buff offer has had its answer: it slides away with the dialog.
  if (UIGameManager* hud = UIGameManager::Instance) hud->UpdateBuffBtn(false);
  if (ApplicationManager::Instance) {
    ApplicationManager::Instance->UnSetDialog(dialog, transform_hub, Transform_Panel);
  } else {
    SetActive(transform_hub, false);
  }
}

void CountdownBoost::InteractClose(IDialog* dialog) {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, 1.0f);
  // Goes through the dialog's own DisableHud() rather than Close(), so that the manager's part of
  // closing runs too.
  dialog->DisableHud();
}

void CountdownBoost::InteractWatchAds(IDialog* dialog) {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, 1.0f);
  if (!IsEnable) return;
  if (setup_.freeBelow > 0 && Remaining() >= setup_.freeBelow) return;
  // A video watched to the end pays even when the dialog was closed meanwhile.
  offer_.Ask([this, dialog](bool watched) {
    if (!watched) return;
    Grant(Cap());
    PlayRewardFlight(dialog);
  });
}

void CountdownBoost::BuyDiamonds(IDialog* dialog) {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, 1.0f);
  if (!IsEnable) return;
  // Looked up again, because the highest unlocked level, and with it the price, may have changed
  // since the dialog opened.
  _Diamond = DiamondPrice();
  // No price in the table, or nothing the purchase could add: nothing is paid.
  if (_Diamond <= 0 || Remaining() >= Cap()) return;
  ApplicationManager* application = ApplicationManager::Instance;
  if (!application) return;
  {
    // The diamonds and the seconds they bought reach the save together.
    platform::SettingsStore::Batch batch;
    if (!application->IsMinusCurrency(_Diamond, 0, CurrencyEnums::CurrencyId::Diamonds,
                                      LedgerEnums::Source::Boost)) {
      application->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Diamonds);
      return;
    }
    // Inside the batch, so the counter is written with the payment. The effects and the flight
    // wait until the batch has closed.
    Grant(Cap());
  }
  if (GameActionManager* effects = GameActionManager::Instance) {
    effects->InstanceFxTapDiamonds(
        UIGameManager::WorldPositionOf(_TextDiamonds ? &_TextDiamonds->node() : nullptr));
  }
  PlayRewardFlight(dialog);
}

void CountdownBoost::PlayRewardFlight(IDialog* dialog) {
  if (setup_.closeOnGrant) dialog->DisableHud();
  // Without a flight there is no end to wait for, so a dialog that would have closed after it
  // closes now.
  if (!aninationtTransform) {
    if (!setup_.closeOnGrant) dialog->DisableHud();
    return;
  }
  const bool closeAfter = !setup_.closeOnGrant;
  // The callback holds only the dialog and the flag. A flight replaced by a newer one drops its
  // callback, so the dialog then closes at the end of the newer flight.
  aninationtTransform->Player_AninationtEffect(nullptr, [dialog, closeAfter] {
    if (closeAfter) dialog->DisableHud();
  });
}

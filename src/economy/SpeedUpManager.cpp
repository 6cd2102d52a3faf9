// The speed-up boost.
#include "economy/SpeedUpManager.h"

#include "ads/AdSlotId.h"
#include "core/ActionManagerExtension.h"
#include "core/Contains.h"
#include "core/GameConfig.h"
#include "core/PlayerData.h"
#include "core/PoolExtension.h"
#include "core/TextFormat.h"
#include "core/Vector.h"
#include "ui/ApplicationLanguage.h"

namespace {
// Wraps one CountdownBoost as the speed-up: the constructor names the saved fields, cap and ad
// slot it works on and the callbacks that apply and announce the effect. The panel methods and
// reward grants pass to that boost, so the remaining time is asked from it and not kept here.
// EnableHud notes whether the boost was idle, and DisableHud uses that to decide on a closing
// effect. The HUD timer attaches through the register methods.
constexpr const char* kSpeedShare = "25%";
}  // namespace

SpeedUpManager::SpeedUpManager()
    : boost({.fields = {&PlayerData::TotalTimeSpeedUp, &PlayerData::_LastTimeForSpeedUp,
                        &PlayerData::SaveTotalTimeSpeedUp, &PlayerData::SaveTimeForSpeedUp},
             .cap = GameConfig::TimeSpeedUp,
             .adSlot = AdSlotId::SpeedUp,
             .pausedWithGame = true,
             // Set rather than added: a grant to a running boost leaves the share at 0.25.
             .applyEffect =
                 [](bool running) {
                   Contains::SpeedUpTimes = running ? GameConfig::PercentDecreaseOfSpeedUp : 0.0f;
                 },
             .postEvents =
                 [this](bool running) {
                   ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::SpeedUp,
                                                           running);
                   ActionManagerExtension::PostActionEvent(
                       this, ActionEnums::ActionID::UpdateEarningCoins);
                 }}) {}

void SpeedUpManager::OnSingletonAwake() { boost.Start(this); }

void SpeedUpManager::OnSingletonDestroy() {
  boost.Stop();
  IsEnabled = false;
}

void SpeedUpManager::EnableHud() {
  // Taken before the panel opens, so that time gained while it is open can be told from time
  // already running.
  idleAtOpening_ = boost.Remaining() < 1;
  if (Text_description_speed_in) {
    Text_description_speed_in->text =
        TextFormat::Format(ApplicationLanguage::Text_description_speed_in, {kSpeedShare});
  }
  IsEnabled = true;
  boost.Open(this);
}

void SpeedUpManager::DisableHud() {
  if (!boost.IsEnable) return;
  // Plays only when the boost went from idle to running during this visit; topping up a running
  // one shows nothing.
  if (idleAtOpening_ && boost.Remaining() >= 1) {
    if (platform::Node* fx = PoolExtension::GetPool(PoolEnums::PoolId::FxUIDisplaySpeedUp, true)) {
      fx->SetPosition(Vector::Vector3Zero);
    }
  }
  IsEnabled = false;
  boost.Close(this);
}

void SpeedUpManager::FreeSpeedUp() { boost.InteractWatchAds(this); }
void SpeedUpManager::BuySpeedUpDiamonds() { boost.BuyDiamonds(this); }
void SpeedUpManager::InteractClose() { boost.InteractClose(this); }
void SpeedUpManager::AddSpeedUP(int quantity) { boost.Grant(quantity); }

void SpeedUpManager::RegisterSpeedUpHub(std::function<void(bool)> handle) {
  boost.HandleStateTimeHub = std::move(handle);
  // Tells the new listener the present state at once; otherwise it would have to wait for a later
  // change.
  if (boost.HandleStateTimeHub) boost.HandleStateTimeHub(boost.Remaining() >= 1);
}

void SpeedUpManager::RegisterSpeedUpTime(std::function<void(const std::string&)> handle) {
  boost.HandleStateTimeText = std::move(handle);
  boost.UpdateProcessTime();
}

// The stored handler may refer to the HUD timer that registered it, so it must be dropped before
// that timer goes away.
void SpeedUpManager::UnRegisterSpeedUpHub() { boost.HandleStateTimeHub = nullptr; }
void SpeedUpManager::UnRegisterSpeedUpTime() { boost.HandleStateTimeText = nullptr; }

// The more-cash boost and the x5-coins end timer.
#include "economy/MoreCashManager.h"

#include <chrono>

#include "ads/AdSlotId.h"
#include "board/GameActionManager.h"
#include "core/ActionManagerExtension.h"
#include "core/Contains.h"
#include "core/GameConfig.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "economy/MultiRewardCoins.h"
#include "ui/UIGameManager.h"

// Connects two independent countdowns to their effects. The first, boost, is configured here with
// its save fields, cap and callbacks, and the dialog methods below merely forward to it. The
// second lives in the save and is picked up by RefreshMultiRewardCoins, which arms a wait that
// calls it again when the time should be up. OnSingletonAwake starts both, and OnSingletonDestroy
// stops them.
MoreCashManager::MoreCashManager()
    : boost({.fields = {&PlayerData::TotalTimeMoreCash, &PlayerData::_LastTimeForMoreCash,
                        &PlayerData::SaveTotalTimeMoreCash, &PlayerData::SaveTimeForMoreCash},
             .cap = GameConfig::TimeMoreCash,
             .adSlot = AdSlotId::CoinSpeedUP,
             .closeOnGrant = true,
             .freeBelow = kFreeBelowSeconds,
             // Earnings are the amount plus five times it: six in all.
             .applyEffect =
                 [](bool running) {
                   Contains::MultiRewardFromCoins =
                       running ? GameConfig::RevenueCanGetFromMoreCash - 1.0f : 0.0f;
                 },
             .postEvents =
                 [this](bool running) {
                   ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::MoreCash,
                                                           running);
                   ActionManagerExtension::PostActionEvent(
                       this, ActionEnums::ActionID::UpdateEarningCoins);
                 }}) {}

void MoreCashManager::OnSingletonAwake() {
  boost.Start(this);
  RefreshMultiRewardCoins();
}

void MoreCashManager::OnSingletonDestroy() {
  boost.Stop();
  platform::Routines::Stop(multiRewardWait_);
}

void MoreCashManager::EnableHud() { boost.Open(this); }
void MoreCashManager::DisableHud() { boost.Close(this); }
void MoreCashManager::InteractWatchAds() { boost.InteractWatchAds(this); }
void MoreCashManager::BuyDiamonds() { boost.BuyDiamonds(this); }
void MoreCashManager::InteractClose() { boost.InteractClose(this); }
void MoreCashManager::AddMoreCashTime(int value) { boost.Grant(value); }

// Stopping the earlier wait first means a repeated call replaces it, so a changed end time does
// not leave two waits pending.
void MoreCashManager::RefreshMultiRewardCoins() {
  platform::Routines::Stop(multiRewardWait_);
  BoostCountdown countdown = MultiRewardCoins::Countdown();
  const int remaining = countdown.Resume();
  // The effect follows the timer here too, so a restart with seconds left keeps the factor.
  GameActionManager::SetMultiRewardCoins(0);
  if (UIGameManager* hud = UIGameManager::Instance) hud->SetStateFxXCoins(remaining >= 1);
  // With 0 seconds left no new wait is started, which ends the cycle of wait and refresh.
  if (remaining >= 1) multiRewardWait_ = StartCoroutine(WaitMultiRewardCoins(remaining));
}

platform::Routine MoreCashManager::WaitMultiRewardCoins(int seconds) {
  // On the wall clock, as the timer's save: time in the background counts.
  const platform::UtcTime end = Helper::GetUtcTime() + std::chrono::seconds(seconds);
  co_await platform::WaitUntil{[end] { return Helper::GetUtcTime() >= end; }};
  // The save is read again instead of the effect simply being cleared: had the timer been extended
  // meanwhile, the refresh would wait for the rest.
  RefreshMultiRewardCoins();
}

// Reports the current state at once, so a handler registered midway through a boost does not have
// to wait for the next change. One handler is held; a later registration replaces it.
void MoreCashManager::RegisterMoreCashHub(std::function<void(bool)> handle) {
  boost.HandleStateTimeHub = std::move(handle);
  if (boost.HandleStateTimeHub) boost.HandleStateTimeHub(boost.Remaining() >= 1);
}

void MoreCashManager::RegisterMoreCashTime(std::function<void(const std::string&)> handle) {
  boost.HandleStateTimeText = std::move(handle);
  boost.UpdateProcessTime();
}

void MoreCashManager::UnRegisterMoreCashHub() { boost.HandleStateTimeHub = nullptr; }
void MoreCashManager::UnRegisterMoreCashTime() { boost.HandleStateTimeText = nullptr; }

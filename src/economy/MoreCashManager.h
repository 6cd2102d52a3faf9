// The more-cash boost: 600 s of coin earnings times 6, bought with diamonds or a free video
// (offered while less than 300 s are left) in its dialog; and the end timer of the x5-coins
// reward. Both counters keep running while the game is paused.
#pragma once

#include <functional>
#include <string>

#include "core/IDialog.h"
#include "core/Singleton.h"
#include "economy/CountdownBoost.h"
#include "platform/routine.h"

class MoreCashManager : public Singleton<MoreCashManager>, public IDialog {
 public:
  // The free video is offered below this many seconds left.
  static constexpr int kFreeBelowSeconds = 300;

  MoreCashManager();

  CountdownBoost boost;

  // More than one second of more-cash is left.
  bool IsEnableMoreCash() const { return boost.Remaining() > 1; }

  void EnableHud() override;
  void DisableHud() override;
  void InteractWatchAds();
  void BuyDiamonds();
  void InteractClose();
  void AddMoreCashTime(int value);

  // Re-reads the x5-coins timer: its effect and the HUD's x5 effect while seconds remain,
  // and a wait that reads it again when they should be over.
  void RefreshMultiRewardCoins();

  void RegisterMoreCashHub(std::function<void(bool)> handle);
  void RegisterMoreCashTime(std::function<void(const std::string&)> handle);
  void UnRegisterMoreCashHub();
  void UnRegisterMoreCashTime();

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  platform::Routine WaitMultiRewardCoins(int seconds);
  platform::RoutineHandle multiRewardWait_;
};

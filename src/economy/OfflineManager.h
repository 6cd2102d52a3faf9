// The offline-earnings window: at the game scene's start it offers a share of the earnings
// for the time the game was closed, to collect single, three times for diamonds or seven
// times after a video; collecting flies the coins to the HUD counter and starts the battle.
//
// The last-online time marks when the game was last running: it is written when the window
// is not needed, on collection, when the game goes to the background and when the game
// scene ends. While the window waits, the time it measured from is kept, so an absence
// offered but not collected is offered again at the next start.
#pragma once

#include <functional>
#include <string>

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "core/tables/OfflineData.h"
#include "platform/event.h"
#include "platform/json_fwd.h"
#include "platform/node.h"

class UIOfflineManager;

class OfflineManager : public Singleton<OfflineManager>, public IDialog {
 public:
  static constexpr double kVideoTimes = 7.0;
  static constexpr double kDiamondTimes = 3.0;
  static constexpr int kDiamondPrice = 5;
  // Shorter absences (a quick relaunch, the start scene's wait) open no window.
  static constexpr double kMinSecondsAway = 60.0;
  static constexpr float kVolume = 0.6f;

  // Scene values.
  UIOfflineManager* _UiOfflineManager = nullptr;
  const OfflineData* _OfflineData = nullptr;
  platform::Node* _TransformBonusHud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  // Runs once the revenue is collected: the battle starts.
  std::function<void()> onCollected;

  // The amount to pay.
  double _RevenueOffline = 0.0;
  int _RevenueUnit = 0;

  // Offers the earnings of the time since the last-online time at the given rate. False,
  // with only the last-online time written, when there is nothing to offer: no earning
  // rate, no time away (or the wall clock moved back), or an unreadable stamp.
  bool EnableOfflineProfit(double profitPerSec, int profitUnit);
  // Writes now as the last-online time.
  static void MarkOnline();

  // The three ways to collect.
  void WatchAdsForRevenue();
  void InteractUseDiamonds();
  void clickClose();

  void EnableHud() override;
  void DisableHud() override;

  bool isOpen() const { return isOpen_; }
  bool _isViewAd() const { return _VideoOffer.isWaiting(); }
  // Seconds the revenue was earned in (the absence, capped, times the table's share).
  double effectiveSeconds() const { return effectiveSeconds_; }
  platform::Json ToJson() const;

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  // Pays the revenue times `times`, closes the window and starts the battle; once per window.
  void Collect(double times);
  void KeepUncollectedAbsence();

  RewardedAdOffer _VideoOffer{AdSlotId::OfflineReward};
  platform::Event<bool>::Id pauseListener_ = 0;
  bool isOpen_ = false;
  double effectiveSeconds_ = 0.0;
  // The last-online time the open window measured from.
  std::string absenceStart_;
};

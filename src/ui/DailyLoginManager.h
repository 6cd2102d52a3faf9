// The seven-day login calendar: the day advance at start, the day states and the panel that
// pays a waiting day once, single or doubled through a video (closing it also claims, single).
// The calendar does not wrap: days after the seventh unlock keys the panel never shows.
#pragma once

#include <array>
#include <string>

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "platform/clock.h"
#include "platform/json_fwd.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/widgets.h"
#include "ui/DayItem.h"

class DailyLoginManager : public Singleton<DailyLoginManager>, public IDialog {
 public:
  static constexpr int kDays = 7;
  // The reward entry paid with the seventh day on top of its own.
  static constexpr int kExtraRewardIndex = 7;
  static constexpr float kCloseDelaySeconds = 1.0f;
  static constexpr float kDoubleSmallScale = 0.9f;
  static constexpr float kDoubleLargeScale = 1.1f;
  static constexpr float kDoublePulseSeconds = 0.4f;

  // Store values of a day's key.
  static constexpr int kStoredLock = -1;
  static constexpr int kStoredUnlock = 0;
  static constexpr int kStoredClaim = 1;

  // Scene values.
  platform::Node* Transform_Hud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  std::array<DayItem*, kDays> DayItems{};
  platform::Node* Buttons = nullptr;
  platform::Node* DoubleBtn = nullptr;

  static std::string DayKey(int index);
  static ClaimStatus StatusOf(int index);

  // The day advance for the local calendar day of `localNow`: a later day than the last
  // login's unlocks the next day and resets the daily counters; the same day does nothing.
  static void UpdateDay(platform::UtcTime localNow);

  // Opens the panel, once no other dialog is open, when any day is claimable.
  void CheckLogin();
  void OpenDailyPanel();

  void EnableHud() override;
  void DisableHud() override;
  void OnClaim(bool isDouble);
  void OnDoubleClaim();
  void OnClickClose();
  // A tap on a day's item: a claimable day is claimed, any other shakes.
  void OnClickDay(DayItem& item);
  void RefreshDayStates();

  bool isOpen() const { return isOpen_; }
  bool _isViewAd() const { return _VideoOffer.isWaiting(); }
  platform::Json ToJson() const;

 protected:
  void Start() override;

 private:
  // Pays and marks claimed the claimable days among [first, last], in day order.
  void ClaimDays(int first, int last, bool isDouble);
  void ClaimDay(int index, bool isDouble);
  platform::Routine WaitForFreeDialog();
  platform::Routine CloseAfterClaim();
  void PulseDoubleButton();

  RewardedAdOffer _VideoOffer{AdSlotId::DailyGift};
  platform::RoutineHandle opening_;
  platform::RoutineHandle closing_;
  bool isOpen_ = false;
};

// The lack-of-coins window: a coin reward for a rewarded video (four times the price of a car
// four levels below the highest until the first such reward after a victory, twice after),
// or, at most within 600 s after a coin offer and a few times a day, ten seconds of free car
// purchases for a video.
#pragma once

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "platform/json_fwd.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/tween.h"
#include "platform/widgets.h"

class LackCoinManager : public Singleton<LackCoinManager>, public IDialog {
 public:
  static constexpr const char* kUnlimitedCountKey = "UnlimitedCount";
  static constexpr int kDailyUnlimited = 5;
  static constexpr int kUnlimitedFromLevel = 5;
  // Seconds after a coin offer in which the free-purchase offer may be made.
  static constexpr int kUnlimitedWindowSeconds = 600;
  static constexpr float kGiftChance = 0.35f;
  static constexpr int kGiftAboveUnlocked = 6;
  static constexpr const char* kFreeText = "10秒免费购车";
  static constexpr const char* kCountText = "每日5次,剩余{0}次";
  static constexpr const char* kRewardText = "观看视频获得 {0} 金币";

  platform::Node* _TransformHud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  platform::Image* Background = nullptr;
  double GoidReward = 0.0;
  int GoidReward_unit = 0;
  platform::Text* RewardCoinText = nullptr;
  platform::Node* RewardCoinText2 = nullptr;
  platform::Text* countText = nullptr;
  bool UnlimitedBuy = false;
  // Coin rewards taken since the last victory.
  int showCount = 0;
  // The free-purchase offer is blocked.
  bool isShowUnlimited = true;

  // Prepares the window (a free-purchase offer when `isUnlimited` and it may be made, else a
  // coin offer) and opens it.
  void EnableWheelRedPackManager(bool isUnlimited);
  void EnableHud() override;
  void DisableHud() override;
  void OnClickRewardBtn();
  // The close button: now and then a gift box is left on the board.
  void OnClickDisableInadequateGoid();

  bool _isViewAd() const { return videoOffer_.isWaiting(); }
  bool isOpen() const { return isOpen_; }
  platform::Json ToJson() const;

 private:
  void OnWatched();
  // The free-purchase mode's banner flies to the HUD; the window closes when it arrives.
  void Announce();
  platform::Routine BlockUnlimitedAfter(int seconds);

  RewardedAdOffer videoOffer_{AdSlotId::BuyCarCoinInsufficient};
  platform::Sequence announcement_;
  bool isOpen_ = false;
};

// The revival offer of a lost level: a countdown, and a rewarded video that brings the hearts
// back with a coin reward; the countdown running out or the cancel button ends the level.
#pragma once

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "platform/node.h"
#include "platform/tween.h"
#include "platform/widgets.h"

class RevivalManager : public Singleton<RevivalManager>, public IDialog {
 public:
  // Seconds the offer stays open.
  static constexpr float kShowTime = 8.0f;
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseSeconds = 0.5f;

  // Scene values.
  platform::Node* Transform_Hud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  float ShowTime = kShowTime;
  platform::Text* TimeText = nullptr;
  platform::Node* tips_Panel = nullptr;
  platform::Text* RewardCoinText = nullptr;

  // State.
  float leftTime = 0.0f;
  // The offer is open.
  bool isRevival = false;
  // The coins paid with the revival.
  double RewardCoin = 0.0;
  int RewardCoin_unit = 0;

  // A video was asked for and its answer has not come.
  bool _isViewAd() const { return _VideoOffer.isWaiting(); }

  void EnableHud() override;
  // Closing the offer by any other way than the video declines it.
  void DisableHud() override;
  // The countdown, while no video is awaited.
  void Update() override;
  // Watch the video.
  void OnClick();
  // Decline: the level ends.
  void OnCancel();

 private:
  void OnVideo(bool watched);
  void Close();
  void ShowTimeLeft();

  RewardedAdOffer _VideoOffer{AdSlotId::Resurrection};
  platform::Sequence pulse_;
  int shownSeconds_ = -1;
};

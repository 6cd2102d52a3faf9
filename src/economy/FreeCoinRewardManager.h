// The free-coin reward window of the HUD's reward-video side button: a tenth of a car's price
// (never under 10 000 coins) to claim, or twenty times that for a rewarded video. The free
// claim is the wave's offer: it is there only while the side button is offered, so the side
// menu's entry, which opens the window at any time, offers the video alone.
#pragma once

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/IDialog.h"
#include "core/Ledger.h"
#include "core/Singleton.h"
#include "platform/json_fwd.h"
#include "platform/node.h"
#include "platform/widgets.h"

class FreeCoinRewardManager : public Singleton<FreeCoinRewardManager>, public IDialog {
 public:
  platform::Node* _TransformHud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  platform::Text* CoinText = nullptr;
  platform::Button* button_claim = nullptr;
  double RewardCoin = 0.0;
  int RewardCoin_unit = 0;
  double reward_coin = 0.0;
  int reward_coin_unit = 0;
  float coefficient = 20.0f;

  void EnableHud() override;
  void DisableHud() override;
  // The claim button: the reward once.
  void OnClickBuy();
  // The video button: the reward times `coefficient`.
  void OnClickShowAd();
  void OnClickClose();

  bool _isViewAd() const { return videoOffer_.isWaiting(); }
  bool isOpen() const { return isOpen_; }
  // Whether this opening came with the wave's offer, so the free claim pays.
  bool isFreeClaimOffered() const { return freeClaim_; }
  platform::Json ToJson() const;

 private:
  void Pay(double times, LedgerEnums::Source source);

  RewardedAdOffer videoOffer_{AdSlotId::CardCoinDouble};
  bool isOpen_ = false;
  bool freeClaim_ = false;
};

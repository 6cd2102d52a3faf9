// The more-coins window: the price of a car four levels below the highest, in coins, for 10
// diamonds or a rewarded video.
#pragma once

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/IDialog.h"
#include "core/Ledger.h"
#include "core/Singleton.h"
#include "platform/json_fwd.h"
#include "platform/node.h"
#include "platform/widgets.h"

class MoreCoinManager : public Singleton<MoreCoinManager>, public IDialog {
 public:
  static constexpr int kDiamondPrice = 10;

  platform::Node* _TransformHud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  platform::Text* CoinText = nullptr;
  double _rewardCoin = 0.0;
  int RewardCoin_unit = 0;

  void EnableHud() override;
  void DisableHud() override;
  // The diamond button.
  void OnClickBuy();
  // The video button.
  void OnClickShowAd();
  void OnClickClose();

  bool _isViewAd() const { return videoOffer_.isWaiting(); }
  bool isOpen() const { return isOpen_; }
  platform::Json ToJson() const;

 private:
  void Pay(LedgerEnums::Source source);

  RewardedAdOffer videoOffer_{AdSlotId::OpenGiftCoins};
  bool isOpen_ = false;
};

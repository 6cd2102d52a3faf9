// The keep-car window, offered now and then after a merge: the merged-away car comes back on
// its cell for a rewarded video or 2 diamonds. A failed video drops the offer.
#pragma once

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "platform/json_fwd.h"
#include "platform/node.h"
#include "platform/widgets.h"

class FreeKeepCarManager : public Singleton<FreeKeepCarManager>, public IDialog {
 public:
  static constexpr int kDiamondPrice = 2;

  platform::Node* Transform_Hud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  platform::Image* _CarImage = nullptr;
  // The window is open.
  bool _isView = false;

  // Shows the idle icon of the car level on offer.
  void SetCarIcon(int level);
  void EnableHud() override;
  void DisableHud() override;
  void OnClickShowAd();
  void OnClickBuy();
  void OnClickClose();

  platform::Json ToJson() const;

 private:
  // Settles the offer (the car placed or not) and closes.
  void Settle(bool keep);

  RewardedAdOffer videoOffer_{AdSlotId::MergeKeepCar};
  int level_ = 0;
};

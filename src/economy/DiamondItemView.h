// One item of the diamond shop: its texts, and a purchase that is a rewarded video paying
// 15 diamonds. The shop's free item also waits two minutes between two videos.
#pragma once

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "platform/json_fwd.h"
#include "platform/node.h"
#include "platform/widgets.h"

class DiamondItemView : public platform::Behaviour {
 public:
  static constexpr int kVideoDiamonds = 15;

  platform::Text* _TextPrices = nullptr;
  platform::Text* _TextValue = nullptr;
  platform::Text* _TextSalePercents = nullptr;
  platform::Node* _TransformSale = nullptr;
  // The free item while its wait runs: a purchase is refused.
  bool IsLocked = false;
  // Set on the free item: a watched video starts its wait.
  bool IsFree = false;

  // The item's button: one video at a time.
  void DoBuy();
  bool _isView() const { return videoOffer_.isWaiting(); }
  platform::Json ToJson() const;

 private:
  RewardedAdOffer videoOffer_{AdSlotId::StoreDiamond};
};

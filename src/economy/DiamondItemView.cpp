// A diamond shop item's video purchase.
#include "economy/DiamondItemView.h"

#include "board/GameManager.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "economy/DiamondManager.h"
#include "platform/json.h"

// Runs a shop item's purchase as a rewarded video and pays its diamonds once the video counts as
// watched. A locked item refuses at once, and an unwatched video changes nothing.
void DiamondItemView::DoBuy() {
  if (IsLocked) return;
  videoOffer_.Ask([this](bool watched) {
    if (!watched) return;
    if (IsFree) {
      // The stamp must be written before RefreshTime, which works out the new wait and the lock
      // from it.
      PlayerData::_LastTimeWatchAdsForFreeDiamonds = Helper::GetUtcTimeString();
      PlayerData::SaveLastTimeWatchAdsForFreeDiamonds();
      if (DiamondManager* shop = DiamondManager::Instance) shop->RefreshTime();
    }
    if (GameManager* board = GameManager::Instance) {
      board->CliamReward(ClaimRewardType::Diamond, kVideoDiamonds, 0,
                         EquipmentEnums::AbilityId::None, BuffType::Box,
                         LedgerEnums::Source::FreeVideo);
    }
  });
}

platform::Json DiamondItemView::ToJson() const {
  return {{"value", _TextValue ? platform::Json(_TextValue->text) : platform::Json(nullptr)},
          {"IsLocked", IsLocked},
          {"_isView", _isView()}};
}

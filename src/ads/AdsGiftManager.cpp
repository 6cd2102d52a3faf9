// The ad-gift popup: its reward, the tap that pays it and the way on to the restart panel.
#include "ads/AdsGiftManager.h"

#include <algorithm>

#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "board/RewardSeconds.h"
#include "core/ApplicationManager.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "ui/UIGameManager.h"

// Fixes the reward when the popup opens: the amount and unit stored here are the ones shown and
// later paid by OnClickPanel, so the two agree.
void AdsGiftManager::EnableHud() {
  isOpen_ = true;
  EarningManager::EarningsFor(RewardSeconds::VideoGift, RewardCoin, RewardCoin_unit);
  ApplicationManager* application = ApplicationManager::Instance;
  if (_RewardText && application) {
    _RewardText->text = "+ " + application->AppendFromUnit(RewardCoin, RewardCoin_unit);
  }
  if (application) application->SetDialog(this, _TransformHud, Transform_Panel);
}

// The open flag guards the payment: Close clears it, so a second tap returns early and pays
// nothing. Without a board the popup still closes, unpaid.
void AdsGiftManager::OnClickPanel() {
  if (!isOpen_) return;
  Helper::FixNumber(RewardCoin, RewardCoin_unit);
  if (GameManager* board = GameManager::Instance) {
    board->CliamReward(ClaimRewardType::Coin, RewardCoin, RewardCoin_unit,
                       EquipmentEnums::AbilityId::None, BuffType::Box,
                       LedgerEnums::Source::LevelReward);
  }
  Close();
}

void AdsGiftManager::DisableHud() {
  if (isOpen_) Close();
}

// Shared exit of the paid and unpaid paths. The flag drops first, so a DisableHud arriving during
// the calls below does not close twice.
void AdsGiftManager::Close() {
  isOpen_ = false;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, _TransformHud, Transform_Panel);
  }
  if (UIGameManager* hud = UIGameManager::Instance) hud->InteractEnemyPause();
}

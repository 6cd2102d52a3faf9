// The more-coins window.
#include "economy/MoreCoinManager.h"

#include <algorithm>

#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "board/RewardSeconds.h"
#include "core/ApplicationManager.h"
#include "core/CurrencyEnums.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "ui/AudioEnums.h"

namespace {

constexpr float kOwnVolume = -1.0f;

}  // namespace

// Works out the reward anew on each opening and stores it, even without a label to show it. Both
// buttons later pay this stored pair, so the amount cannot drift from the text while the window is
// open.
void MoreCoinManager::EnableHud() {
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, _TransformHud, Transform_Panel);
  }
  isOpen_ = true;
  EarningManager::EarningsFor(RewardSeconds::MoreCoins, _rewardCoin, RewardCoin_unit);
  if (CoinText && ApplicationManager::Instance) {
    CoinText->text =
        "+ " + ApplicationManager::Instance->AppendFromCashUnit(_rewardCoin, RewardCoin_unit);
  }
}

void MoreCoinManager::DisableHud() {
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, _TransformHud, Transform_Panel);
  }
  isOpen_ = false;
}

void MoreCoinManager::OnClickBuy() {
  ApplicationManager* application = ApplicationManager::Instance;
  if (!isOpen_ || !application) return;
  // The diamonds and the coins reach the save together.
  platform::SettingsStore::Batch batch;
  // The price is taken before Pay runs. When it cannot be taken, the alert is shown and this
  // window stays open, leaving the video as the other way.
  if (!application->IsMinusCurrency(kDiamondPrice, 0, CurrencyEnums::CurrencyId::Diamonds,
                                    LedgerEnums::Source::Shop)) {
    application->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Diamonds);
    return;
  }
  Pay(LedgerEnums::Source::Shop);
}

void MoreCoinManager::OnClickShowAd() {
  if (!isOpen_) return;
  videoOffer_.Ask([this](bool watched) {
    // isOpen_ is checked again because the answer comes later: if diamonds or the close button
    // have shut the window meanwhile, the video pays nothing.
    if (watched && isOpen_) Pay(LedgerEnums::Source::FreeVideo);
  });
}

// Shared end of both purchases; `source` tells the ledger which one it was. Closing afterwards
// clears isOpen_, so another tap on either button is refused and one opening pays once.
void MoreCoinManager::Pay(LedgerEnums::Source source) {
  if (GameManager* board = GameManager::Instance) {
    board->CliamReward(ClaimRewardType::Coin, _rewardCoin, RewardCoin_unit,
                       EquipmentEnums::AbilityId::None, BuffType::Box, source);
  }
  DisableHud();
}

void MoreCoinManager::OnClickClose() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, kOwnVolume);
  DisableHud();
}

// A missing label is written as null, which keeps it distinct from an empty text.
platform::Json MoreCoinManager::ToJson() const {
  return {{"open", isOpen_},
          {"reward", platform::Json::array({_rewardCoin, RewardCoin_unit})},
          {"CoinText", CoinText ? platform::Json(CoinText->text) : nullptr},
          {"_isViewAd", _isViewAd()}};
}

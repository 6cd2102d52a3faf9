// The free-coin reward window.
#include "economy/FreeCoinRewardManager.h"

#include <algorithm>

#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "board/RewardSeconds.h"
#include "core/ApplicationManager.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "platform/json.h"
#include "ui/AudioEnums.h"
#include "ui/UIGameManager.h"

namespace {

// Opening the window works out one reward and keeps it in reward_coin and reward_coin_unit; the
// claim button pays it once over, the video button pays it times coefficient. Both go through Pay,
// which hands the coins to the board and then closes the window. EnableHud has to run first,
// because it sets the amount and decides whether the free claim is there.
constexpr float kOwnVolume = -1.0f;

}  // namespace

void FreeCoinRewardManager::EnableHud() {
  EarningManager::EarningsFor(RewardSeconds::FreeCoins, RewardCoin, RewardCoin_unit);
  if (CoinText && ApplicationManager::Instance) {
    CoinText->text =
        "+ " + ApplicationManager::Instance->AppendFromUnit(RewardCoin, RewardCoin_unit);
  }
  reward_coin = RewardCoin;
  reward_coin_unit = RewardCoin_unit;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, _TransformHud, Transform_Panel);
  }
  isOpen_ = true;
  // Read once per opening and kept; without a HUD, or with its button not offered, only the video
  // pays.
  freeClaim_ = UIGameManager::Instance && UIGameManager::Instance->RewardADBtnStatus;
  if (button_claim) button_claim->node().SetActive(freeClaim_);
  videoOffer_.Shown();
}

void FreeCoinRewardManager::DisableHud() {
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, _TransformHud, Transform_Panel);
  }
  isOpen_ = false;
  if (UIGameManager* hud = UIGameManager::Instance) hud->UpdateRewardADButton(false);
}

void FreeCoinRewardManager::OnClickBuy() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, kOwnVolume);
  // Refused while a video is awaited, so the single and the multiplied reward are not both paid.
  if (!isOpen_ || !freeClaim_ || _isViewAd()) return;
  Pay(1.0, LedgerEnums::Source::Reward);
}

void FreeCoinRewardManager::OnClickShowAd() {
  if (!isOpen_) return;
  videoOffer_.Ask([this](bool watched) {
    // Checked again because the window may have closed while the video ran; a watched video then
    // pays nothing.
    if (watched && isOpen_) Pay(static_cast<double>(coefficient), LedgerEnums::Source::FreeVideo);
  });
}

void FreeCoinRewardManager::Pay(double times, LedgerEnums::Source source) {
  double amount = reward_coin * times;
  int unit = reward_coin_unit;
  // Works on copies, so the stored reward stays as it was: 600 at 20 times reaches this call as
  // 12000 in the same unit.
  Helper::FixUnit(amount, unit);
  if (GameManager* board = GameManager::Instance) {
    board->CliamReward(ClaimRewardType::Coin, amount, unit, EquipmentEnums::AbilityId::None,
                       BuffType::Box, source);
  }
  DisableHud();
}

void FreeCoinRewardManager::OnClickClose() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, kOwnVolume);
  DisableHud();
}

platform::Json FreeCoinRewardManager::ToJson() const {
  return {{"open", isOpen_},
          {"reward", platform::Json::array({reward_coin, reward_coin_unit})},
          {"CoinText", CoinText ? platform::Json(CoinText->text) : nullptr},
          {"free_claim", freeClaim_},
          {"_isViewAd", _isViewAd()}};
}

// The lack-of-coins window.
#include "economy/LackCoinManager.h"

#include <algorithm>

#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "board/RewardSeconds.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "platform/json.h"
#include "platform/random.h"
#include "ui/AudioEnums.h"
#include "ui/RandomGiftManager.h"
#include "ui/UIGameManager.h"

namespace {

constexpr float kOwnVolume = -1.0f;
// Backdrop alpha while the banner flies; the end of the sequence puts kBackgroundAlpha back.
constexpr float kDimmedAlpha = 0.06f;
constexpr float kBackgroundAlpha = 0.46f;
constexpr platform::Vec3 kBannerStart{0.0f, 1198.0f, 0.0f};
constexpr float kBannerStartScale = 1.5f;
constexpr float kPanelPeak = 1.3f;
constexpr float kPanelStepSeconds = 0.2f;
constexpr float kBannerScaleSeconds = 1.0f;
// A little longer than the scaling it runs beside, so the move decides when the banner sequence
// ends.
constexpr float kBannerMoveSeconds = 1.1f;

// Changes the alpha alone and keeps the image's colour; a null image is ignored.
void SetAlpha(platform::Image* image, float alpha) {
  if (image) image->color.a = alpha;
}

}  // namespace

// Picks one of two modes, and UnlimitedBuy carries the choice to OnWatched. The free offer needs
// daily uses left, the level, and isShowUnlimited false; that flag starts true, so a coin offer
// has to come first. A missing count reads as kDailyUnlimited.
void LackCoinManager::EnableWheelRedPackManager(bool isUnlimited) {
  const int count = PlayerData::LoadPref(kUnlimitedCountKey, kDailyUnlimited);
  if (isUnlimited && count > 0 && !isShowUnlimited && PlayerData::Level >= kUnlimitedFromLevel) {
    UnlimitedBuy = true;
    if (RewardCoinText2) RewardCoinText2->SetActive(true);
    if (RewardCoinText) RewardCoinText->text = kFreeText;
    EnableHud();
    return;
  }
  // Clears a free offer that was opened but never watched, or the next video would grant free
  // purchases instead of coins.
  UnlimitedBuy = false;
  // Each coin offer opens its own 600 s in which the free offer may follow.
  isShowUnlimited = false;
  StartCoroutine(BlockUnlimitedAfter(kUnlimitedWindowSeconds));
  if (countText) countText->text = TextFormat::Format(kCountText, static_cast<long long>(count));
  // The amount is stored in the members, and OnWatched pays that same pair, so the player gets
  // what the label promised. showCount rises only after a watched coin video; merely opening the
  // window keeps the first rate.
  EarningManager::EarningsFor(
      showCount <= 0 ? RewardSeconds::LackCoinsFirst : RewardSeconds::LackCoinsAgain, GoidReward,
      GoidReward_unit);
  if (RewardCoinText && ApplicationManager::Instance) {
    const std::string reward =
        ApplicationManager::Instance->AppendFromUnit(GoidReward, GoidReward_unit);
    RewardCoinText->text = TextFormat::Format(kRewardText, {reward});
  }
  if (RewardCoinText2) RewardCoinText2->SetActive(false);
  EnableHud();
}

platform::Routine LackCoinManager::BlockUnlimitedAfter(int seconds) {
  co_await platform::WaitForSeconds{static_cast<float>(seconds)};
  // Stops new free offers only. One already on screen still pays, because OnWatched looks at
  // UnlimitedBuy and not at this flag.
  isShowUnlimited = true;
}

// The running sequence has to finish before isOpen_ is set: its end callback clears that flag and
// would otherwise close the window just opened.
void LackCoinManager::EnableHud() {
  // A banner still on its way lands first, so it never stays stuck mid-flight.
  if (announcement_.IsActive()) announcement_.Complete();
  SetAlpha(Background, kBackgroundAlpha);
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, _TransformHud, Transform_Panel);
  }
  isOpen_ = true;
  videoOffer_.Shown();
}

void LackCoinManager::DisableHud() {
  // Closed while the banner flies: it lands at once, and its end closes the window.
  if (announcement_.IsActive()) {
    // The sequence's end callback already unsets the dialog and clears isOpen_, so the rest of
    // this method is skipped.
    announcement_.Complete();
    return;
  }
  SetAlpha(Background, kBackgroundAlpha);
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, _TransformHud, Transform_Panel);
  }
  isOpen_ = false;
}

void LackCoinManager::OnClickRewardBtn() {
  // isOpen_ stays true during the banner's flight, so the sequence is checked too; otherwise a
  // second video could be asked for.
  if (!isOpen_ || announcement_.IsActive()) return;
  videoOffer_.Ask([this](bool watched) {
    // An answer after the window was closed pays nothing.
    if (watched && isOpen_) OnWatched();
  });
}

void LackCoinManager::OnWatched() {
  if (UnlimitedBuy) {
    const int count = PlayerData::LoadPref(kUnlimitedCountKey, kDailyUnlimited);
    // A daily use is spent here and not on opening, so a dismissed offer costs nothing. A count of
    // 1 becomes 0, and 0 stays 0.
    PlayerData::SavePref(kUnlimitedCountKey, std::max(0, count - 1));
    UnlimitedBuy = false;
    if (UIGameManager* hud = UIGameManager::Instance) {
      hud->UnlimitedBuy = true;
      hud->isGetUnlimited = true;
    }
    // Posted after the HUD flags are set, so that listeners reading them see the free mode.
    ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICoins);
    Announce();
    return;
  }
  showCount += 1;
  if (GameManager* board = GameManager::Instance) {
    board->CliamReward(ClaimRewardType::Coin, GoidReward, GoidReward_unit,
                       EquipmentEnums::AbilityId::None, BuffType::Box,
                       LedgerEnums::Source::FreeVideo);
  }
  DisableHud();
}

// Builds one sequence: the panel swells for 0.2 s, shrinks to zero for 0.2 s, then the banner
// flies for 1.1 s, about 1.5 s in all. Without a panel or banner its part is left out, and the end
// callback still closes the window.
void LackCoinManager::Announce() {
  UIGameManager* hud = UIGameManager::Instance;
  platform::Text* banner = hud ? hud->UnlimitedDesc : nullptr;
  SetAlpha(Background, kDimmedAlpha);
  if (hud) hud->SetPriceBuy();
  announcement_ = platform::Tweens::NewSequence();
  if (Transform_Panel) {
    announcement_.Append(platform::Tweens::Scale(
        *Transform_Panel, platform::Vec3{kPanelPeak, kPanelPeak, 1.0f}, kPanelStepSeconds));
    announcement_.Append(
        platform::Tweens::Scale(*Transform_Panel, platform::Vec3{0, 0, 1.0f}, kPanelStepSeconds));
  }
  if (banner) {
    // The resting place is read while the sequence is being built, before the callback below moves
    // the node to kBannerStart. The node is captured by reference and must outlive the sequence.
    platform::Node& node = banner->node();
    // The banner flies to its own place on the HUD.
    const platform::Vec3 rest = node.localPosition();
    if (banner->text.empty()) banner->text = kFreeText;
    announcement_.AppendCallback([&node] {
      node.SetLocalPosition(kBannerStart);
      node.SetLocalScale({kBannerStartScale, kBannerStartScale, 1.0f});
      node.SetActive(true);
    });
    announcement_.Append(
        platform::Tweens::Scale(node, platform::Vec3{1, 1, 1}, kBannerScaleSeconds));
    announcement_.Join(platform::Tweens::MoveLocal(node, rest, kBannerMoveSeconds)
                           .SetEase(platform::Ease::InBack));
  }
  announcement_.OnComplete([this] {
    SetAlpha(Background, kBackgroundAlpha);
    if (ApplicationManager* application = ApplicationManager::Instance) {
      // No panel is passed, since the sequence has already shrunk it.
      application->UnSetDialog(this, _TransformHud, nullptr);
    }
    isOpen_ = false;
  });
}

void LackCoinManager::OnClickDisableInadequateGoid() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, kOwnVolume);
  if (announcement_.IsActive()) return;
  // The draw comes first, so each press that gets here uses one random value even when no gift is
  // possible; reordering would shift later draws. A draw of 0.2 passes and 0.5 does not, and
  // LastLevelUnlocked must be at least 7.
  if (platform::Random::Value() < kGiftChance && RandomGiftManager::CarGift_Num <= 0 &&
      PlayerData::LastLevelUnlocked > kGiftAboveUnlocked) {
    if (GameManager* board = GameManager::Instance) board->GetCarGift();
  }
  DisableHud();
}

platform::Json LackCoinManager::ToJson() const {
  return {{"open", isOpen_},
          {"UnlimitedBuy", UnlimitedBuy},
          {"isShowUnlimited", isShowUnlimited},
          {"showCount", showCount},
          {"reward", platform::Json::array({GoidReward, GoidReward_unit})},
          {"RewardCoinText", RewardCoinText ? platform::Json(RewardCoinText->text) : nullptr},
          {"countText", countText ? platform::Json(countText->text) : nullptr},
          {"_isViewAd", _isViewAd()}};
}

// The offline-earnings window: the revenue of the time away, its three collections and the
// last-online time it is measured from.
#include "economy/OfflineManager.h"

#include <chrono>
#include <cmath>

#include "board/GameActionManager.h"
#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/BuffType.h"
#include "core/ClaimRewardType.h"
#include "core/CurrencyEnums.h"
#include "core/EquipmentEnums.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "core/Vector.h"
#include "economy/UIOfflineManager.h"
#include "platform/application.h"
#include "platform/json.h"
#include "platform/log.h"
#include "ui/ApplicationLanguage.h"
#include "ui/MessageManager.h"
#include "ui/SoundManager.h"

namespace {

constexpr float kNotEnoughDiamondsSeconds = 1.0f;

// Seconds from the stamp to now; negative when the wall clock is behind the stamp, and
// 0 when the stamp does not read.
double SecondsSince(const std::string& stamp) {
  platform::UtcTime then{};
  if (!Helper::TryParseUtcTime(stamp, then)) {
    platform::Log::Error("last-online time \"" + stamp + "\" does not read; counted as now");
    return 0.0;
  }
  return std::chrono::duration<double>(Helper::GetUtcTime() - then).count();
}

std::string AmountText(double value, int unit) {
  ApplicationManager* application = ApplicationManager::Instance;
  return application ? application->AppendFromUnit(value, unit) : std::string();
}

// The amount times a factor, normalised.
void Times(double value, int unit, double times, double& outValue, int& outUnit) {
  outValue = value * times;
  outUnit = unit;
  Helper::FixUnit(outValue, outUnit);
}

void Tap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton,
                                        OfflineManager::kVolume);
}

}  // namespace

void OfflineManager::MarkOnline() {
  PlayerData::_LastTimeOnline = Helper::GetUtcTimeString();
  PlayerData::SaveLastTimeOnline();
}

void OfflineManager::OnSingletonAwake() {
  // Registered after the application manager's, which writes now on a pause: an absence
  // offered but not collected is put back, so that a game killed in the background offers
  // it again.
  pauseListener_ = platform::Application::pauseChanged().AddListener([this](bool paused) {
    if (paused) KeepUncollectedAbsence();
  });
}

void OfflineManager::OnSingletonDestroy() {
  platform::Application::pauseChanged().RemoveListener(pauseListener_);
  // The game stops running here: from now on the time counts as away.
  if (isOpen_) {
    KeepUncollectedAbsence();
  } else {
    MarkOnline();
  }
}

void OfflineManager::KeepUncollectedAbsence() {
  if (!isOpen_) return;
  PlayerData::_LastTimeOnline = absenceStart_;
  PlayerData::SaveLastTimeOnline();
}

bool OfflineManager::EnableOfflineProfit(double profitPerSec, int profitUnit) {
  const double elapsed = SecondsSince(PlayerData::_LastTimeOnline);
  const double seconds = _OfflineData ? _OfflineData->GetMaxSeconds(elapsed) : 0.0;
  const bool earns = std::trunc(profitPerSec) > 0.0 || profitUnit > 0;
  // Not `seconds <= 0` alone: NaN and a wall clock set back land here too, and the stamp
  // is repaired.
  if (!(seconds >= kMinSecondsAway) || !earns || !std::isfinite(profitPerSec)) {
    MarkOnline();
    return false;
  }
  const int hours = static_cast<int>(seconds / 3600.0);
  const double percent = _OfflineData->GetPercentProfit(hours);
  effectiveSeconds_ = seconds * percent;
  _RevenueOffline = 0.0;
  _RevenueUnit = 0;
  Helper::AddValue(_RevenueOffline, _RevenueUnit, profitPerSec, profitUnit, effectiveSeconds_);
  if (!(_RevenueOffline > 0.0)) {
    MarkOnline();
    return false;
  }
  absenceStart_ = PlayerData::_LastTimeOnline;

  double byVideo = 0.0;
  int byVideoUnit = 0;
  Times(_RevenueOffline, _RevenueUnit, kVideoTimes, byVideo, byVideoUnit);
  double byDiamonds = 0.0;
  int byDiamondsUnit = 0;
  Times(_RevenueOffline, _RevenueUnit, kDiamondTimes, byDiamonds, byDiamondsUnit);
  if (_UiOfflineManager) {
    _UiOfflineManager->SetRevenue(
        AmountText(_RevenueOffline, _RevenueUnit), AmountText(byVideo, byVideoUnit),
        AmountText(byDiamonds, byDiamondsUnit),
        TextFormat::Format(ApplicationLanguage::Text_description_get_revenue_for_times,
                           {Helper::ConvertToTime(effectiveSeconds_)}));
    _UiOfflineManager->EnableWatchAds();
  }
  EnableHud();
  return true;
}

void OfflineManager::EnableHud() {
  if (isOpen_) return;
  isOpen_ = true;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, _TransformBonusHud, Transform_Panel);
  }
  platform::Log::Debug("EnableOfflineManager");
  if (GameManager* board = GameManager::Instance) board->DisableTouch();
  // Reports the space shown, which also preloads its video.
  _VideoOffer.Shown();
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::WelcomeBackDialog, kVolume);
}

void OfflineManager::DisableHud() {
  // Closed from outside (another window takes the screen): collected single, as by the
  // close button, so the coins and the battle start are not lost with the window.
  if (isOpen_) Collect(1.0);
}

void OfflineManager::WatchAdsForRevenue() {
  if (!isOpen_) return;
  // The answer may come after another way collected: it then pays nothing.
  _VideoOffer.Ask([this](bool watched) {
    if (watched && isOpen_) Collect(kVideoTimes);
  });
}

void OfflineManager::InteractUseDiamonds() {
  if (!isOpen_ || _VideoOffer.isWaiting()) return;
  ApplicationManager* application = ApplicationManager::Instance;
  if (!application ||
      !application->IsMinusCurrency(kDiamondPrice, 0, CurrencyEnums::CurrencyId::Diamonds,
                                    LedgerEnums::Source::Offline)) {
    if (MessageManager* messages = MessageManager::Instance) {
      messages->ShowMessage(ApplicationLanguage::Text_description_not_enough_diamonds,
                            kNotEnoughDiamondsSeconds);
    }
    return;
  }
  Collect(kDiamondTimes);
}

void OfflineManager::clickClose() {
  if (!isOpen_ || _VideoOffer.isWaiting()) return;
  Collect(1.0);
}

void OfflineManager::Collect(double times) {
  if (!isOpen_) return;
  isOpen_ = false;
  Tap(this);
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, _TransformBonusHud, Transform_Panel);
  }
  if (_UiOfflineManager && times > 1.0) _UiOfflineManager->DisableWatchAds();
  Times(_RevenueOffline, _RevenueUnit, times, _RevenueOffline, _RevenueUnit);
  // The claim path credits the coins at once (in the batch of the press, with the diamonds and
  // the last-online time) and flies them from the world origin to the HUD counter.
  if (GameManager* board = GameManager::Instance) {
    board->EnableTouch();
    board->CliamReward(ClaimRewardType::Coin, _RevenueOffline, _RevenueUnit,
                       EquipmentEnums::AbilityId::None, BuffType::Box,
                       LedgerEnums::Source::Offline);
  }
  MarkOnline();
  if (GameActionManager* effects = GameActionManager::Instance) {
    effects->FxDisplayGold(Vector::Vector3Zero, "+" + AmountText(_RevenueOffline, _RevenueUnit));
  }
  if (onCollected) onCollected();
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::OfflineGetCoins, -1);
}

platform::Json OfflineManager::ToJson() const {
  platform::Json offline = {{"open", isOpen_},
                            {"revenue", _RevenueOffline},
                            {"revenue_unit", _RevenueUnit},
                            {"seconds", effectiveSeconds_},
                            {"waitingForVideo", _isViewAd()}};
  if (const UIOfflineManager* view = _UiOfflineManager) {
    const auto text = [](const platform::Text* label) {
      return label ? platform::Json(label->text) : platform::Json(nullptr);
    };
    offline["_TextRevenue"] = text(view->_TextRevenue);
    offline["_TextRevenueWatchAds"] = text(view->_TextRevenueWatchAds);
    offline["_TextRevenueBuyDiamond"] = text(view->_TextRevenueBuyDiamond);
    offline["_DescriptionGetRevenueFromAds"] = text(view->_DescriptionGetRevenueFromAds);
    offline["_DescriptionTimeGoAway"] = text(view->_DescriptionTimeGoAway);
    offline["_IsWatchAds"] = view->_IsWatchAds;
  }
  return offline;
}

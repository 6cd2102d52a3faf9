// The bonus currency: its appearance routine, reward display, tap test, popup and payment.
#include "economy/BonusManager.h"

#include <algorithm>
#include <chrono>

#include "board/EarningManager.h"
#include "board/GameActionManager.h"
#include "board/GameManager.h"
#include "core/ActionEnums.h"
#include "core/ActionEventDispatcher.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/BuffType.h"
#include "core/ClaimRewardType.h"
#include "core/CurrencyEnums.h"
#include "core/EquipmentEnums.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/MissionEnums.h"
#include "core/MissionManagerExtension.h"
#include "core/PlayerData.h"
#include "platform/application.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "ui/ApplicationLanguage.h"
#include "ui/SoundManager.h"

namespace {

using BonusId = BonusEnums::BonusId;

// Seconds since the last bonus was taken; a stamp that does not read is long ago.
double SecondsSinceLastBonus() {
  // The result is negative when the saved stamp lies in the future; AppearBonusCurrency clamps the
  // wait for that case.
  platform::UtcTime then = Helper::GetDefaultUTCTime();
  Helper::TryParseUtcTime(PlayerData::_LastTimeAppearBonusCurrency, then);
  return std::chrono::duration<double>(Helper::GetUtcTime() - then).count();
}

void Tap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton,
                                        BonusManager::kVolume);
}

constexpr platform::Vec3 kEffectsBelow{0.0f, -1.0f, 0.0f};

}  // namespace

void BonusManager::Start() {
  ActionManagerExtension::RegisterActionEvent(
      this, ActionEnums::ActionID::SetStateInteractUI,
      EventCallback::Bind<&BonusManager::HandleStateInteractUI>(this));
  // Coming back from a pause works out the wait afresh from the saved stamp, so the time spent
  // paused counts towards it.
  pauseListener_ = platform::Application::pauseChanged().AddListener([this](bool paused) {
    if (!paused) RestartAppearance();
  });
  if (fx_moving_bonus) fx_moving_bonus->OnMovingEnd = [this] { OnMovingEnd(); };
  if (description_watch_ads)
    description_watch_ads->text = ApplicationLanguage::Text_description_watch_to_get_free;
  if (label_bonus_reward) label_bonus_reward->text = ApplicationLanguage::Text_label_bonus_reward;
  RestartAppearance();
}

// The pause listener and the event callback both point at this object, so they have to go before
// it does.
void BonusManager::OnSingletonDestroy() {
  platform::Application::pauseChanged().RemoveListener(pauseListener_);
  if (transform_bonus_coins) platform::Tweens::Kill(transform_bonus_coins);
  if (ActionEventDispatcher* dispatcher = ActionEventDispatcher::Instance) {
    // The callback is built again from the same method and object, which is what identifies the
    // one registered in Start.
    dispatcher->RemoveEvent(ActionEnums::ActionID::SetStateInteractUI,
                            EventCallback::Bind<&BonusManager::HandleStateInteractUI>(this));
  }
}

void BonusManager::HandleStateInteractUI(const std::any& param) {
  // The pointer form of any_cast gives null for another type instead of throwing, so such a
  // parameter leaves IsReady as it was.
  if (const bool* ready = std::any_cast<bool>(&param)) IsReady = *ready;
}

void BonusManager::RestartAppearance() {
  // The old routine is stopped first, so that two never run side by side, each hiding and showing
  // the same object.
  StopCoroutine(handle_appear_bonus_currency);
  handle_appear_bonus_currency = StartCoroutine(AppearBonusCurrency());
}

// Hides the object, waits out the rest of kAppearSeconds since the last bonus, then shows it with
// a newly drawn reward. A bonus taken 10 seconds ago leaves kAppearSeconds - 10; one taken longer
// ago than kAppearSeconds leaves 0.
platform::Routine BonusManager::AppearBonusCurrency() {
  // A last claim in the future (the wall clock was set back) counts as just now, not as a
  // wait of however long the clock went back.
  const double wait = std::clamp(kAppearSeconds - SecondsSinceLastBonus(), 0.0, kAppearSeconds);
  // Cleared before the wait, so taps are refused while the object shrinks and stays hidden.
  is_enabled_bonus_currency = false;
  platform::Node* object = transform_bonus_coins;
  if (object) {
    // A growth still running from an earlier appearance would fight the shrink over the same
    // scale. SetTarget below is what lets Kill and Complete find these tweens by the object.
    platform::Tweens::Kill(object);
    platform::Tweens::Scale(*object, 0.0f, kHideSeconds)
        .SetEase(platform::Ease::InBack)
        .SetTarget(object)
        .OnComplete([object] { object->SetActive(false); });
  }
  co_await platform::WaitForSeconds{static_cast<float>(wait)};
  if (object) {
    // Completed first: a wait shorter than the shrink would otherwise see the shrink's end
    // hide the object again.
    platform::Tweens::Complete(object);
    // Comes after Complete, whose callback switches the object off.
    object->SetActive(true);
    object->SetLocalScale({0.0f, 0.0f, 1.0f});
    platform::Tweens::Scale(*object, kShownScale, kShowSeconds).SetTarget(object);
  }
  // Nothing suspends between here and the end, so no tap can arrive with the flag set and the
  // previous reward still in place.
  is_enabled_bonus_currency = true;
  const platform::RandomStream::Scope draws(random_);
  _BonusCurrencyId = _CurrencyData ? _CurrencyData->GetRandomBonus() : BonusId::None;
  UpdateRewardDisplay();
}

// The reward can change each time the object ends a movement, so a tap gets whichever was drawn
// last.
void BonusManager::OnMovingEnd() {
  // The popup's offer stays what it showed when it opened.
  if (IsEnable || !_CurrencyData) return;
  const platform::RandomStream::Scope draws(random_);
  _BonusCurrencyId = _CurrencyData->GetRandomBonus();
  UpdateRewardDisplay();
}

int BonusManager::Quantity(BonusId id) {
  const platform::RandomStream::Scope draws(random_);
  return _CurrencyData ? _CurrencyData->GetQuantity(id) : 0;
}

// More than display: it also stores profit and profit_unit, the amount later paid for cash. It
// therefore has to run after each change of _BonusCurrencyId.
void BonusManager::UpdateRewardDisplay() {
  const std::string* currencyIcon = nullptr;
  if (_CurrencyImage) {
    if (_BonusCurrencyId == BonusId::X5Cash) {
      currencyIcon = _CurrencyImage->GetIconCurrency(CurrencyEnums::CurrencyId::Cash);
    } else if (_BonusCurrencyId == BonusId::FreeDiamonds) {
      currencyIcon = _CurrencyImage->GetIconCurrency(CurrencyEnums::CurrencyId::Diamonds);
    }
  }
  if (icon_currency) {
    // Rewards other than X5Cash and FreeDiamonds have no currency icon, FreeCash included, and the
    // image is hidden for them.
    icon_currency->node().SetActive(currencyIcon != nullptr);
    if (currencyIcon) icon_currency->sprite = *currencyIcon;
  }
  if (icon_currency_ui) {
    icon_currency_ui->node().SetActive(currencyIcon != nullptr);
    if (currencyIcon) icon_currency_ui->sprite = *currencyIcon;
  }
  const int quantity = Quantity(_BonusCurrencyId);
  ApplicationManager* application = ApplicationManager::Instance;
  std::string text;
  switch (_BonusCurrencyId) {
    case BonusId::FreeDiamonds:
      profit = quantity;
      profit_unit = 0;
      if (application) text = application->AppendFromUnit(profit, profit_unit);
      break;
    case BonusId::FreeCash:
    case BonusId::X5Cash: {
      // Seconds of what the board really earns, not of the HUD's label, in the whole coins
      // the text shows.
      EarningManager::EarningsFor(quantity, profit, profit_unit);
      // Rounds the stored fields themselves, so the later payment matches the text and not a finer
      // sum behind it.
      Helper::RoundToWholeCoins(profit, profit_unit);
      if (application) text = application->AppendFromCashUnit(profit, profit_unit);
      break;
    }
    default:
      profit = quantity;
      profit_unit = 0;
      if (application) text = application->AppendFromUnit(profit, profit_unit);
      break;
  }
  if (label_value_get) label_value_get->text = text;
  if (label_value_get_ui) label_value_get_ui->text = text;
  if (icon_reward && _CurrencyData) {
    // A reward without an icon leaves the previous sprite in place.
    if (const std::string* icon = _CurrencyData->GetIcon(_BonusCurrencyId)) {
      icon_reward->sprite = *icon;
    }
  }
}

// Returns true only when the tap hit the object and was used up by it.
bool BonusManager::PostPositionBonusCoins(platform::Vec3 position) {
  const ApplicationManager* application = ApplicationManager::Instance;
  if (IsEnable || !IsReady || (application && application->IsDialogEnable) ||
      !is_enabled_bonus_currency || !transform_bonus_coins) {
    return false;
  }
  // Kept in a member because the tap effects and the coin payment start from this spot, even if
  // the object has moved on by then.
  position_bonus_coins = transform_bonus_coins->position();
  // The hit box is centred on the object and its edges do not count: with a width of 2 and the
  // object at x = 5, taps strictly between 4 and 6 hit.
  if (std::abs(position.x - position_bonus_coins.x) >= width_bonus_currency / 2.0f ||
      std::abs(position.y - position_bonus_coins.y) >= height_bonus_currency / 2.0f) {
    return false;
  }
  EnableBonusCurrency();
  return true;
}

// FreeCash is paid on the tap itself; every other reward opens the popup and is paid after a
// video.
void BonusManager::EnableBonusCurrency() {
  if (_BonusCurrencyId == BonusId::FreeCash) {
    if (GameActionManager* effects = GameActionManager::Instance) {
      effects->InstanceFxTapCoins(position_bonus_coins + kEffectsBelow);
      effects->InstanceFxTapFlower(position_bonus_coins + kEffectsBelow);
    }
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::BalloonClick, kVolume);
    // No video was watched, but this shares the payment, the time stamp and the restart of the
    // appearance with the video path.
    OnWatchAdsCompleted(BonusId::FreeCash, Quantity(BonusId::FreeCash));
    return;
  }
  EnableHud();
}

void BonusManager::EnableHud() {
  // Together with the same test in DisableHud this keeps the calls paired: one SetDialog and
  // DisableTouch per opening, one UnSetDialog and EnableTouch per closing.
  if (IsEnable) return;
  IsEnable = true;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, transform_hub_reward, Transform_Panel);
  }
  if (GameManager* board = GameManager::Instance) board->DisableTouch();
  _VideoOffer.Shown();
  Tap(this);
}

void BonusManager::DisableHud() {
  if (!IsEnable) return;
  IsEnable = false;
  if (GameManager* board = GameManager::Instance) board->EnableTouch();
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, transform_hub_reward, Transform_Panel);
  }
}

void BonusManager::InteractWatchAdsForReward() {
  if (!IsEnable) return;
  Tap(this);
  // Copied at the press, because the answer comes through a callback and is compared with the
  // reward held at that moment.
  const BonusId offered = _BonusCurrencyId;
  _VideoOffer.Ask([this, offered](bool watched) {
    // An answer after the popup closed finds no offer left to pay.
    if (!watched || !IsEnable || offered != _BonusCurrencyId) return;
    platform::Log::Debug("InteractWatchAdsForReward");
    OnWatchAdsCompleted(offered, Quantity(offered));
  });
}

// Closing pays nothing and writes no stamp, so the object stays out and can be tapped again.
void BonusManager::InteractClose() {
  Tap(this);
  DisableHud();
}

// Pays the reward, then starts the next wait. `quantity` is not used for the two cash rewards,
// which pay the stored profit and profit_unit.
void BonusManager::OnWatchAdsCompleted(BonusId id, int quantity) {
  GameManager* board = GameManager::Instance;
  switch (id) {
    case BonusId::FreeDiamonds:
      if (board) {
        board->CliamReward(ClaimRewardType::Diamond, quantity, 0, EquipmentEnums::AbilityId::None,
                           BuffType::Box, LedgerEnums::Source::Bonus);
      }
      break;
    case BonusId::FreeCash:
    case BonusId::X5Cash:
      // The amount the object showed is the amount paid.
      if (board)
        board->FxEarnCoin(profit, profit_unit, position_bonus_coins, LedgerEnums::Source::Bonus);
      break;
    case BonusId::X5RewardCoins:
      if (board) {
        board->CliamReward(ClaimRewardType::Buff, quantity, 0, EquipmentEnums::AbilityId::None,
                           BuffType::X5RewardCoins, LedgerEnums::Source::Bonus);
      }
      break;
    case BonusId::RandomBox:
      if (board) {
        board->CliamReward(ClaimRewardType::Car, quantity, 0, EquipmentEnums::AbilityId::None,
                           BuffType::Box, LedgerEnums::Source::Bonus);
      }
      break;
    case BonusId::None:
      break;
  }
  // Has to come before RestartAppearance, which derives the wait from this stamp. With the old
  // stamp the wait could come out as 0 and the object would return at once; with the new one it is
  // about kAppearSeconds.
  PlayerData::_LastTimeAppearBonusCurrency = Helper::GetUtcTimeString();
  PlayerData::SaveLastTimeAppearBonusCurrency();
  RestartAppearance();
  // Does nothing after a FreeCash tap, which never opened the popup.
  DisableHud();
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::GetBonus);
}

// A snapshot of the bonus state. The position is left out when there is no object, so readers have
// to expect "x" and "y" to be absent.
platform::Json BonusManager::ToJson() const {
  platform::Json bonus = {{"shown", is_enabled_bonus_currency},
                          {"id", std::string(EnumName(_BonusCurrencyId))},
                          {"amount", profit},
                          {"amount_unit", profit_unit},
                          {"label_value_get", label_value_get ? label_value_get->text : ""},
                          {"popup", IsEnable},
                          {"waitingForVideo", _isViewAd()}};
  if (transform_bonus_coins) {
    const platform::Vec3 at = transform_bonus_coins->position();
    bonus["x"] = at.x;
    bonus["y"] = at.y;
  }
  return bonus;
}

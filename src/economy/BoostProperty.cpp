// An offer of the boost shop.
#include "economy/BoostProperty.h"

#include <string>

#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/ClaimRewardType.h"
#include "core/CurrencyEnums.h"
#include "core/Helper.h"
#include "core/TextFormat.h"
#include "platform/settings_store.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"

namespace {

// Turns one row of the boost table into an offer and sells it. Init takes the fixed parts from the
// row, Refresh works out the coins from the board's present earning rate and the offer's length,
// and InteractBuy repeats that before it trades diamonds for coins. Every amount travels as a
// value with a unit, and both must be passed on together.
constexpr double kDaySeconds = 86400.0;

const std::string& DescriptionOf(BoostData::TimeJumpId id) {
  switch (id) {
    case BoostData::TimeJumpId::SevenDay:
      return ApplicationLanguage::Text_description_time_jump_7_day;
    case BoostData::TimeJumpId::FourteenDay:
      return ApplicationLanguage::Text_description_time_jump_14_day;
    case BoostData::TimeJumpId::ThirtyDay:
      return ApplicationLanguage::Text_description_time_jump_30_day;
    case BoostData::TimeJumpId::OneDay:
      // One day leaves the switch and shares the final return, so an id outside the enum also
      // reads as a one-day offer.
      break;
  }
  return ApplicationLanguage::Text_description_time_jump_1_day;
}

// The earning per second the offers are worth: what the earning cars (not the top row's)
// make with the equipment bonus but without the timed coin boosts, which run for minutes and
// must not be sold for days. At least one coin a second.
void BaseProfitPerSec(double& value, int& unit) {
  EarningManager::BoardProfit(value, unit);
  if (const EarningManager* earning = EarningManager::Instance) {
    Helper::AddPercents(value, unit, earning->profit_data, earning->profit_unit);
    Helper::FixUnit(value, unit);
  }
  // The floor applies in unit 0 only, since a value below 1 in a higher unit can still be worth
  // more than a coin. A rate of 0.4 in unit 0 becomes 1.
  if (unit == 0 && value < 1.0) value = 1.0;
}

}  // namespace

double BoostProperty::JumpSeconds(BoostData::TimeJumpId id) {
  switch (id) {
    case BoostData::TimeJumpId::SevenDay:
      return 7 * kDaySeconds;
    case BoostData::TimeJumpId::FourteenDay:
      return 14 * kDaySeconds;
    case BoostData::TimeJumpId::ThirtyDay:
      return 30 * kDaySeconds;
    case BoostData::TimeJumpId::OneDay:
      break;
  }
  return kDaySeconds;
}

void BoostProperty::Init(const BoostData::TimeJumpProperty& row) {
  // Keeps a pointer to the row, not a copy, so the table must outlive this view.
  boost_property = &row;
  time_jump_id = row.time_jump_id;
  price_buy = row.price_diamonds;
  if (description_jump_time) description_jump_time->text = DescriptionOf(time_jump_id);
  if (icon) icon->sprite = row.icon;
  if (label_price_buy) label_price_buy->text = std::to_string(price_buy);
}

void BoostProperty::Refresh() {
  double perSec = 0.0;
  int perSecUnit = 0;
  BaseProfitPerSec(perSec, perSecUnit);
  // A thirty-day offer takes the rate over 30 * 86400 = 2592000 seconds.
  Helper::GetCashWithTime(profit, profit_unit, perSec, perSecUnit, JumpSeconds(time_jump_id));
  if (description_value_coins && ApplicationManager::Instance) {
    description_value_coins->text =
        TextFormat::Format(ApplicationLanguage::Text_label_get,
                           {ApplicationManager::Instance->AppendFromCashUnit(profit, profit_unit)});
  }
}

void BoostProperty::InteractBuy() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, 1.0f);
  ApplicationManager* application = ApplicationManager::Instance;
  GameManager* board = GameManager::Instance;
  // A price of zero or less is not for sale, which also covers a view whose Init has not run yet.
  if (!application || !board || price_buy <= 0) return;
  // The earnings may have changed since the shop opened, so the amount is worked out again and the
  // text matches what is paid.
  Refresh();
  platform::SettingsStore::Batch batch;
  if (!application->IsMinusCurrency(price_buy, 0, CurrencyEnums::CurrencyId::Diamonds,
                                    LedgerEnums::Source::Boost)) {
    application->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Diamonds);
    return;
  }
  board->CliamReward(ClaimRewardType::Coin, profit, profit_unit, EquipmentEnums::AbilityId{},
                     BuffType{}, LedgerEnums::Source::Boost);
}

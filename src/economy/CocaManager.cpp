// The coin-to-coca exchange.
#include "economy/CocaManager.h"

#include <cmath>

#include "board/GameManager.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"

namespace {

constexpr float kOwnVolume = -1.0f;
constexpr double kCoinsPerCoca = 10000.0;

void PlayTap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton, kOwnVolume);
}

void SetLabel(platform::Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

// The rate has to be set before the dialog opens, since Min() and the cost calculation both use
// it.
void CocaManager::OnSingletonAwake() { _CoinExchange = kCoinsPerCoca; }

void CocaManager::EnableHud() {
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, _TransformHud, Transform_Panel);
  }
  isOpen_ = true;
  SetLabel(_UiCocaManager._LabelCurrencyExchange,
           ApplicationLanguage::Text_label_currency_exchange);
  SetLabel(_UiCocaManager._LabelExchange, ApplicationLanguage::Text_label_exchange);
  // The shop's Text_label_max says "fully upgraded"; the exchange needs "as many as possible".
  SetLabel(_UiCocaManager._LabelMax,
           ApplicationLanguage::GetTextValue("Text_currency_exchange_max").value_or("Max"));
  SetLabel(_UiCocaManager._LabelMin, ApplicationLanguage::Text_label_min);
  // Each opening starts from the smallest amount instead of the one chosen last time, and this
  // also fills in the cost and the amount text.
  Min();
}

void CocaManager::DisableHud() {
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, _TransformHud, Transform_Panel);
  }
  isOpen_ = false;
  if (GameManager* board = GameManager::Instance) board->EnableTouch();
}

// Compares the stored cost, not the amount, so it is right only after Recompute() has followed the
// last change of the amount.
bool CocaManager::IsCovered() const { return Ledger::CoversCoins(_Coin, _CoinUnit); }

void CocaManager::Recompute() {
  // Turns the amount into its cost at the current rate: 3 coca give a cost of 30000 coins. Value
  // and unit travel as a pair throughout, because large numbers are split between them.
  Helper::GetRealExchangeCoins(_Coin, _CoinUnit, _ExchangeValue, _ExchangeUnit, _CoinExchange, 0);
  ShowAmount();
}

void CocaManager::ShowAmount() {
  platform::Text* field = _UiCocaManager._IPValueExchange;
  if (!field) return;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    field->text = application->AppendFromUnit(_ExchangeValue, _ExchangeUnit);
  }
  field->color = platform::Color::Hex(IsCovered() ? kCoveredColour : kShortColour);
}

void CocaManager::Min() {
  // With 10000 coins the smallest amount is 1; with 9999 it is 0, so that the dialog does not open
  // on an amount the player cannot pay.
  _ExchangeValue = Ledger::CoversCoins(_CoinExchange, 0) ? 1.0 : 0.0;
  _ExchangeUnit = 0;
  Recompute();
}

void CocaManager::OnClickMin() {
  PlayTap(this);
  Min();
}

void CocaManager::OnClickPlus() {
  PlayTap(this);
  // There is no upper limit here: the amount may pass what the coins cover. It is then shown in
  // the short colour, and OnClickExchange() refuses it.
  Helper::AddValue(_ExchangeValue, _ExchangeUnit, 1.0, 0);
  Recompute();
}

void CocaManager::OnClickMinus() {
  PlayTap(this);
  // The amount is passed both as the operand and as the place for the result.
  Helper::MinusValue(_ExchangeValue, _ExchangeUnit, 1.0, 0, _ExchangeValue, _ExchangeUnit);
  Recompute();
}

void CocaManager::OnClickMax() {
  PlayTap(this);
  Helper::GetTimesValue(PlayerData::Coins, PlayerData::CoinUnit, _CoinExchange, 0, _ExchangeValue,
                        _ExchangeUnit);
  // The field shows a whole number: the fraction of a coca is left as coins, so the amount
  // shown is the amount credited and its cost is all the player pays.
  _ExchangeValue = std::floor(_ExchangeValue);
  Recompute();
  // A cost of all the coins must not be priced above them by a rounding in the last digit.
  if (!IsCovered()) {
    _Coin = PlayerData::Coins;
    _CoinUnit = PlayerData::CoinUnit;
    ShowAmount();
  }
}

void CocaManager::OnClickExchange() {
  PlayTap(this);
  if (!IsCovered()) return;
  {
    // Both balances reach the save together or not at all.
    platform::SettingsStore::Batch batch;
    if (!Ledger::DebitCoins(_Coin, _CoinUnit, LedgerEnums::Source::Exchange)) return;
    Ledger::CreditCoca(_ExchangeValue, _ExchangeUnit, LedgerEnums::Source::Exchange);
    if (_ExchangeValue == 0.0) {
      // The ledger books nothing for nothing; the exchange still saves and refreshes both
      // balances, as every exchange does.
      PlayerData::SaveCoins();
      PlayerData::SaveCoca();
      ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICoins);
      ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICoca);
    }
  }
  Min();
}

void CocaManager::OnClickClose() {
  PlayTap(this);
  DisableHud();
}

platform::Json CocaManager::ToJson() const {
  const platform::Text* field = _UiCocaManager._IPValueExchange;
  return {{"open", isOpen_},
          {"amount", platform::Json::array({_ExchangeValue, _ExchangeUnit})},
          {"cost", platform::Json::array({_Coin, _CoinUnit})},
          {"covered", IsCovered()},
          {"_IPValueExchange", field ? platform::Json(field->text) : platform::Json(nullptr)}};
}

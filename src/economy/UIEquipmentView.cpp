// An equipment row.
#include "economy/UIEquipmentView.h"

#include <cstdio>
#include <string>

#include "board/GameActionManager.h"
#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/GameData.h"
#include "core/MissionManagerExtension.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "economy/ShopManager.h"
#include "economy/ShopTexts.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"

namespace {

// Shows one ability's level, price and effect and sells the next level. InitUpgradeItems binds the
// row to its data; RefreshUi then rereads the saved level, recomputes price_ and redraws, while
// RefreshInteract updates the button alone. A paid upgrade goes through InteractUpgrade, a free
// one through ShopManager, and both end in OnUpgradeCompleted, which claims the reward through the
// board and refreshes the rows.
constexpr float kOwnVolume = -1.0f;

std::string AbilityText(const char* prefix, EquipmentEnums::AbilityId id) {
  // A negative id turns into a huge index here, so the range check below rejects it along with ids
  // past the end.
  const auto index = static_cast<std::size_t>(id);
  if (index >= EquipmentEnums::EquipmentKey.size()) return {};
  return ApplicationLanguage::GetTextValue(std::string(prefix) +
                                           std::string(EquipmentEnums::EquipmentKey[index]))
      .value_or(std::string());
}

}  // namespace

void UIEquipmentView::InitUpgradeItems(int id) {
  const GameData* data = GameData::Instance;
  row_ = data ? data->EquipmentData.GetData(id) : nullptr;
  // Without data the row stays inert: RefreshUi returns early and IsMaxLevel is true, which blocks
  // both the paid and the free upgrade.
  if (!row_) return;
  abilityId = row_->AbilityId;
  currencyId = row_->CurrencyId;
  level = PlayerData::GetEquipmentUpgrade(static_cast<int>(abilityId));
  RefreshUpgrade();
  RefreshUi();
}

void UIEquipmentView::RefreshUpgrade() {
  if (row_) price_ = ShopPrices::EquipmentPrice(*row_, level);
}

bool UIEquipmentView::IsMaxLevel() const {
  return !row_ || !ShopPrices::IsBelowMaxLevel(*row_, level);
}

void UIEquipmentView::RefreshUi() {
  if (!row_) return;
  level = PlayerData::GetEquipmentUpgrade(static_cast<int>(abilityId));
  RefreshUpgrade();
  if (text_level)
    text_level->text = TextFormat::Format(ApplicationLanguage::Text_description_lv, level);
  if (text_price) {
    text_price->text =
        IsMaxLevel() ? ApplicationLanguage::Text_label_max : ShopTexts::Price(price_);
  }
  if (const GameData* data = GameData::Instance) {
    if (icon_currency) {
      const std::string* sprite = data->CurrencyIcon.GetIconCurrency(currencyId);
      icon_currency->sprite = sprite ? *sprite : "coin";
    }
    if (icon_ability) {
      const std::string* sprite = data->EquipmentIconData.GetIcon(abilityId);
      icon_ability->sprite = sprite ? *sprite : "panel";
    }
  }
  if (text_name) text_name->text = AbilityText("Text_equipment_", abilityId);
  if (text_value) {
    // UpgradeValue 2.5 at level 4 gives 10, which %g prints without trailing zeros; the default
    // pattern makes it +10%. Unlike ShopPrices::Discount, this figure isn't capped at 100.
    const double percent = static_cast<double>(row_->UpgradeValue) * level;
    char number[32];
    std::snprintf(number, sizeof number, "%g", percent);
    text_value->text = TextFormat::Format(
        ApplicationLanguage::GetTextValue("Text_equipment_value").value_or("+{0}%"), {number});
  }
  RefreshInteract();
}

void UIEquipmentView::RefreshInteract() {
  if (!button_upgrade) return;
  using Id = CurrencyEnums::CurrencyId;
  // For another currency the button keeps the state it had, so a tap can still reach
  // InteractUpgrade, which makes its own checks.
  if (currencyId != Id::Diamonds && currencyId != Id::Coca && currencyId != Id::Cash) return;
  button_upgrade->interactable = !IsMaxLevel() && ShopTexts::Covers(currencyId, price_);
}

bool UIEquipmentView::CanShowFreeButton() const {
  // An ability without a maximum never offers it.
  return row_ && row_->MaxLevel > 0 && level < row_->MaxLevel;
}

void UIEquipmentView::RefreshFreeButton(bool enable) {
  if (button_free) button_free->node().SetActive(enable && CanShowFreeButton());
}

void UIEquipmentView::InteractUpgrade() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, kOwnVolume);
  ApplicationManager* application = ApplicationManager::Instance;
  if (!application || IsMaxLevel()) return;
  // A row priced in a currency that cannot pay (the garage) is never sold.
  if (currencyId == CurrencyEnums::CurrencyId::Garage) {
    platform::Log::Error("shop: ability " + std::string(EnumName(abilityId)) +
                         " is priced in a currency that cannot pay");
    return;
  }
  // The payment and the new level reach the save together or not at all.
  platform::SettingsStore::Batch batch;
  // Tests and takes the payment in one call; on refusal nothing has been upgraded yet, so an alert
  // and a return are enough.
  if (!application->IsMinusCurrency(price_.value, price_.unit, currencyId,
                                    LedgerEnums::Source::Shop)) {
    application->AlertNotEnoughCurrency(currencyId);
    return;
  }
  // Runs only after the payment went through, since the refresh inside replaces price_ with the
  // next level's price.
  OnUpgradeCompleted();
  // Posted after the upgrade so that listeners, such as the shop's coin handler, judge the buttons
  // by the new price.
  ShopTexts::PostPaid(this, currencyId);
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::UpgradeLevelUp, kOwnVolume);
}

void UIEquipmentView::InteractFreeUpgrade() {
  // The shop owns the single video offer, so the row only passes on its ability and is called back
  // through OnUpgradeCompleted.
  if (ShopManager* shop = ShopManager::Instance) shop->InteractFreeUpgrade(abilityId);
}

void UIEquipmentView::OnUpgradeCompleted() {
  if (GameManager* board = GameManager::Instance) {
    board->CliamReward(ClaimRewardType::Upgrade, 1.0, 0, abilityId, BuffType::Box);
  }
  // Must follow the claim, because each row rereads its level from PlayerData; a free upgrade also
  // relies on this redraw.
  if (ShopManager* shop = ShopManager::Instance) shop->RefreshEquipmentViews();
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::UpgradeItem);
  GameActionManager* effects = GameActionManager::Instance;
  if (icon_ability) {
    if (GameManager* board = GameManager::Instance) board->FxShakeScale(icon_ability->node());
    if (effects) effects->InstanceFxLevelUpItems(ShopTexts::WorldOf(icon_ability->node()));
  }
  if (effects && button_upgrade) effects->InstanceFxTap(ShopTexts::WorldOf(button_upgrade->node()));
}

void UIEquipmentView::GetPrice(double& value, int& unit) const {
  value = price_.value;
  unit = price_.unit;
}

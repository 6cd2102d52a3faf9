// A car-upgrade row.
#include "economy/CarUpgradeItem.h"

#include <string>

#include "board/GameActionManager.h"
#include "board/GameManager.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/GameData.h"
#include "core/MissionManagerExtension.h"
#include "core/PlayerData.h"
#include "economy/ShopTexts.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"

namespace {

// Shows one car level's upgrade and buys the next one with coins. SetUpgradeItem looks up the
// level's table entries, Refresh derives price, earning, damage and button state from the saved
// upgrade count, and InteractUpgradeItems pays, raises that count and refreshes. SetUpgradeItem
// has to run first, because without a table row Refresh does nothing and the car counts as locked.
constexpr float kTalkChance = 0.3f;
constexpr float kOwnVolume = -1.0f;
const platform::Color kLockedTint = platform::Color::Hex(0x000000);

}  // namespace

void CarUpgradeItem::SetUpgradeItem(int id) {
  level = id + 1;
  const GameData* data = GameData::Instance;
  if (!data) return;
  // Cleared before the search, so a view set up again for a level that the table lacks does not
  // keep the former car's row.
  row_ = nullptr;
  for (const ItemNodeData& candidate : data->ItemDataGroup._ItemNodeDatas) {
    // The search runs to the end, so of two rows with the same level the later one wins.
    if (candidate.Level == level) row_ = &candidate;
  }
  bullet_ = data->BulletsData.GetBullets(level);
  if (text_number) text_number->text = std::to_string(level);
  if (icon) {
    const std::string* sprite = data->ItemNodeIdleImage.GetIcon(level);
    // Without a table icon the sprite name is built from the level, for example "car_7" for id 6.
    icon->sprite = sprite ? *sprite : "car_" + std::to_string(level);
  }
  Refresh();
}

bool CarUpgradeItem::IsUnlocked() const { return row_ && level <= PlayerData::LastLevelUnlocked; }

void CarUpgradeItem::Refresh() {
  const GameData* data = GameData::Instance;
  if (!row_ || !data) return;
  number_upgrade = PlayerData::GetNumberUpgradeItemProfitCoefficient(level);
  price = ShopPrices::CarUpgradePrice(*row_, ShopPrices::UpgradeDiscount(*data), number_upgrade);
  earning = ShopPrices::CarEarning(*row_, number_upgrade);
  // A level without bullet data gets a default amount for its damage.
  damage = bullet_ ? ShopPrices::CarDamage(*bullet_, number_upgrade) : ShopAmount{};

  const bool unlocked = IsUnlocked();
  auto set = [unlocked](platform::Text* text, const std::string& shown) {
    if (text) text->text = unlocked ? shown : ShopTexts::kHidden;
  };
  set(text_name, ApplicationLanguage::GetItemName(level));
  set(text_price, ShopTexts::Price(price));
  set(text_earning, ShopTexts::Earning(earning));
  set(text_damage, ShopTexts::Damage(damage));
  if (icon) icon->color = unlocked ? platform::Color::White() : kLockedTint;
  if (button_upgrade_item) {
    // The button state is a snapshot of the balance at this refresh. A tap is therefore still
    // checked by the payment itself.
    button_upgrade_item->interactable =
        unlocked && ShopTexts::Covers(CurrencyEnums::CurrencyId::Cash, price);
  }
}

void CarUpgradeItem::InteractUpgradeItems() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, kOwnVolume);
  ApplicationManager* application = ApplicationManager::Instance;
  if (!IsUnlocked() || !application) return;
  // The payment and the upgrade count reach the save together or not at all.
  platform::SettingsStore::Batch batch;
  // Charges the price stored by the last Refresh, which is the one the row displays.
  if (!application->IsMinusCurrency(price.value, price.unit, CurrencyEnums::CurrencyId::Cash,
                                    LedgerEnums::Source::Shop)) {
    application->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Cash);
    return;
  }
  // The new count builds on the one the price was worked out from, so 4 upgrades become 5.
  PlayerData::SaveItemUpgradeProfitCoefficient(level, PlayerData::AddSaturated(number_upgrade, 1));
  // Has to follow both the payment and the save, since it reads the count and the balance back to
  // show the next price.
  Refresh();
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUpgradeItems, level);
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::UpgradeItem);
  // The voice line plays on about three upgrades in ten.
  if (platform::Random::Value() <= kTalkChance) {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::ItemTouchTalk, kOwnVolume);
  }
  GameActionManager* effects = GameActionManager::Instance;
  if (icon) {
    if (GameManager* board = GameManager::Instance) board->FxShakeScale(icon->node());
    if (effects) effects->InstanceFxLevelUpItems(ShopTexts::WorldOf(icon->node()));
  }
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::UpgradeLevelUp, kOwnVolume);
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICoins);
  if (effects && text_price) effects->InstanceFxTap(ShopTexts::WorldOf(text_price->node()));
}

// The car page.
#include "economy/UIItemView.h"

#include <algorithm>
#include <string>

#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/MissionManagerExtension.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "economy/ShopTexts.h"
#include "platform/settings_store.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"
#include "ui/MessageManager.h"

namespace {

constexpr float kOwnVolume = -1.0f;
const platform::Color kLockedTint = platform::Color::Hex(0x000000);

void SetText(platform::Text* text, const std::string& value) {
  if (text) text->text = value;
}

void SetShown(platform::Button* button, bool shown) {
  if (button) button->node().SetActive(shown);
}

void SetFill(platform::Image* bar, float fill) {
  if (bar) bar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

// The stored level that CarPageState weighs against the unlocked one; InteractAdFree moves it on
// after each watched video.
int LastLevel() {
  return PlayerData::LoadPref(UIItemView::kLastLevelKey, UIItemView::kLastLevelDefault);
}

}  // namespace

// Turns the page to a level: it loads the table data and icons, then the amounts through
// RefreshData. The texts and buttons are not redrawn, so callers follow it with RefreshEnabled.
void UIItemView::InitParameters(CurrencyEnums::CurrencyId currency, int newLevel) {
  currency_id = currency;
  // The clamp requires total_items to be at least 1.
  level = std::clamp(newLevel, 1, total_items);
  const GameData* data = GameData::Instance;
  if (!data) return;
  if (icon_currency) {
    const std::string* sprite = data->CurrencyIcon.GetIconCurrency(currency);
    icon_currency->sprite = sprite ? *sprite : "coin";
  }
  // Cleared first, so a level without a table row does not keep the previous car's row.
  // RefreshData then returns early and the page is drawn as locked. If a level occurs twice in the
  // table, the last entry wins.
  row_ = nullptr;
  for (const ItemNodeData& candidate : data->ItemDataGroup._ItemNodeDatas) {
    if (candidate.Level == level) row_ = &candidate;
  }
  bullet_ = data->BulletsData.GetBullets(level);
  if (const auto* bars = data->ItemShopDetail.GetItem(level)) {
    SetFill(bar_earning, bars->Earning);
    SetFill(bar_speed, bars->Speed);
    SetFill(bar_damage, bars->Damage);
  }
  price_diamonds = data->ItemDiamondPrices.GetPrice(level);
  buy_from_level = row_ ? row_->BuyFromLevel : 0;
  if (icon) {
    const std::string* sprite = data->ItemNodeIdleImage.GetIcon(level);
    // Without a table entry the sprite name is built from the level, for example "car_7".
    icon->sprite = sprite ? *sprite : "car_" + std::to_string(level);
  }
  RefreshData();
}

// Recomputes the stored amounts from the save and the tables and draws nothing. Run it before
// RefreshEnabled or RefreshNotice when a purchase or a discount may have changed a price.
void UIItemView::RefreshData() {
  const GameData* data = GameData::Instance;
  if (!data || !row_) return;
  number_buy = PlayerData::GetNumberBuyItemProfitCoefficient(level);
  number_upgrade = PlayerData::GetNumberUpgradeItemProfitCoefficient(level);
  discount_buy = ShopPrices::BuyDiscount(*data);
  // Read before the upgrade price below, which takes this discount as an argument.
  discount_upgrade = ShopPrices::UpgradeDiscount(*data);
  Helper::Car_CurrentPrice(level, price.value, price.unit);
  price_upgrade = ShopPrices::CarUpgradePrice(*row_, discount_upgrade, number_upgrade);
  earning = ShopPrices::CarEarning(*row_, number_upgrade);
  // A car without bullet data shows zero damage instead of keeping the previous car's figure.
  damage = bullet_ ? ShopPrices::CarDamage(*bullet_, number_upgrade) : ShopAmount{};
}

// The state depends on the shown level, the highest unlocked level and the stored video level, so
// this must run after any of them changes.
void UIItemView::RefreshEnabled() {
  state = CarPageState::For(level, PlayerData::LastLevelUnlocked, LastLevel());
  RefreshDisplay();
}

void UIItemView::RefreshDisplay() {
  const int unlocked = PlayerData::LastLevelUnlocked;
  // One text says both the level and how far it lies along the line of cars.
  SetText(text_level, TextFormat::Format(ApplicationLanguage::Text_description_lv, level) + "/" +
                          std::to_string(total_items));
  if (new_marker) new_marker->SetActive(level == unlocked);
  SetShown(button_ad_free, state.showsVideo);
  // The offer is reported only when the button goes from hidden to shown. Coin changes redraw the
  // page often, and each redraw would otherwise count as a new offer.
  if (state.showsVideo && !videoShown_) videoOffer_.Shown();
  videoShown_ = state.showsVideo;
  // A level without a table row is drawn as locked, because its amounts were never computed.
  if (!row_ || !state.is_unlock) {
    ShowLocked();
  } else {
    ShowUnlocked();
  }
}

void UIItemView::ShowLocked() {
  // The black tint leaves only the outline of the car visible.
  if (icon) icon->color = kLockedTint;
  for (platform::Text* text :
       {text_name, text_earning, text_damage, text_price, text_price_diamonds}) {
    SetText(text, ShopTexts::kHidden);
  }
  SetText(text_discount_buy, "");
  SetText(text_discount_upgrade, "");
  // InitParameters has already filled the bars with the real figures, so they are emptied here to
  // keep a locked car's strength hidden.
  SetFill(bar_earning, 0.0f);
  SetFill(bar_speed, 0.0f);
  SetFill(bar_damage, 0.0f);
  SetShown(button_buy, false);
  SetShown(button_unlock, false);
  SetShown(button_not_unlocked, false);
}

void UIItemView::ShowUnlocked() {
  if (icon) icon->color = platform::Color::White();
  SetText(text_name, ApplicationLanguage::GetItemName(level));
  SetText(text_discount_buy, ShopTexts::Discount(discount_buy));
  SetText(text_discount_upgrade, ShopTexts::Discount(discount_upgrade));
  SetText(text_earning, ShopTexts::Earning(earning));
  SetText(text_damage, ShopTexts::Damage(damage));
  SetText(text_price, ShopTexts::Price(price));
  SetText(text_price_diamonds, std::to_string(price_diamonds));
  // The three buttons are compared with one value, so at most one of them is shown.
  const CarPageState::Offer offer = state.offer();
  SetShown(button_not_unlocked, offer == CarPageState::Offer::NotUnlocked);
  SetShown(button_buy, offer == CarPageState::Offer::Coins);
  SetShown(button_unlock, offer == CarPageState::Offer::Diamonds);
  // This only greys the button out; whether the payment succeeds is decided by IsMinusCurrency
  // when it is pressed.
  if (button_buy) button_buy->interactable = ShopTexts::Covers(currency_id, price);
  if (button_unlock) button_unlock->interactable = price_diamonds <= PlayerData::Diamonds;
}

void UIItemView::InteractBuyItems() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, kOwnVolume);
  const CarPageState::Offer offer = state.offer();
  // The offer is worked out again from the state, so a press that arrives when nothing is for sale
  // does nothing beyond the sound.
  if (!row_ || (offer != CarPageState::Offer::Coins && offer != CarPageState::Offer::Diamonds)) {
    return;
  }
  GameManager* board = GameManager::Instance;
  ApplicationManager* application = ApplicationManager::Instance;
  if (!board || !application) return;
  // Tested before any payment, so the player is not charged when the board has no room for the
  // car.
  if (!board->IsFreeIndexGrid()) {
    MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_no_more_park);
    return;
  }
  // Diamonds are used either because the page offers this car for them or because the page's own
  // currency is diamonds. Both cases charge price_diamonds, not the coin price.
  const bool inDiamonds =
      offer == CarPageState::Offer::Diamonds || currency_id == CurrencyEnums::CurrencyId::Diamonds;
  const CurrencyEnums::CurrencyId paid =
      inDiamonds ? CurrencyEnums::CurrencyId::Diamonds : currency_id;
  // The payment, the purchase count and the box reach the save together or not at all.
  platform::SettingsStore::Batch batch;
  // Diamond prices are plain counts, so they go in with unit 0; other currencies pass the value
  // together with its unit.
  const bool done =
      inDiamonds
          ? application->IsMinusCurrency(price_diamonds, 0, paid, LedgerEnums::Source::Shop)
          : application->IsMinusCurrency(price.value, price.unit, paid, LedgerEnums::Source::Shop);
  // A failed payment leaves before OnBought, so neither the purchase count nor the board changes.
  if (!done) {
    application->AlertNotEnoughCurrency(paid);
    return;
  }
  // Called while the batch is still alive, so that what it saves is grouped with the payment.
  OnBought(level, paid);
}

void UIItemView::InteractAdFree() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, kOwnVolume);
  const GameManager* board = GameManager::Instance;
  // The video has its own condition and does not depend on offer(), so it can appear beside a buy
  // button.
  if (!board || !state.showsVideo) return;
  if (!board->IsFreeIndexGrid()) {
    MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_no_more_park);
    return;
  }
  // A watched video pays the level it was offered for, even when the page has turned or
  // closed while it played.
  const int videoLevel = level;
  videoOffer_.Ask([this, videoLevel](bool watched) {
    if (!watched) return;
    platform::SettingsStore::Batch batch;
    // With level 10 unlocked this stores 8. It must precede OnBought, whose RefreshEnabled reads
    // the value back to decide whether the video button stays.
    PlayerData::SavePref(kLastLevelKey, PlayerData::LastLevelUnlocked - 2);
    OnBought(videoLevel, CurrencyEnums::CurrencyId::Ads);
  });
}

// The common end of a paid and a video purchase. The bought level is passed in because the page
// may show another one by the time a video ends.
void UIItemView::OnBought(int boughtLevel, CurrencyEnums::CurrencyId paid) {
  // The count is saved first, since the refresh below reads it again. The saturated addition stops
  // at the limit instead of wrapping to a negative count.
  PlayerData::SaveItemProfitCoefficient(
      boughtLevel,
      PlayerData::AddSaturated(PlayerData::GetNumberBuyItemProfitCoefficient(boughtLevel), 1));
  RefreshData();
  RefreshEnabled();
  // Queued when the board filled meanwhile: a car paid for never vanishes.
  if (GameManager* board = GameManager::Instance) board->SetBoxReward(boughtLevel, true);
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::BuyItem);
  // The test is on the page's currency, not on what was paid, so a car bought with diamonds or a
  // video on a coin page is remembered for OpeningLevel too.
  if (currency_id == CurrencyEnums::CurrencyId::Cash) last_level_bought = boughtLevel;
  if (paid != CurrencyEnums::CurrencyId::Ads) ShopTexts::PostPaid(this, paid);
}

void UIItemView::TurnTo(int newLevel) {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, kOwnVolume);
  InitParameters(CurrencyEnums::CurrencyId::Cash, newLevel);
  RefreshEnabled();
}

// Paging stops at the last car and does not wrap round; the previous button stops at level 1 in
// the same way.
void UIItemView::InteractNextItems() { TurnTo(std::min(level + 1, total_items)); }

void UIItemView::InteractPreviousItems() { TurnTo(std::max(level - 1, 1)); }

void UIItemView::RefreshNotice() { notice.Arm(price_upgrade); }

int UIItemView::OpeningLevel() const {
  if (last_level_bought > 0) return last_level_bought;
  // Before any remembered purchase the page opens four levels below the newest car: 10 unlocked
  // gives 6, while 3 unlocked would give -1 and is raised to 1.
  return std::max(1, PlayerData::LastLevelUnlocked - 4);
}

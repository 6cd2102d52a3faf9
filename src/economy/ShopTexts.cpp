// Shared texts and checks of the shop's views.
#include "economy/ShopTexts.h"

#include <cmath>
#include <cstdio>

#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "platform/camera.h"
#include "ui/ApplicationLanguage.h"
#include "ui/MessageManager.h"

namespace {

constexpr int kAmountDecimals = 2;

std::string WithDecimals(ShopAmount amount) {
  // Without the application manager the amount is empty, and the earning and damage sentences are
  // still built around it.
  ApplicationManager* application = ApplicationManager::Instance;
  return application ? application->AppendFromUnit(amount.value, amount.unit, kAmountDecimals)
                     : std::string();
}

}  // namespace

std::string ShopTexts::Price(ShopAmount amount) {
  ApplicationManager* application = ApplicationManager::Instance;
  return application ? application->AppendPriceFromUnit(amount.value, amount.unit) : std::string();
}

std::string ShopTexts::Earning(ShopAmount amount) {
  return TextFormat::Format(ApplicationLanguage::Text_description_earning_each_sec,
                            {WithDecimals(amount)});
}

std::string ShopTexts::Damage(ShopAmount amount) {
  return TextFormat::Format(ApplicationLanguage::Text_description_damage_each_hit,
                            {WithDecimals(amount)});
}

std::string ShopTexts::Discount(double fraction) {
  // Written as a negated comparison so that NaN is also treated as no discount.
  if (!(fraction > 0.0)) return {};
  char percent[32];
  // The fraction becomes a percentage: 0.125 is shown as "-12.50%".
  std::snprintf(percent, sizeof percent, "-%.2f%%", fraction * 100.0);
  return percent;
}

bool ShopTexts::Covers(CurrencyEnums::CurrencyId currency, ShopAmount price) {
  using Id = CurrencyEnums::CurrencyId;
  switch (currency) {
    case Id::Diamonds: {
      // The big amount is expanded to a plain number first: value 1.5 at unit 1 is 1500. A price
      // of 2.9 at unit 0 is cut to 2, so two diamonds cover it.
      const double whole = std::trunc(price.value * std::pow(1000.0, price.unit));
      // A price too large for a double becomes infinite and counts as not covered. Comparing in
      // floating point avoids converting such a price to an integer.
      return std::isfinite(whole) && whole <= PlayerData::Diamonds;
    }
    case Id::Coca:
      return Helper::IsEqualOrSmaller(PlayerData::Coca, PlayerData::CocaUnit, price.value,
                                      price.unit);
    case Id::Cash:
      return Helper::IsEqualOrSmaller(PlayerData::Coins, PlayerData::CoinUnit, price.value,
                                      price.unit);
    case Id::Ads:
      return true;
    default:
      // Any other currency is reported as unaffordable, so a buy button that depends on this stays
      // disabled.
      return false;
  }
}

// Meant to be called after the balance has changed. The coin event also reaches
// ShopManager::HandleRefreshCoins, which then updates the open panel or the badges.
void ShopTexts::PostPaid(const void* sender, CurrencyEnums::CurrencyId currency) {
  using Id = CurrencyEnums::CurrencyId;
  using Action = ActionEnums::ActionID;
  switch (currency) {
    case Id::Diamonds:
      ActionManagerExtension::PostActionEvent(sender, Action::RefreshUIDiamonds);
      break;
    case Id::Coca:
      ActionManagerExtension::PostActionEvent(sender, Action::RefreshUICoca);
      break;
    case Id::Cash:
      ActionManagerExtension::PostActionEvent(sender, Action::RefreshUICoins);
      break;
    case Id::Ads:
      // Ads have no counter to refresh, so this case shows a message instead. UIItemView::OnBought
      // therefore skips the call for a car paid by video.
      MessageManagerExtension::ShowMessage(sender,
                                           ApplicationLanguage::Text_description_no_more_ads);
      break;
    default:
      break;
  }
}

platform::Vec3 ShopTexts::WorldOf(const platform::Node& widget) {
  const platform::Camera* camera = platform::Camera::main();
  // The widget's position is used directly as a screen point, which the camera then maps into the
  // world.
  const platform::Vec2 screen = widget.position().XY();
  // With no main camera the screen coordinates are returned unconverted, at z 0.
  return camera ? camera->ScreenToWorldPoint(screen) : platform::Vec3{screen.x, screen.y, 0.0f};
}

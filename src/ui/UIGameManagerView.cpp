// Layout of the HUD on the 720 x 1280 canvas, inside the bands of HudLayout: the balances and
// the level along the top, the income under the coins, the free-purchase banner under them,
// and the purchase button at the bottom.
#include <string>

#include "platform/widgets.h"
#include "ui/HudLayout.h"
#include "ui/UIGameManager.h"

namespace {

// Rows of the top band and the bottom band.
constexpr float kTopRow = HudLayout::BelowTop(55.0f);
// The row arguments lie 52 apart (107 - 55), which is half of a 64-high top strip plus half of a
// 40-high lower strip, so the two rows of counters meet without overlapping. Changing either
// height in AddCounter calls for new figures here.
constexpr float kIncomeRow = HudLayout::BelowTop(107.0f);
constexpr float kBannerRow = HudLayout::BelowTop(150.0f);
constexpr float kPurchaseRow = HudLayout::AboveBottom(80.0f);
constexpr unsigned kPanelTint = 0x1d2b3a;
constexpr unsigned kCoinColour = 0xffd54a;
constexpr unsigned kDiamondColour = 0x7fd8ff;
constexpr unsigned kCocaColour = 0xd9a066;
constexpr unsigned kRedPackColour = 0xff8a80;

// The position is relative to the parent, so moving a strip carries its icon and text along.
// Create keeps raw pointers to several of these nodes in the HUD, so they must stay in the tree
// for as long as the HUD uses them.
platform::Node& AddNode(platform::Node& parent, const char* name, platform::Vec2 at,
                        platform::Vec2 size) {
  platform::Node& node = parent.AddChild(name);
  node.SetLocalPosition({at.x, at.y, 0.0f});
  node.SetSize(size);
  return node;
}

// Of the images made in this file, just the two purchase buttons are raycast targets. Panels, bars
// and icons pass false so that an image lying over a button does not take its taps.
platform::Image& AddImage(platform::Node& node, std::string sprite, platform::Color color,
                          bool raycastTarget) {
  auto& image = node.Add<platform::Image>();
  image.sprite = std::move(sprite);
  image.color = color;
  image.raycastTarget = raycastTarget;
  return image;
}

// Leaves the string itself unset; the HUD's own code has to fill it through the pointer stored in
// Create.
platform::Text& AddText(platform::Node& node, float fontSize, platform::Color color,
                        platform::TextAnchor alignment = platform::TextAnchor::Center) {
  auto& text = node.Add<platform::Text>();
  text.fontSize = fontSize;
  text.color = color;
  text.alignment = alignment;
  text.bold = true;
  return text;
}

// A rounded strip with an icon at its left end; returns the strip.
platform::Node& AddCounter(platform::Node& root, const char* name, platform::Vec2 at, float width,
                           const char* iconName, const std::string& iconSprite,
                           platform::Color iconColour) {
  // The row decides the height: 64 in the top row, 40 in any other. The exact float comparison
  // works because callers pass the kTopRow constant itself; a computed or nudged y would silently
  // get the small strip.
  const float height = at.y == kTopRow ? 64.0f : 40.0f;
  platform::Node& strip = AddNode(root, name, at, {width, height});
  AddImage(strip, "panel", platform::Color::Hex(kPanelTint, 0.85f), false);
  const float iconSize = height - 8.0f;
  // Puts the icon 2 units inside the strip's left edge. For a top strip 230 wide the icon is 56,
  // its centre (56 - 230) / 2 + 2 = -85 and its left edge -113, against -115 for the strip.
  platform::Node& icon =
      AddNode(strip, iconName, {(iconSize - width) * 0.5f + 2.0f, 0}, {iconSize, iconSize});
  AddImage(icon, iconSprite, iconColour, false);
  return strip;
}

}  // namespace

// Builds the whole widget tree under one root and fills in the component's pointers along the way.
// Nodes added later lie above earlier siblings, so the order of the calls is also the drawing
// order.
UIGameManager& UIGameManager::Create(platform::Node& canvas) {
  platform::Node& root = canvas.AddChild("UIGameManager");
  root.SetSize({0, 0});
  // The component is added before its widgets exist, so nothing that runs during Add may count on
  // the pointers assigned below.
  auto& hud = root.Add<UIGameManager>();

  // Coins and the income per second under them.
  platform::Node& coins = AddCounter(root, "CoinCounter", {-225, kTopRow}, 230, "icon_coins", "coin",
                                     platform::Color::White());
  platform::Node& coinText = AddNode(coins, "_TextCoins", {20, 0}, {170, 56});
  hud._TextCoins = &AddText(coinText, 34, platform::Color::Hex(kCoinColour));
  platform::Node& profit = AddNode(root, "_TextProfitPerSec", {-225, kIncomeRow}, {230, 36});
  hud._TextProfitPerSec = &AddText(profit, 24, platform::Color::White());

  // Player level with its experience bar.
  platform::Node& level = AddNode(root, "_TransformHubLevel", {10, kTopRow}, {170, 64});
  hud._TransformHubLevel = &level;
  // Badge and track share the level node without touching: the badge spans -92 to -32 and the
  // track -27 to 83.
  platform::Node& badge = AddNode(level, "LevelBadge", {-62, 0}, {60, 60});
  AddImage(badge, "button_purple", platform::Color::White(), false);
  platform::Node& levelText = AddNode(badge, "_TextLevel", {0, 0}, {56, 56});
  hud._TextLevel = &AddText(levelText, 30, platform::Color::White());
  platform::Node& track = AddNode(level, "ExpTrack", {28, 0}, {110, 30});
  AddImage(track, "bar", platform::Color::Hex(kPanelTint, 0.85f), false);
  platform::Node& bar = AddNode(track, "_LevelProcess", {0, 0}, {106, 26});
  auto& fill = AddImage(bar, "bar", platform::Color::Hex(0x4cbf4c), false);
  // The bar keeps its full 106 x 26 size and shows progress through fillAmount alone. It starts
  // empty, and the 2-unit margin on each side leaves the track visible as a rim.
  fill.filled = true;
  fill.fillMethod = platform::FillMethod::Horizontal;
  fill.fillAmount = 0.0f;
  hud._LevelProcess = &fill;
  platform::Node& expText = AddNode(track, "_TextExp", {0, 0}, {110, 30});
  hud._TextExp = &AddText(expText, 20, platform::Color::White());

  // Diamonds.
  platform::Node& diamonds =
      AddCounter(root, "_TransformHubDiamonds", {225, kTopRow}, 230, "transform_diamonds", "diamond",
                 platform::Color::White());
  hud._TransformHubDiamonds = &diamonds;
  // Looks up the icon that AddCounter has just made, so this name must match the icon name passed
  // to that call.
  hud.transform_diamonds = diamonds.Find("transform_diamonds");
  platform::Node& diamondText = AddNode(diamonds, "_TextDiamonds", {20, 0}, {170, 56});
  hud._TextDiamonds = &AddText(diamondText, 34, platform::Color::Hex(kDiamondColour));

  // Coca and the red-pack cash in yuan, under the level and the diamonds.
  platform::Node& coca = AddCounter(root, "_TransformHubCoca", {30, kIncomeRow}, 170, "icon_coca",
                                    "coca", platform::Color::White());
  hud._TransformHubCoca = &coca;
  platform::Node& cocaText = AddNode(coca, "_TextCoca", {16, 0}, {130, 36});
  hud._TextCoca = &AddText(cocaText, 24, platform::Color::Hex(kCocaColour));
  platform::Node& redPack = AddCounter(root, "RedPackCounter", {240, kIncomeRow}, 180,
                                       "icon_red_pack", "red_pack", platform::Color::White());
  platform::Node& redPackText = AddNode(redPack, "_TextRedPack", {16, 0}, {140, 36});
  hud._TextRedPack = &AddText(redPackText, 24, platform::Color::Hex(kRedPackColour));

  // The purchase button; the lack-of-coins button takes its place when the coins fall short.
  // Icon and price lie above both, so either button shows what the next car costs.
  platform::Node& purchase = AddNode(root, "Purchase", {0, kPurchaseRow}, {280, 130});
  // Both buttons fill the same 280 x 130 area. This one is added first and therefore lies under
  // buyCarButton, which covers it while active.
  platform::Node& getCoins = AddNode(purchase, "GetCoinButton", {0, 0}, {280, 130});
  AddImage(getCoins, "button_grey", platform::Color::White(), true);
  hud.GetCoinButton = &getCoins.Add<platform::Button>();
  platform::Node& buy = AddNode(purchase, "buyCarButton", {0, 0}, {280, 130});
  AddImage(buy, "button_green", platform::Color::White(), true);
  hud.buyCarButton = &buy.Add<platform::Button>();
  platform::Node& box = AddNode(purchase, "transform_box", {-78, 4}, {100, 100});
  hud.transform_box = &box;
  platform::Node& icon = AddNode(box, "item_icon", {0, 0}, {100, 100});
  hud.item_icon = &AddImage(icon, "car_1", platform::Color::White(), false);
  platform::Node& priceText = AddNode(purchase, "item_price_buy", {44, 0}, {160, 60});
  hud.item_price_buy = &AddText(priceText, 36, platform::Color::White());
  platform::Node& unlimited = AddNode(root, "UnlimitedDesc", {0, kBannerRow}, {500, 40});
  hud.UnlimitedDesc = &AddText(unlimited, 28, platform::Color::Hex(kCoinColour));
  // The banner starts hidden and shows only once its node is activated.
  unlimited.SetActive(false);

  hud.BuildShopButtons(root);

  // The lambdas hold a reference to the component on the root, and both buttons sit below that
  // same root.
  hud.buyCarButton->onClick.AddListener([&hud] { hud.InteractBuyItems(); });
  hud.GetCoinButton->onClick.AddListener([&hud] { hud.InteractLackCoinManager(); });
  return hud;
}

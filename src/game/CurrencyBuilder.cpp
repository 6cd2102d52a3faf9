// Layout of the currency windows: each a dimmed screen and a panel with its title, its texts
// and its buttons, every widget named "<Manager>.<field>".
#include "game/CurrencyBuilder.h"

#include <string>
#include <utility>

#include "core/TextFormat.h"
#include "economy/CocaManager.h"
#include "economy/DiamondManager.h"
#include "economy/FreeCoinRewardManager.h"
#include "economy/FreeKeepCarManager.h"
#include "economy/LackCoinManager.h"
#include "economy/MoreCoinManager.h"
#include "game/WidgetBuild.h"
#include "ui/ApplicationLanguage.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using widget_build::AddButton;
using widget_build::AddImage;
using widget_build::AddLabel;
using widget_build::AddNode;
using widget_build::AddText;
using widget_build::Field;

// Builds six currency windows on the canvas, one builder function per manager. Each function
// creates the manager on an inactive node, adds the dialog frame, stores the widgets in the
// manager's fields, connects the buttons to its methods and only then activates the node. That
// order matters, since the manager wakes on activation and must find its fields set. Widgets are
// named through Field, and two of the windows look up their title again by that name.
constexpr unsigned kTitleColour = 0xfff3c4;
constexpr unsigned kCoinColour = 0xffd54a;
constexpr unsigned kDiamondColour = 0x7fd8ff;
// Shared by the frame and the close button, so that the button lands in the corner of the panel
// actually drawn.
constexpr Vec2 kPanelSize{560, 640};
constexpr Vec2 kButtonSize{220, 84};
constexpr float kTitleRow = 270.0f;

// A key without a text is shown as the key itself, so a missing entry is visible on screen and
// does not leave a blank.
std::string Label(std::string_view key) {
  return ApplicationLanguage::GetTextValue(key).value_or(std::string(key));
}

// A manager's node, inactive until its fields are set: it wakes when it is switched on.
template <class Manager>
Manager& AddManager(Node& canvas, const char* name) {
  Node& node = canvas.AddChild(name);
  node.SetActive(false);
  // The caller must switch the node on at the end of its builder; until then the manager stays
  // asleep.
  return node.Add<Manager>();
}

template <class Callback>
platform::Button& AddAction(Node& panel, const char* manager, const std::string& field, Vec2 at,
                            Vec2 size, const std::string& colour, const std::string& label,
                            Callback callback) {
  // The callback is taken by value and moved into the listener. The returned button lets callers
  // keep it or reach its label.
  platform::Button& button = AddButton(panel, Field(manager, field), at, size, colour, label);
  button.onClick.AddListener(std::move(callback));
  return button;
}

// A button that pays `price` diamonds: the price stands beside a diamond.
template <class Callback>
void AddDiamondPrice(Node& panel, const char* manager, const std::string& field, Vec2 at, int price,
                     Callback callback) {
  // The button gets an empty label because the price and its diamond are added on top of it as a
  // separate amount, whose text is then set to the number.
  platform::Button& button =
      AddAction(panel, manager, field, at, kButtonSize, "blue", {}, std::move(callback));
  widget_build::AddAmount(button.node(), Field(manager, field + ".price"), {0, 0}, 130, 34,
                          0xffffff, "diamond")
      .text = std::to_string(price);
}

// A coin amount the window pays, beside a coin.
platform::Text& AddCoinAmount(Node& panel, const char* manager, const std::string& field, Vec2 at,
                              float fontSize) {
  // The amount is left without a number here; the caller stores the returned text in the manager's
  // CoinText.
  return widget_build::AddAmount(panel, Field(manager, field), at, 260, fontSize, kCoinColour,
                                 "coin");
}

// The window's close button, in the corner every window keeps it.
template <class Callback>
void AddCloseAction(Node& panel, const char* manager, Callback callback) {
  widget_build::AddCloseButton(panel, Field(manager, "button_close"), kPanelSize)
      .onClick.AddListener(std::move(callback));
}

// hudField is a parameter because the managers name their screen differently: FreeKeepCarManager
// uses Transform_Hud, the others _TransformHud. An empty title still creates the title's node,
// which the diamond and exchange windows rely on.
widget_build::DialogNodes AddWindow(Node& canvas, const char* manager, const char* hudField,
                                    const std::string& title) {
  const widget_build::DialogNodes frame =
      widget_build::AddDialog(canvas, manager, hudField, kPanelSize);
  AddLabel(*frame.panel, Field(manager, "title"), {0, kTitleRow}, {400, 56}, 40, kTitleColour,
           title);
  return frame;
}

void BuildDiamondShop(Node& canvas) {
  constexpr const char* kName = "DiamondManager";
  auto& shop = AddManager<DiamondManager>(canvas, kName);
  const widget_build::DialogNodes frame = AddWindow(canvas, kName, "_TransformHud", {});
  shop._TransformHud = frame.hud;
  shop.Transform_Panel = frame.panel;
  // AddWindow has just created this node under the same Field name, so the lookup must use exactly
  // "title". The label is empty until something writes to it through this pointer.
  shop._UiDiamondManager._LabelDiamondShop =
      frame.panel->Find(Field(kName, "title"))->Get<platform::Text>();
  const std::string value = "+" + std::to_string(DiamondItemView::kVideoDiamonds);
  // Three items 150 wide at -170, 0 and 170, which leaves 20 between them. The first is the free
  // one; the other two are named _ItemViews1 and _ItemViews2.
  for (int i = 0; i < 3; ++i) {
    const std::string name = i == 0 ? "_ItemViewFree" : "_ItemViews" + std::to_string(i);
    Node& item = AddNode(*frame.panel, Field(kName, name), {-170.0f + 170.0f * i, 60}, {150, 220});
    // The whole item is the button, so its panel picture takes the touch, while the diamond on it
    // does not.
    AddImage(item, "panel", Color::Hex(0x2f4a63), true);
    auto& view = item.Add<DiamondItemView>();
    Node& icon = AddNode(item, Field(kName, name + ".icon"), {0, 40}, {70, 70});
    AddImage(icon, "diamond", Color::Hex(kDiamondColour), false);
    view._TextValue = &AddLabel(item, Field(kName, name + "._TextValue"), {0, -20}, {140, 40}, 30,
                                kDiamondColour, value);
    view._TextPrices = &AddLabel(
        item, Field(kName, name + "._TextPrices"), {0, -70}, {140, 36}, 22, 0xffffff,
        i == 0 ? ApplicationLanguage::Text_label_free : Label("Text_currency_watch_video"));
    item.Add<platform::Button>().onClick.AddListener([&view] { view.DoBuy(); });
    // The free item is in the list as well, at index 0, besides having its own field. A loop over
    // _ItemViews therefore covers it too.
    shop._UiDiamondManager._ItemViews.push_back(&view);
    if (i == 0) shop._UiDiamondManager._ItemViewFree = &view;
  }
  // Stands under the free item, at the same x of -170. The item ends at 60 - 110 = -50, and this
  // text begins at -72.
  shop._UiDiamondManager._TextNextTimeViewFree = &AddLabel(
      *frame.panel, Field(kName, "_TextNextTimeViewFree"), {-170, -90}, {160, 36}, 24, 0xffffff);
  AddCloseAction(*frame.panel, kName, [&shop] { shop.OnClickClose(); });
  // Last step, after the three items and the countdown label are in place.
  shop.node().SetActive(true);
}

void BuildCocaExchange(Node& canvas) {
  constexpr const char* kName = "CocaManager";
  auto& coca = AddManager<CocaManager>(canvas, kName);
  const widget_build::DialogNodes frame = AddWindow(canvas, kName, "_TransformHud", {});
  Node& panel = *frame.panel;
  coca._TransformHud = frame.hud;
  coca.Transform_Panel = frame.panel;
  UICocaManager& view = coca._UiCocaManager;
  view._LabelCurrencyExchange = panel.Find(Field(kName, "title"))->Get<platform::Text>();
  Node& field = AddNode(panel, Field(kName, "_IPValueExchange"), {0, 120}, {260, 80});
  AddImage(field, "panel", Color::Hex(0x0f1822), false);
  // Text and background share one node here, so the number is centred in the field without a child
  // of its own. It starts in the colour CocaManager names kCoveredColour.
  view._IPValueExchange = &AddText(field, 40, Color::Hex(CocaManager::kCoveredColour));
  // Fetches the label of a button just made, taking it to be the button's last child. It works
  // only while the button helper adds the text node last and does so for an empty label too.
  const auto label = [](platform::Button& button) {
    return button.node().children().back()->Get<platform::Text>();
  };
  AddAction(panel, kName, "button_minus", {-190, 120}, {80, 80}, "purple", "-",
            [&coca] { coca.OnClickMinus(); });
  AddAction(panel, kName, "button_plus", {190, 120}, {80, 80}, "purple", "+",
            [&coca] { coca.OnClickPlus(); });
  // Minimum, maximum and exchange are created without words, and their labels are kept in the view
  // so the text can be set later. Minus and plus have fixed signs and need no field.
  view._LabelMin = label(AddAction(panel, kName, "button_min", {-130, 0}, kButtonSize, "blue", {},
                                   [&coca] { coca.OnClickMin(); }));
  view._LabelMax = label(AddAction(panel, kName, "button_max", {130, 0}, kButtonSize, "blue", {},
                                   [&coca] { coca.OnClickMax(); }));
  view._LabelExchange = label(AddAction(panel, kName, "button_exchange", {0, -140}, {300, 90},
                                        "green", {}, [&coca] { coca.OnClickExchange(); }));
  // The rate is a fixed text and is not computed from the manager, so it has to be changed by hand
  // along with the rate.
  AddLabel(panel, Field(kName, "rate"), {0, -230}, {480, 36}, 22, kCoinColour,
           "10000 金币 = 1 可乐");
  AddCloseAction(panel, kName, [&coca] { coca.OnClickClose(); });
  coca.node().SetActive(true);
}

void BuildLackCoin(Node& canvas) {
  constexpr const char* kName = "LackCoinManager";
  auto& lack = AddManager<LackCoinManager>(canvas, kName);
  const widget_build::DialogNodes frame =
      AddWindow(canvas, kName, "_TransformHud", Label("Text_currency_lack_coin_title"));
  Node& panel = *frame.panel;
  lack._TransformHud = frame.hud;
  lack.Transform_Panel = frame.panel;
  // Background is the image on the dimmed screen itself, not the panel's picture.
  lack.Background = frame.hud->Get<platform::Image>();
  lack.RewardCoinText =
      &AddLabel(panel, Field(kName, "RewardCoinText"), {0, 110}, {500, 50}, 30, kCoinColour);
  // Despite its name, RewardCoinText2 is a node and not a text: a red tag with a caption, kept
  // hidden until it is activated.
  Node& marker = AddNode(panel, Field(kName, "RewardCoinText2"), {0, 180}, {140, 40});
  AddImage(marker, "button_red", Color::White(), false);
  AddLabel(marker, Field(kName, "RewardCoinText2.label"), {0, 0}, {140, 40}, 24, 0xffffff,
           ApplicationLanguage::Text_label_free);
  marker.SetActive(false);
  lack.RewardCoinText2 = &marker;
  lack.countText = &AddLabel(panel, Field(kName, "countText"), {0, 40}, {400, 36}, 22, 0xffffff);
  AddAction(panel, kName, "button_reward", {0, -120}, {300, 96}, "green",
            Label("Text_currency_watch_video"), [&lack] { lack.OnClickRewardBtn(); });
  AddCloseAction(panel, kName, [&lack] { lack.OnClickDisableInadequateGoid(); });
  lack.node().SetActive(true);
}

void BuildMoreCoin(Node& canvas) {
  constexpr const char* kName = "MoreCoinManager";
  auto& more = AddManager<MoreCoinManager>(canvas, kName);
  const widget_build::DialogNodes frame =
      AddWindow(canvas, kName, "_TransformHud", Label("Text_hud_more_coin"));
  Node& panel = *frame.panel;
  more._TransformHud = frame.hud;
  more.Transform_Panel = frame.panel;
  more.CoinText = &AddCoinAmount(panel, kName, "CoinText", {0, 110}, 40);
  // The price shown is read from the manager's own constant, so the label follows when that
  // constant changes.
  AddDiamondPrice(panel, kName, "button_buy", {-130, -100}, MoreCoinManager::kDiamondPrice,
                  [&more] { more.OnClickBuy(); });
  AddAction(panel, kName, "button_video", {130, -100}, kButtonSize, "green",
            Label("Text_currency_watch_video"), [&more] { more.OnClickShowAd(); });
  AddCloseAction(panel, kName, [&more] { more.OnClickClose(); });
  more.node().SetActive(true);
}

void BuildFreeCoin(Node& canvas) {
  constexpr const char* kName = "FreeCoinRewardManager";
  auto& free = AddManager<FreeCoinRewardManager>(canvas, kName);
  const widget_build::DialogNodes frame =
      AddWindow(canvas, kName, "_TransformHud", Label("Text_hud_coin_reward"));
  Node& panel = *frame.panel;
  free._TransformHud = frame.hud;
  free.Transform_Panel = frame.panel;
  free.CoinText = &AddCoinAmount(panel, kName, "CoinText", {0, 110}, 40);
  // Only the claim button is stored in the manager; the video button is reachable through its
  // listener alone.
  free.button_claim =
      &AddAction(panel, kName, "button_claim", {-130, -100}, kButtonSize, "blue",
                 ApplicationLanguage::Text_label_claim, [&free] { free.OnClickBuy(); });
  // The factor is read from the manager once, while building. A later change of coefficient does
  // not reach this label.
  AddAction(panel, kName, "button_video", {130, -100}, kButtonSize, "green",
            TextFormat::Format(ApplicationLanguage::Text_description_revenue_from_ads,
                               static_cast<long long>(free.coefficient)),
            [&free] { free.OnClickShowAd(); });
  AddCloseAction(panel, kName, [&free] { free.OnClickClose(); });
  free.node().SetActive(true);
}

void BuildKeepCar(Node& canvas) {
  constexpr const char* kName = "FreeKeepCarManager";
  auto& keep = AddManager<FreeKeepCarManager>(canvas, kName);
  const widget_build::DialogNodes frame =
      AddWindow(canvas, kName, "Transform_Hud", Label("Text_currency_keep_car_title"));
  Node& panel = *frame.panel;
  keep.Transform_Hud = frame.hud;
  keep.Transform_Panel = frame.panel;
  Node& car = AddNode(panel, Field(kName, "_CarImage"), {0, 90}, {180, 180});
  // The picture starts as car_1, and the stored pointer lets the manager put another car in its
  // place.
  keep._CarImage = &AddImage(car, "car_1", Color::White(), false);
  AddDiamondPrice(panel, kName, "button_buy", {-130, -120}, FreeKeepCarManager::kDiamondPrice,
                  [&keep] { keep.OnClickBuy(); });
  AddAction(panel, kName, "button_video", {130, -120}, kButtonSize, "green",
            Label("Text_currency_watch_video"), [&keep] { keep.OnClickShowAd(); });
  AddCloseAction(panel, kName, [&keep] { keep.OnClickClose(); });
  keep.node().SetActive(true);
}

}  // namespace

// The windows do not depend on one another, so the order here only sets their order among the
// canvas's children: a later one lies over an earlier one if both are open.
void CurrencyBuilder::Build(platform::Scene& scene) {
  Node& canvas = scene.canvas();
  BuildDiamondShop(canvas);
  BuildCocaExchange(canvas);
  BuildLackCoin(canvas);
  BuildMoreCoin(canvas);
  BuildFreeCoin(canvas);
  BuildKeepCar(canvas);
}

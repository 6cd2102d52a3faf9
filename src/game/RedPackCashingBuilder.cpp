// Layout of the cash-out window: the balance on top, the WeChat identity and sign-in under
// it, two rows of three amounts, and the cash-out button; close in the corner.
#include "game/RedPackCashingBuilder.h"

#include <string>

#include "game/WidgetBuild.h"
#include "server/RedPackCashingManager.h"
#include "server/RedPackText.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using widget_build::AddButton;
using widget_build::AddImage;
using widget_build::AddNode;
using widget_build::AddText;
using widget_build::Field;

constexpr const char* kName = "RedPackCashingManager";
constexpr Vec2 kPanelSize{590, 900};
constexpr unsigned kTitleColour = 0xfff3c4;
constexpr Vec2 kAmountSize{160, 80};

// Adds a node with a text in the title colour and returns the text itself, so the caller can keep
// its address in a manager field. Without a text argument the label starts empty, as the balance
// and the user name do.
platform::Text& AddLabel(Node& parent, const std::string& name, Vec2 at, Vec2 size, float fontSize,
                         std::string text = {}) {
  Node& node = AddNode(parent, name, at, size);
  return AddText(node, fontSize, Color::Hex(kTitleColour), std::move(text));
}

// Builds one amount as a picture with a label and a toggle on the same node. The id serves as the
// grid position, the index into GetAmount and the slot in _Toggles, so the three cannot drift
// apart.
void AddAmount(Node& panel, RedPackCashingManager& manager, int id) {
  // The remainder gives the column and the comparison the row: id 0 lands at (-180, -60), id 4 at
  // (0, -160). There are places for six ids; an id of 6 would fall on the place of id 3.
  const float x = static_cast<float>(id % 3 - 1) * 180.0f;
  const float y = id < 3 ? -60.0f : -160.0f;
  const std::string name = Field(kName, "_Toggles" + std::to_string(id));
  Node& node = AddNode(panel, name, {x, y}, kAmountSize);
  AddImage(node, "button_orange", Color::White(), true);
  Node& label = AddNode(node, name + "Label", {0, 0}, kAmountSize);
  AddText(label, 28, Color::White(),
          RedPackText::YuanText(RedPackCashingManager::GetAmount(id)) + "元");
  auto& toggle = node.Add<platform::Toggle>();
  manager._Toggles[id] = &toggle;
  // The listener drops the toggle's new value, so SelectItem learns which amount changed but not
  // whether it went on or off. The id is captured by value because it is a parameter that ends
  // with this call.
  toggle.onValueChanged.AddListener([&manager, id](bool) { manager.SelectItem(id); });
}

}  // namespace

// Creates the manager first, because every button below captures it by reference and every view it
// drives is handed to it as a pointer. The nodes belong to the scene; the manager only refers to
// them.
void RedPackCashingBuilder::Build(platform::Scene& scene) {
  Node& canvas = scene.canvas();
  auto& manager = canvas.AddChild(kName).Add<RedPackCashingManager>();
  const widget_build::DialogNodes dialog =
      widget_build::AddDialog(canvas, kName, "_TransformHud", kPanelSize);
  Node& panel = *dialog.panel;
  manager._TransformHud = dialog.hud;
  manager.Transform_Panel = &panel;

  AddLabel(panel, Field(kName, "title"), {0, 390}, {400, 60}, 44, "红包提现");
  manager.TotalAmounttText =
      &AddLabel(panel, Field(kName, "TotalAmounttText"), {0, 300}, {400, 70}, 56);
  Node& icon = AddNode(panel, Field(kName, "userIcon"), {-200, 190}, {82, 82});
  // Unseen until it shows the downloaded picture (ShowAvatar).
  manager.userIcon = &AddImage(icon, "", Color::Hex(0xffffff, 0.0f), false);
  // Until the account's own picture arrives: the drawn default avatar, captioned.
  Node& placeholder = AddNode(icon, Field(kName, "userIcon_text"), {0, 0}, {82, 82});
  AddImage(placeholder, "avatar_default", Color::White(), false);
  AddText(AddNode(placeholder, Field(kName, "userIcon_caption"), {0, -56}, {82, 26}), 18,
          Color::White(), "微信");
  // The field takes the whole placeholder node, picture and caption together, so switching this
  // one node hides or shows both.
  manager.userIcon_text = &placeholder;
  manager.userNameText = &AddLabel(panel, Field(kName, "userNameText"), {0, 190}, {260, 50}, 28);
  platform::Button& wechat = AddButton(panel, Field(kName, "button_wechat"), {200, 190}, {150, 64},
                                       "green", RedPackCashingManager::kSignInWeChat);
  wechat.onClick.AddListener([&manager] { manager.OnLoginWeChat(); });
  manager.wechatButtonText = wechat.node().GetInChildren<platform::Text>(true);

  manager.TotalSignDayText =
      &AddLabel(panel, Field(kName, "TotalSignDayText"), {-60, 80}, {420, 50}, 22);
  platform::Button& sign =
      AddButton(panel, Field(kName, "SignInButton0"), {220, 80}, {120, 60}, "blue", "签到");
  sign.onClick.AddListener([&manager] { manager.OnClickDaySignIn(); });
  // Slot 0 is the button that can be pressed and slot 1 the grey mark for a day already signed.
  // Both have the same place and size, so only one should be active at a time; the window starts
  // with the button.
  manager.SignInButton[0] = &sign.node();
  Node& signedMark = AddNode(panel, Field(kName, "SignInButton1"), {220, 80}, {120, 60});
  AddImage(signedMark, "button_grey", Color::White(), false);
  Node& signedLabel = AddNode(signedMark, Field(kName, "SignInButton1Label"), {0, 0}, {120, 60});
  AddText(signedLabel, 24, Color::White(), "已签到");
  signedMark.SetActive(false);
  manager.SignInButton[1] = &signedMark;

  for (int id = 0; id < RedPackCashingManager::kAmounts; ++id) AddAmount(panel, manager, id);
  // Runs after the loop so that every toggle is already in _Toggles when the first amount is
  // selected. CashingTips is assigned only further down, so this first selection happens without
  // it.
  manager.SelectItem(0);

  Node& tips = AddNode(panel, Field(kName, "CashingTips"), {0, -250}, {500, 40});
  AddText(tips, 20, Color::White(), "提现处理中,确认后到账或退回");
  tips.SetActive(false);
  manager.CashingTips = &tips;
  AddButton(panel, Field(kName, "button_cashing"), {0, -340}, {300, 90}, "green", "立即提现")
      .onClick.AddListener([&manager] { manager.RedPackCashing(); });
  widget_build::AddCloseButton(panel, Field(kName, "button_close"), kPanelSize)
      .onClick.AddListener([&manager] { manager.OnClosePanel(); });
}

// Layout of the level flow's views on the 720 x 1280 canvas: the hearts in the HUD's top band,
// the overlays and the restart panel over the battle, the mask, and the popups centred as
// dialogs over a dimmed screen.
#include "game/FlowBuilder.h"

#include <string>

#include "ads/AdsGiftManager.h"
#include "battle/GameLevelSwitch.h"
#include "battle/LevelCompletion.h"
#include "battle/LevelPlayerManager.h"
#include "battle/MaskManager.h"
#include "battle/RevivalManager.h"
#include "battle/TagEnums.h"
#include "board/GameManager.h"
#include "game/WidgetBuild.h"
#include "platform/physics.h"
#include "ui/ApplicationLanguage.h"
#include "ui/HudLayout.h"
#include "ui/UIGameManager.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using widget_build::AddButton;
using widget_build::AddDialog;
using widget_build::AddImage;
using widget_build::AddNode;
using widget_build::AddText;
using widget_build::DialogNodes;

constexpr Vec2 kCanvas = HudLayout::kCanvas;
constexpr unsigned kPanelTint = widget_build::kDialogPanelTint;
constexpr unsigned kCoinColour = 0xffd54a;
constexpr unsigned kDiamondColour = 0x7fd8ff;
constexpr unsigned kHeartOn = 0xe5484d;
constexpr unsigned kHeartOff = 0x4a5563;
constexpr unsigned kTitleColour = 0xfff3c4;
// The hearts sit in the top band's lowest row, at its left end.
constexpr float kHeartRow = HudLayout::BelowTop(150.0f);
// Heart i is centred at -300 + 42 * i, so the third stands at -216. At 36 units wide the hearts
// have 6 units between them.
constexpr float kHeartStartX = -300.0f;
constexpr float kHeartGap = 42.0f;
constexpr Vec2 kHeartSize{36, 36};
// Overlays centre on the battle area under the top band; they take no taps.
constexpr float kOverlayRow = HudLayout::BelowTop(420.0f);
// The restart panel's button: the top band's lowest row at its right end, where the boss bar
// and the level banner are hidden while the panel shows.
constexpr Vec2 kResumeAt{190.0f, HudLayout::BelowTop(150.0f)};
// Centred at 190, the button spans x from 70 to 310 and so ends 50 units before the canvas's right
// edge at 360.
constexpr Vec2 kResumeSize{240.0f, 56.0f};
// The death line is as wide as the whole view and thin.
constexpr Vec2 kDeathBoxSize{40.0f, 0.3f};

// A full-screen dimmed backdrop with a centred panel; the backdrop takes every tap, so the
// board under a dialog cannot be touched.
platform::Text& AddLabel(Node& parent, const std::string& name, Vec2 at, float fontSize,
                         unsigned colour, std::string text = {}) {
  // The width comes from the parent, so the parent needs its size before a label is added. A
  // 600-wide panel gives a 560-wide label, with 20 units free at each side when it is centred at x
  // = 0.
  Node& node = AddNode(parent, name, at, {parent.size().x - 40.0f, fontSize * 1.5f});
  return AddText(node, fontSize, Color::Hex(colour), std::move(text));
}

// The four-slot ribbon: small numbered badges in a row, the middle ones larger.
GameLevelSwitch& AddLevelSwitch(Node& parent, const std::string& name, Vec2 at) {
  // Builds the ribbon hidden and returns its component. The slots and their texts are stored by
  // index, so index i in both arrays means the same badge.
  Node& hub = AddNode(parent, name, at, {360, 90});
  auto& ribbon = hub.Add<GameLevelSwitch>();
  ribbon._TransformHub = &hub;
  constexpr float kSlotX[] = {-150, -50, 50, 150};
  // Only the second slot rests at full size. The others are drawn at 0.7, which turns their 80
  // units into 56, and the texts shrink along as children of the slots.
  constexpr float kSlotScale[] = {0.7f, 1.0f, 0.7f, 0.7f};
  for (int i = 0; i < GameLevelSwitch::kSlots; ++i) {
    // The ribbon's own name leads each slot name, which keeps the slots of the several ribbons
    // built here apart.
    Node& slot = AddNode(hub, name + "Slot" + std::to_string(i), {kSlotX[i], 0}, {80, 80});
    slot.SetLocalScale({kSlotScale[i], kSlotScale[i], 1});
    AddImage(slot, "button_purple", Color::White(), false);
    Node& text = AddNode(slot, name + "Text" + std::to_string(i), {0, 0}, {80, 80});
    ribbon.levelTexts[i] = &AddText(text, 36, Color::White());
    ribbon.levelTransform[i] = &slot;
  }
  // The slots must be placed, scaled and stored before this call, since it takes the layout they
  // have now as their rest position. A slot moved afterwards would no longer match it.
  ribbon.TakeRestLayout();
  // The ribbon is switched apart from its parent: showing the overlay or popup around it does not
  // show the ribbon until this hub is made active as well.
  hub.SetActive(false);
  return ribbon;
}

// Each heart is an image with a toggle on the same node. The HUD keeps only the toggles, and the
// colour follows them through the listener.
void BuildHearts(UIGameManager& hud) {
  Node& root = hud.node();
  for (int i = 0; i < UIGameManager::kTotalHeart; ++i) {
    Node& node = AddNode(root, "heartToggle" + std::to_string(i),
                         {kHeartStartX + kHeartGap * static_cast<float>(i), kHeartRow}, kHeartSize);
    auto& image = AddImage(node, "heart", Color::Hex(kHeartOff), false);
    auto& toggle = node.Add<platform::Toggle>();
    // The hearts display a count and are not controls, so the player cannot switch them; their
    // value is set from code.
    toggle.interactable = false;
    // The image is a component of the same node as the toggle, so the captured reference lasts as
    // long as the heart. Code that changes the toggle without raising onValueChanged would leave
    // the old colour.
    toggle.onValueChanged.AddListener(
        [&image](bool on) { image.color = Color::Hex(on ? kHeartOn : kHeartOff); });
    hud.heartToggle[i] = &toggle;
  }
}

// The overlays draw over the battle but take no taps: the restart panel opens while the
// game-over overlay still shows.
void BuildOverlays(UIGameManager& hud) {
  Node& root = hud.node();
  Node& over = AddNode(root, "transform_game_over", {0, kOverlayRow}, {600, 420});
  AddImage(over, "panel", Color::Hex(kPanelTint, 0.9f), false);
  // The title is fixed here. The two description labels below get no text yet, and the HUD reaches
  // them through the stored pointers.
  hud.text_game_over = &AddLabel(over, "text_game_over", {0, 150}, 56, kHeartOn,
                                 ApplicationLanguage::Text_game_over_title);
  hud.switchLevel = &AddLevelSwitch(over, "switchLevel", {0, 50});
  hud.text_description_game_over =
      &AddLabel(over, "text_description_game_over", {0, -40}, 32, kTitleColour);
  hud.text_description_tips_game =
      &AddLabel(over, "text_description_tips_game", {0, -100}, 26, 0xffffff);
  // Coins and diamonds stand side by side, mirrored around the panel's middle at -130 and 130.
  hud.text_over_coin =
      &widget_build::AddAmount(over, "text_over_coin", {-130, -170}, 200, 28, kCoinColour, "coin");
  hud.text_over_diamond = &widget_build::AddAmount(over, "text_over_diamond", {130, -170}, 200, 28,
                                                   kDiamondColour, "diamond");
  hud.transform_game_over = &over;
  over.SetActive(false);

  // This overlay has the same centre as the game-over one and is added after it, so it would draw
  // over that one if both were shown.
  Node& wave = AddNode(root, "transform_new_wave", {0, kOverlayRow}, {600, 260});
  AddImage(wave, "panel", Color::Hex(kPanelTint, 0.85f), false);
  hud.text_new_wave = &AddLabel(wave, "text_new_wave", {0, 70}, 48, kTitleColour);
  hud.NewSwitchLevel = &AddLevelSwitch(wave, "NewSwitchLevel", {0, -40});
  hud.transform_new_wave = &wave;
  wave.SetActive(false);
}

// The restart panel only shows; its one button lies in the HUD's top band, so the board stays
// playable while the player gets ready. A battle pause lays a backdrop under it that takes
// every touch: nothing but the resume button works while the battle is paused. The panel is
// built over the side menu so that the backdrop covers every HUD entry.
void BuildPauseViews(UIGameManager& hud) {
  Node& root = hud.node();
  // The order of the three siblings matters: backdrop, then tips, then button. Later siblings draw
  // on top, so a backdrop added last would cover the resume button and take its touches.
  Node& backdrop = AddNode(root, "PauseBackdrop", {0, 0}, kCanvas);
  AddImage(backdrop, "", Color::Hex(0x000000, 0.35f), true);
  hud.PauseBackdrop = &backdrop;
  backdrop.SetActive(false);
  Node& tips = AddNode(root, "PauseTips", {0, kOverlayRow}, {560, 200});
  AddImage(tips, "panel", Color::Hex(kPanelTint, 0.95f), false);
  hud.PausePanelOver_Title = &AddLabel(tips, "PausePanelOver_Title", {0, 40}, 40, kTitleColour);
  hud.PausePanelOver_Text = &AddLabel(tips, "PausePanelOver_Text", {0, -40}, 28, 0xffffff);
  hud.PauseTips = &tips;
  // The backdrop, the tips and the button are siblings under the HUD, so each is shown and hidden
  // by itself. This lets the restart panel appear without the backdrop that a battle pause needs.
  tips.SetActive(false);
  platform::Button& resume = AddButton(root, "ResumeTransform", kResumeAt, kResumeSize, "orange",
                                       ApplicationLanguage::Text_restart_resume);
  resume.onClick.AddListener([&hud] { hud.InteractPauseButton(); });
  // The lookup relies on the button's text node being named after the button with "Label" added.
  // Renaming the button means changing this string too. The label is kept so that the button's
  // wording can change.
  hud.ResumeLabel = resume.node().Find("ResumeTransformLabel")->Get<platform::Text>();
  hud.ResumeTransform = &resume.node();
  resume.node().SetActive(false);
}

// Unlike the popups below, the mask's manager sits on the very node that it holds as
// Transform_Hud, so the manager's node is inactive from the start.
void BuildMask(Node& canvas) {
  Node& node = AddNode(canvas, "MaskManager", {0, 0}, kCanvas);
  // The image starts fully transparent, so activating the node alone darkens nothing until the
  // colour's alpha is raised. It also lets taps through.
  auto& image = AddImage(node, "", Color{0, 0, 0, 0}, false);
  auto& mask = node.Add<MaskManager>();
  mask.Transform_Hud = &node;
  mask.MaskImage = &image;
  node.SetActive(false);
}

// The popups are scene objects of their own so that their managers live while their window
// is closed.
template <class T>
T& AddManager(Node& canvas, const std::string& name) {
  // T appears only in the return type, so the compiler cannot deduce it and each caller has to
  // name the manager's type.
  return canvas.AddChild(name).Add<T>();
}

// The manager is made first and then given its window: dialog.hud is the part to show and hide,
// and dialog.panel holds the content. The other popups below follow the same pattern.
void BuildRevival(Node& canvas) {
  auto& revival = AddManager<RevivalManager>(canvas, "RevivalManager");
  const DialogNodes dialog = AddDialog(canvas, "RevivalManager", "Transform_Hud", {560, 600});
  Node& panel = *dialog.panel;
  revival.Transform_Hud = dialog.hud;
  revival.Transform_Panel = &panel;
  AddLabel(panel, "RevivalManager.title", {0, 230}, 48, kTitleColour,
           ApplicationLanguage::Text_revival_title);
  Node& clock = AddNode(panel, "RevivalManager.clock", {0, 110}, {140, 140});
  AddImage(clock, "button_orange", Color::White(), false);
  // The text box has the size of the badge, so the number stays centred on it. It gets no number
  // here; TimeText is the way to set it.
  Node& time = AddNode(clock, "RevivalManager.TimeText", {0, 0}, {140, 140});
  revival.TimeText = &AddText(time, 64, Color::White());
  revival.RewardCoinText = &widget_build::AddAmount(panel, "RevivalManager.RewardCoinText",
                                                    {0, -10}, 240, 36, kCoinColour, "coin");
  Node& tips = AddNode(panel, "RevivalManager.tips_Panel", {0, -70}, {480, 40});
  AddText(tips, 26, Color::White(), ApplicationLanguage::Text_revival_tip);
  revival.tips_Panel = &tips;
  AddButton(panel, "RevivalManager.button_video", {0, -150}, {320, 90}, "green",
            ApplicationLanguage::Text_revival_watch)
      .onClick.AddListener([&revival] { revival.OnClick(); });
  // The cancel button reaches down to -282 and the panel ends at -300, so a taller button or
  // another row needs a taller panel.
  widget_build::MarkAsClose(AddButton(panel, "RevivalManager.button_cancel", {0, -250}, {200, 64},
                                      "grey", ApplicationLanguage::Text_revival_cancel))
      .onClick.AddListener([&revival] { revival.OnCancel(); });
}

// Both buttons call the same method and differ only in the flag: true for the claim, false for
// going on without it. The second is also marked as the window's close button.
void BuildLevelCompletion(Node& canvas) {
  auto& popup = AddManager<LevelCompletion>(canvas, "LevelCompletion");
  const DialogNodes dialog = AddDialog(canvas, "LevelCompletion", "Transform_Hud", {600, 760});
  Node& panel = *dialog.panel;
  popup.Transform_Hud = dialog.hud;
  popup.Transform_Panel = &panel;
  AddLabel(panel, "LevelCompletion.title", {0, 320}, 52, kTitleColour,
           ApplicationLanguage::Text_level_complete_title);
  // AddLevelSwitch leaves the ribbon hidden, so opening the popup does not show it unless
  // LevelTip's hub is activated too.
  popup.LevelTip = &AddLevelSwitch(panel, "LevelCompletion.LevelTip", {0, 220});
  popup.CoinText = &widget_build::AddAmount(panel, "LevelCompletion.CoinText", {-140, 130}, 200, 28,
                                            kCoinColour, "coin");
  popup.DiamondText = &widget_build::AddAmount(panel, "LevelCompletion.DiamondText", {140, 130},
                                               200, 28, kDiamondColour, "diamond");
  AddLabel(panel, "LevelCompletion.label_reward", {0, 70}, 28, 0xffffff,
           ApplicationLanguage::Text_description_here_your_reward);
  popup.RewardCoin = &widget_build::AddAmount(panel, "LevelCompletion.RewardCoin", {0, 20}, 260, 40,
                                              kCoinColour, "coin");
  // The row is laid out for three icons at -160, 0 and 160, with 30 units between them. A fourth
  // would be centred at 320, beyond the panel's edge at 300.
  for (int i = 0; i < LevelCompletion::kRewardCars; ++i) {
    Node& icon = AddNode(panel, "LevelCompletion.RewardCarsIcon" + std::to_string(i),
                         {-160.0f + 160.0f * static_cast<float>(i), -90}, {130, 130});
    // The icons all start with the same car picture; the stored pointers let the popup put the
    // rewarded cars in its place.
    popup.RewardCarsIcon[i] = &AddImage(icon, "car_1", Color::White(), false);
  }
  platform::Button& claim = AddButton(panel, "LevelCompletion.Buttons0", {0, -220}, {360, 96},
                                      "green", ApplicationLanguage::Text_level_complete_claim);
  claim.onClick.AddListener([&popup] { popup.InteractGameOver(true); });
  platform::Button& next = AddButton(panel, "LevelCompletion.Buttons1", {0, -320}, {240, 64},
                                     "grey", ApplicationLanguage::Text_level_complete_continue);
  next.onClick.AddListener([&popup] { popup.InteractGameOver(false); });
  widget_build::MarkAsClose(next);
  // The order counts for code that uses the index: 0 is the claim and 1 is the plain continue, as
  // in the node names.
  popup.Buttons = {&claim, &next};
}

// Diamonds and coins have a row each, with a fixed icon at the left and a label for the amount.
// Only the labels are stored, as the icons stay the same.
void BuildLevelPlayer(Node& canvas) {
  auto& popup = AddManager<LevelPlayerManager>(canvas, "LevelPlayerManager");
  const DialogNodes dialog = AddDialog(canvas, "LevelPlayerManager", "transform_hub", {560, 640});
  Node& panel = *dialog.panel;
  popup.transform_hub = dialog.hud;
  popup.Transform_Panel = &panel;
  AddLabel(panel, "LevelPlayerManager.label_level_up", {0, 260}, 48, kTitleColour,
           ApplicationLanguage::Text_level_up_title);
  Node& badge = AddNode(panel, "LevelPlayerManager.badge", {0, 140}, {120, 120});
  AddImage(badge, "button_purple", Color::White(), false);
  Node& level = AddNode(badge, "LevelPlayerManager.text_level", {0, 0}, {120, 120});
  popup.text_level = &AddText(level, 56, Color::White());
  popup.label_reward = &AddLabel(panel, "LevelPlayerManager.label_reward", {0, 40}, 28, 0xffffff);
  Node& diamond = AddNode(panel, "LevelPlayerManager.icon_diamonds", {-150, -30}, {56, 56});
  AddImage(diamond, "diamond", Color::White(), false);
  popup.reward_text_diamonds =
      &AddLabel(panel, "LevelPlayerManager.reward_text_diamonds", {-40, -30}, 34, kDiamondColour);
  Node& coin = AddNode(panel, "LevelPlayerManager.icon_coins", {-150, -100}, {56, 56});
  AddImage(coin, "coin", Color::White(), false);
  popup.reward_text_coins =
      &AddLabel(panel, "LevelPlayerManager.reward_text_coins", {-40, -100}, 34, kCoinColour);
  platform::Button& twice = AddButton(panel, "LevelPlayerManager.transform_double_reward",
                                      {0, -190}, {360, 90}, "green", "");
  // Found by the button's name with "Label" added, so the two strings have to change together. The
  // popup writes the wording of the double offer through this pointer.
  popup.label_reward_double =
      twice.node().Find("LevelPlayerManager.transform_double_rewardLabel")->Get<platform::Text>();
  twice.onClick.AddListener([&popup] { popup.OnClickDouble(); });
  popup.transform_double_reward = &twice.node();
  platform::Button& close = AddButton(panel, "LevelPlayerManager.transform_close_reward", {0, -280},
                                      {200, 64}, "grey", ApplicationLanguage::Text_level_up_close);
  close.onClick.AddListener([&popup] { popup.OnClickClose(); });
  widget_build::MarkAsClose(close);
  // The popup keeps the nodes of the two buttons rather than the Button components, so it can
  // show, hide or move each one as a whole.
  popup.transform_close_reward = &close.node();
}

void BuildAdsGift(Node& canvas) {
  auto& gift = AddManager<AdsGiftManager>(canvas, "AdsGiftManager");
  const DialogNodes dialog = AddDialog(canvas, "AdsGiftManager", "_TransformHud", {520, 420});
  Node& panel = *dialog.panel;
  gift._TransformHud = dialog.hud;
  gift.Transform_Panel = &panel;
  AddLabel(panel, "AdsGiftManager.title", {0, 140}, 44, kTitleColour,
           ApplicationLanguage::Text_ads_gift_title);
  Node& coin = AddNode(panel, "AdsGiftManager.icon_coins", {0, 40}, {100, 100});
  // The icon takes no taps of its own, so a tap on the coin goes through to the panel's button
  // below.
  AddImage(coin, "coin", Color::White(), false);
  gift._RewardText = &AddLabel(panel, "AdsGiftManager._RewardText", {0, -50}, 40, kCoinColour);
  AddLabel(panel, "AdsGiftManager.label_tap", {0, -130}, 28, 0xffffff,
           ApplicationLanguage::Text_ads_gift_tap);
  // The whole panel is the button.
  widget_build::MarkAsClose(panel.Add<platform::Button>()).onClick.AddListener([&gift] {
    gift.OnClickPanel();
  });
}

// The line is made by EnemyBuilder::Build, which therefore has to run first. Without the node this
// returns quietly and the line stays without a collider.
void BuildDeathBox(platform::Scene& scene) {
  Node* line = scene.world().Find("DeathBox");
  if (!line) return;
  // The collider sits on the line's own node and moves with it. It reaches 20 units to each side
  // and 0.15 up and down, while the drawn barrier lies half a pad higher.
  auto& box = line->Add<platform::BoxCollider2D>();
  box.size = kDeathBoxSize;
}

}  // namespace

// Kept apart from Build so that it can run later, once the side menu exists. Children added to the
// HUD after this call would draw over the backdrop. Without a HUD it does nothing.
void FlowBuilder::BuildPausePanel(platform::Scene& scene) {
  if (Node* hudNode = scene.canvas().Find("UIGameManager")) {
    if (auto* hud = hudNode->Get<UIGameManager>()) BuildPauseViews(*hud);
  }
}

// Run this after the HUD and the enemy side are built, as it looks both up by node name. If the
// HUD is not found, the hearts and overlays are left out but the mask and the popups are still
// built.
void FlowBuilder::Build(platform::Scene& scene) {
  BuildDeathBox(scene);
  Node& canvas = scene.canvas();
  if (Node* hudNode = canvas.Find("UIGameManager")) {
    if (auto* hud = hudNode->Get<UIGameManager>()) {
      BuildHearts(*hud);
      BuildOverlays(*hud);
    }
  }
  // The canvas draws later children on top, so the mask lies over the HUD and under the popups,
  // and among the popups the ads gift comes uppermost. Reordering these calls changes what covers
  // what.
  BuildMask(canvas);
  BuildRevival(canvas);
  BuildLevelCompletion(canvas);
  BuildLevelPlayer(canvas);
  BuildAdsGift(canvas);
}

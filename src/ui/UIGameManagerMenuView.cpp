// Layout of the HUD's side menu, the entry buttons in the side margins beside the board, the
// sliding side buttons and banners, and the pause button. The margins lie outside the widest
// board, so none of them covers a cell; the open side menu lies over the board behind a
// backdrop that takes the taps meant for the board and closes the menu instead.
#include <functional>
#include <iterator>
#include <string>

#include "core/IDialog.h"
#include "economy/BuffItem.h"
#include "platform/movie.h"
#include "ui/ApplicationLanguage.h"
#include "ui/HudLayout.h"
#include "ui/UIGameManager.h"

namespace {

using platform::Node;
using platform::Vec2;

// The columns of the side margins and their rows, from the shop buttons up.
constexpr float kMarginX = 318.0f;
constexpr float kRowPitch = 115.0f;
constexpr float kFirstRow = HudLayout::AboveBottom(HudLayout::kBottomBand + 235.0f);
constexpr Vec2 kEntrySize{78, 100};
constexpr Vec2 kPauseSize{64, 48};
constexpr Vec2 kMenuSize{300, 760};
constexpr Vec2 kMenuButtonSize{130, 110};
constexpr const char* kSideTag = "side";

constexpr float Row(int i) { return kFirstRow + kRowPitch * static_cast<float>(i); }

std::string Text(const char* key) { return ApplicationLanguage::GetTextValue(key).value_or(""); }

Node& AddNode(Node& parent, const std::string& name, Vec2 at, Vec2 size) {
  Node& node = parent.AddChild(name);
  node.SetLocalPosition({at.x, at.y, 0.0f});
  node.SetSize(size);
  return node;
}

platform::Image& AddImage(Node& node, std::string sprite, platform::Color color, bool raycast) {
  auto& image = node.Add<platform::Image>();
  image.sprite = std::move(sprite);
  image.color = color;
  image.raycastTarget = raycast;
  return image;
}

// A coloured button with a label that wraps under its width.
Node& AddEntry(Node& parent, const std::string& name, Vec2 at, Vec2 size, const char* colour,
               const char* textKey, std::function<void()> onClick) {
  Node& button = AddNode(parent, name, at, size);
  AddImage(button, std::string("button_") + colour, platform::Color::White(), true);
  Node& label = AddNode(button, name + "_label", {0, 0}, {size.x, size.y * 0.5f});
  auto& text = label.Add<platform::Text>();
  text.text = Text(textKey);
  text.fontSize = 24;
  text.bold = true;
  button.Add<platform::Button>().onClick.AddListener(std::move(onClick));
  return button;
}

Node& AddBadge(Node& parent, const char* name, const char* sprite) {
  Node& badge = AddNode(parent, name, {kEntrySize.x * 0.4f, kEntrySize.y * 0.42f}, {26, 26});
  AddImage(badge, sprite, platform::Color::White(), false);
  badge.SetActive(false);
  return badge;
}

// Makes an entry a card of the buff offer: a glow while on offer, a video badge in its corner
// and a mask once its boost was taken.
void AttachBuffCard(Node& card, BuffType type) {
  auto& item = card.Add<BuffItem>();
  item.type = type;
  item.Card = &card;
  item.Button = card.Get<platform::Button>();
  Node& light = AddNode(card, card.name() + ".LightEffect", {0, 0}, kEntrySize + Vec2{16, 16});
  AddImage(light, "fx_sunshine", platform::Color{1, 1, 1, 0.5f}, false);
  light.SetActive(false);
  item.LightEffect = &light;
  Node& video = AddNode(card, card.name() + ".VideoButton",
                        {-kEntrySize.x * 0.4f, kEntrySize.y * 0.42f}, {30, 22});
  AddImage(video, "button_orange", platform::Color::White(), false);
  item.VideoButton = &video;
  Node& mask = AddNode(card, card.name() + ".Mask", {0, 0}, kEntrySize);
  AddImage(mask, "", platform::Color{0, 0, 0, 0.45f}, false);
  mask.SetActive(false);
  item.Mask = &mask;
}

// An anchor whose local origin puts a sliding element's shown x at the margin column.
Node& AddSlideAnchor(Node& root, const std::string& name, float shownX, float row) {
  return AddNode(root, name + "Anchor", {kMarginX - shownX, row}, {0, 0});
}

}  // namespace

void UIGameManager::BuildMenu(Node& root) {
  // Left margin: the menu button on top, then the wheels, cash-out and missions.
  Node& menu = AddEntry(root, "MenuBtn", {-kMarginX, Row(5)}, kEntrySize, "purple", "Text_hud_menu",
                        [this] { SwitchSidePanel(true); });
  MenuBtn = &menu;
  TipsRedPoint = &AddBadge(menu, "TipsRedPoint", "button_red");
  gameobject_icon_lucky_wheel =
      &AddEntry(root, "gameobject_icon_lucky_wheel", {-kMarginX, Row(4)}, kEntrySize, "yellow",
                "Text_hud_lucky_wheel", [this] { OpenWheelLucky(); });
  SpinBtn = &AddEntry(root, "SpinBtn", {-kMarginX, Row(3)}, kEntrySize, "red",
                      "Text_hud_red_pack_wheel", [this] { OpenWheelRedPack(); });
  _RedPackCashingBtn = &AddEntry(root, "_RedPackCashingBtn", {-kMarginX, Row(2)}, kEntrySize,
                                 "green", "Text_hud_cashing", [this] { OpenRedPackCashing(); });
  Node& aura = AddNode(root, "_FxMissionAura", {-kMarginX, Row(1)}, kEntrySize + Vec2{12, 12});
  AddImage(aura, "fx_sunshine", platform::Color::White(), false);
  _FxMissionAura = &aura;
  Node& mission = AddEntry(root, "button_mission", {-kMarginX, Row(1)}, kEntrySize, "blue",
                           "Text_hud_mission", [this] { OpenMission(); });
  button_mission = &mission;
  icon_new_mission = &AddBadge(mission, "icon_new_mission", "button_yellow");

  // Right margin: the sliding side buttons, each hidden beyond the right edge.
  RewardADButton =
      &AddEntry(AddSlideAnchor(root, "RewardADButton", 15.4f, Row(1)), "RewardADButton", {0, 0},
                kEntrySize, "orange", "Text_hud_reward_ad", [this] { OpenCoinReward(); });
  VideoButton = &AddEntry(AddSlideAnchor(root, "VideoButton", 13.2f, Row(2)), "VideoButton", {0, 0},
                          kEntrySize, "grey", "Text_hud_video", [this] { OnClickVideo(); });
  Node& buff = AddNode(AddSlideAnchor(root, "BuffTransform", 13.2f, Row(3)), "BuffTransform",
                       {0, 0}, kEntrySize);
  BuffTransform = &buff;
  BuffItemTransform[0] = &AddEntry(buff, "BuffItemTransform0", {0, 0}, kEntrySize, "red",
                                   "Text_hud_buff_damage", [this] { InteractDamageUp(); });
  BuffItemTransform[1] = &AddEntry(buff, "BuffItemTransform1", {0, 0}, kEntrySize, "orange",
                                   "Text_hud_buff_speed", [this] { OpenSpeedUp(); });
  AttachBuffCard(*BuffItemTransform[0], BuffType::Damage);
  AttachBuffCard(*BuffItemTransform[1], BuffType::SpeedUP);
  Node& banner =
      AddEntry(AddSlideAnchor(root, "Mission_Banner", -57.4f, Row(4)), "Mission_Banner", {0, 0},
               kEntrySize, "blue", "Text_hud_new_mission", [this] { OpenMission(); });
  Mission_Banner = &banner;
  Node& bannerIcon = AddNode(banner, "Mission_Banner_icon", {0, 32}, {32, 32});
  Mission_Banner_icon = &AddImage(bannerIcon, "", platform::Color::White(), false);

  // The pause button at the top band's right end; the resume button shows where the restart
  // panel's button stands.
  PauseTransform =
      &AddEntry(root, "PauseTransform", {kMarginX, HudLayout::BelowTop(150.0f)}, kPauseSize, "grey",
                "Text_hud_pause", [this] { InteractPauseButton(); });
  if (ResumeTransform) {
    const platform::Vec3 at = ResumeTransform->localPosition();
    ResumeBtnTransform = &AddNode(root, "ResumeBtnTransform", {at.x, at.y}, {0, 0});
  }

  // The demo video's black screen over the whole HUD; a tap stops the video.
  Node& videoPanel = AddNode(root, "VideoPanel", {0, 0}, HudLayout::kCanvas);
  AddImage(videoPanel, "", platform::Color::Black(), true);
  videoPanel.Add<platform::Button>().onClick.AddListener([] { platform::Movie::Stop(); });
  videoPanel.SetActive(false);
  VideoPanel = &videoPanel;

  // The side menu, last so that it and its backdrop lie over the rest of the HUD.
  Node& backdrop = AddNode(root, "SideMenuBackdrop", {0, 0}, HudLayout::kCanvas);
  AddImage(backdrop, "", platform::Color{0, 0, 0, 0.35f}, true);
  // The menu's way out for the back key (a press beside the menu closes it already).
  backdrop.Add<platform::Button>().onClick.AddListener([this] { SwitchSidePanel(false); });
  backdrop.SetTag(kCloseButtonTag);
  backdrop.SetActive(false);
  SideMenuBackdrop = &backdrop;
  Node& anchor =
      AddNode(root, "SideMenuAnchor", {(kMenuSize.x - HudLayout::kCanvas.x) * 0.5f, 0.0f}, {0, 0});
  Node& panel = AddNode(anchor, "SideMenu", {0, 0}, kMenuSize);
  AddImage(panel, "panel", platform::Color::Hex(0x1d2b3a, 0.95f), true);
  panel.SetTag(kSideTag);
  SideMenu = &panel;
  struct Entry {
    const char* name;
    const char* colour;
    const char* textKey;
    void (UIGameManager::*open)();
  };
  const Entry entries[] = {
      {"button_shop", "orange", "Text_hud_shop", &UIGameManager::OpenShop},
      {"button_diamonds_shop", "blue", "Text_hud_diamonds_shop", &UIGameManager::OpenDiamondsShop},
      {"button_trade_coca", "yellow", "Text_hud_trade_coca", &UIGameManager::OpenTradeCoca},
      {"button_more_coin", "yellow", "Text_hud_more_coin", &UIGameManager::OpenMoreCoin},
      {"button_coin_reward", "green", "Text_hud_coin_reward", &UIGameManager::OpenCoinReward},
      {"button_autom", "purple", "Text_hud_autom", &UIGameManager::OpenAutom},
      {"button_leaderboard", "red", "Text_hud_leaderboard", &UIGameManager::InteractLeaderBoard},
      {"button_food_shop", "orange", "Text_hud_food_shop", &UIGameManager::InteractFoodShop},
      {"button_settings", "grey", "Text_hud_settings", &UIGameManager::OpenSettings},
      {"button_email", "blue", "Text_hud_email", &UIGameManager::OpenEmail},
  };
  constexpr float kColumnX = 70.0f;
  constexpr float kTopY = 300.0f;
  constexpr float kPitchY = 140.0f;
  for (int i = 0; i < static_cast<int>(std::size(entries)); ++i) {
    const Entry& entry = entries[i];
    const int row = i / 2;
    const Vec2 at{i % 2 == 0 ? -kColumnX : kColumnX, kTopY - kPitchY * static_cast<float>(row)};
    AddEntry(panel, entry.name, at, kMenuButtonSize, entry.colour, entry.textKey,
             [this, open = entry.open] { (this->*open)(); });
  }
}

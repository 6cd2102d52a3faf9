// The HUD's shop entry buttons and their badges.
#include <string>

#include "economy/ShopManager.h"
#include "platform/camera.h"
#include "platform/widgets.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"
#include "ui/HudLayout.h"
#include "ui/TutorialEnums.h"
#include "ui/UIGameManager.h"

namespace {

// In the side margins beside the board's lowest rows, which the cells never reach (the
// bottom band holds the purchase and boost buttons).
constexpr float kButtonRow = HudLayout::AboveBottom(HudLayout::kBottomBand + 235.0f);
// On the 720-wide canvas, whose half width is 360, a 78-wide button centred here spans 279 to 357,
// so it stays 3 units inside the edge. The left button uses the negated value.
constexpr float kButtonX = 318.0f;
constexpr platform::Vec2 kButtonSize{78, 110};
// The badge sits on the button's top right corner.
constexpr platform::Vec2 kBadgeOffset{30, 46};
constexpr float kOwnVolume = -1.0f;

void PlayTap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton, kOwnVolume);
}

// Builds a button with its caption as a child node and returns it without a click listener; the
// caller adds that. The colour argument is a sprite name, not a tint.
platform::Node& AddEntryButton(platform::Node& root, const char* name, float x, const char* colour,
                               const char* textKey) {
  platform::Node& button = root.AddChild(name);
  button.SetLocalPosition({x, kButtonRow, 0});
  button.SetSize(kButtonSize);
  auto& image = button.Add<platform::Image>();
  image.sprite = colour;
  platform::Node& label = button.AddChild(std::string(name) + "_label");
  label.SetSize({kButtonSize.x, 50});
  auto& text = label.Add<platform::Text>();
  // A key without a translation gives an empty caption instead of failing.
  text.text = ApplicationLanguage::GetTextValue(textKey).value_or("");
  text.fontSize = 26;
  text.bold = true;
  button.Add<platform::Button>();
  return button;
}

platform::Node& AddBadge(platform::Node& button, const char* name) {
  platform::Node& badge = button.AddChild(name);
  // The button's corner is at 39, 55 from its centre. A 30-unit badge centred at 30, 46 reaches
  // 45, 61, so it overhangs the corner by 6 units each way.
  badge.SetLocalPosition({kBadgeOffset.x, kBadgeOffset.y, 0});
  badge.SetSize({30, 30});
  auto& image = badge.Add<platform::Image>();
  image.sprite = "button_red";
  // The badge covers part of the button, so it must not catch the taps meant for it.
  image.raycastTarget = false;
  // Starts hidden; the SetStateNotice methods switch it afterwards.
  badge.SetActive(false);
  return badge;
}

// A missing widget gives the zero vector. Without a main camera the widget's screen position is
// returned unconverted, with z at 0, so callers get a value in either case.
platform::Vec3 WorldOf(const platform::Node* widget) {
  if (!widget) return {};
  const platform::Camera* camera = platform::Camera::main();
  const platform::Vec2 screen = widget->position().XY();
  return camera ? camera->ScreenToWorldPoint(screen) : platform::Vec3{screen.x, screen.y, 0.0f};
}

}  // namespace

// Called once by Create while it assembles the HUD. The pointers kept here are what the badge and
// position methods work on, and those methods accept them being null before this has run. The
// listeners capture this, so the component must live as long as the buttons.
void UIGameManager::BuildShopButtons(platform::Node& root) {
  platform::Node& shop = AddEntryButton(root, "transform_shop_button", -kButtonX, "button_orange",
                                        "Text_shop_tab_cars");
  transform_shop_button = &shop;
  transform_notice_shop = &AddBadge(shop, "transform_notice_shop");
  shop.Get<platform::Button>()->onClick.AddListener([this] { OpenKittyShop(); });

  platform::Node& equipments = AddEntryButton(root, "transform_equipments_button", kButtonX,
                                              "button_blue", "Text_shop_tab_equipments");
  transform_equipments_button = &equipments;
  transform_notice_equipments = &AddBadge(equipments, "transform_notice_equipments");
  equipments.Get<platform::Button>()->onClick.AddListener([this] { OpenUpgradeShop(); });
}

// The tutorial step is reported and the badge cleared before the shop is looked up, so both happen
// even when there is no ShopManager.
void UIGameManager::OpenKittyShop() {
  PlayTap(this);
  TutorialManagerExtension::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
  SetStateNoticeShop(false);
  if (ShopManager* shop = ShopManager::Instance) shop->EnableItemShop();
}

void UIGameManager::OpenUpgradeShop() {
  PlayTap(this);
  TutorialManagerExtension::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
  // Seen once the panel it points at is open.
  SetStateNoticeEquipments(false);
  if (ShopManager* shop = ShopManager::Instance) shop->EnableEquipmentShop();
}

// Acts only on a real change, so repeated calls with the same state never reach SetActive.
void UIGameManager::SetStateNoticeShop(bool state) {
  if (transform_notice_shop && transform_notice_shop->activeSelf() != state) {
    transform_notice_shop->SetActive(state);
  }
}

void UIGameManager::SetStateNoticeEquipments(bool state) {
  if (transform_notice_equipments && transform_notice_equipments->activeSelf() != state) {
    transform_notice_equipments->SetActive(state);
  }
}

platform::Vec3 UIGameManager::GetPositionShopButton() const {
  return WorldOf(transform_shop_button);
}

platform::Vec3 UIGameManager::GetPositionEquipmentsButton() const {
  return WorldOf(transform_equipments_button);
}

// Layout of the settings window (a column of labelled switches, the language and page
// buttons, the version) and of the language picker, both centred over a dimmed screen.
#include "game/SettingsBuilder.h"

#include <functional>
#include <string>

#include "game/WidgetBuild.h"
#include "platform/app_settings.h"
#include "ui/ApplicationLanguage.h"
#include "ui/SettingManager.h"
#include "ui/UILanguageManager.h"
#include "ui/UISettingManager.h"

namespace {

using platform::Color;
using platform::Node;
using platform::Vec2;
using widget_build::AddButton;
using widget_build::AddDialog;
using widget_build::AddImage;
using widget_build::AddLabel;
using widget_build::AddNode;
using widget_build::AddText;
using widget_build::DialogNodes;

constexpr unsigned kTextColour = 0xffffff;
constexpr unsigned kTitleColour = 0xfff3c4;
constexpr Vec2 kSwitchSize{120.0f, 50.0f};
constexpr Vec2 kKnobSize{46.0f, 46.0f};
// Taking 78 from 290 row by row puts the five switches at 290, 212, 134, 56 and -22, the language
// row at -100 and the follow line at -178.
constexpr float kRowGap = 78.0f;
constexpr Vec2 kSettingsPanelSize{600.0f, 900.0f};
constexpr Vec2 kLanguagePanelSize{520.0f, 520.0f};

// A labelled switch row: the track is the button, named after its handler.
UISettingManager::Switch AddSwitch(Node& panel, const std::string& handler, float y,
                                   platform::Text*& label, std::function<void()> onTap) {
  // The label goes back through the reference because it is a field of its own in the view, while
  // the track and the knob are returned together as one Switch.
  label =
      &AddLabel(panel, "UISettingManager.text_" + handler, {-110, y}, {260, 50}, 30, kTextColour);
  label->alignment = platform::TextAnchor::Left;
  Node& track = AddNode(panel, "UISettingManager." + handler, {150, y}, kSwitchSize);
  UISettingManager::Switch view;
  view.track = &AddImage(track, UISettingManager::kSpriteOn, Color::White(), true);
  track.Add<platform::Button>().onClick.AddListener(std::move(onTap));
  // The knob is a child of the track, so its position counts from the track. With widths of 120
  // and 46 it can shift (120 - 46) / 2 = 37 either way before it sticks out.
  Node& knob = AddNode(track, "UISettingManager." + handler + "Knob", {0, 0}, kKnobSize);
  AddImage(knob, "button_white", Color::White(), false);
  view.knob = &knob;
  return view;
}

// The view sits on the panel and holds the widgets; the manager sits on a node of its own and
// reaches the dialog and the view by pointer. The button handlers capture `view` by reference,
// which means the component and not the local name, so they stay usable after this function
// returns for as long as the panel keeps that component.
void BuildSettings(Node& canvas) {
  const DialogNodes dialog =
      AddDialog(canvas, "SettingManager", "_TransformHud", kSettingsPanelSize);
  Node& panel = *dialog.panel;
  auto& view = panel.Add<UISettingManager>();
  auto& manager = canvas.AddChild("SettingManagerObject").Add<SettingManager>();
  manager._TransformHud = dialog.hud;
  manager.Transform_Panel = dialog.panel;
  manager._UISettingManager = &view;
  view.url_twitter = platform::AppSettings::Current().GetString("pages.twitter");
  view.url_facebook = platform::AppSettings::Current().GetString("pages.facebook");

  view.text_title =
      &AddLabel(panel, "UISettingManager.text_title", {0, 390}, {500, 70}, 44, kTitleColour);
  float y = 290.0f;
  view.sound_switch =
      AddSwitch(panel, "SetSound", y, view.text_sound, [&view] { view.SetSound(); });
  // The step down and the new height are one expression. No other argument of the call reads y, so
  // the order in which the arguments are evaluated does not matter.
  view.music_switch =
      AddSwitch(panel, "SetMusic", y -= kRowGap, view.text_music, [&view] { view.SetMusic(); });
  view.vibration_switch = AddSwitch(panel, "SetVibration", y -= kRowGap, view.text_vibration,
                                    [&view] { view.SetVibration(); });
  view.battery_switch = AddSwitch(panel, "InteractSaveBattery", y -= kRowGap, view.text_battery,
                                  [&view] { view.InteractSaveBattery(); });
  view.notification_switch =
      AddSwitch(panel, "InteractNotification", y -= kRowGap, view.text_notification,
                [&view] { view.InteractNotification(); });

  y -= kRowGap;
  view.text_language =
      &AddLabel(panel, "UISettingManager.text_language", {-110, y}, {260, 50}, 30, kTextColour);
  view.text_language->alignment = platform::TextAnchor::Left;
  platform::Button& language =
      AddButton(panel, "UISettingManager.OpenLanguage", {150, y}, {120, 56}, "blue", "");
  language.onClick.AddListener([&view] { view.OpenLanguage(); });
  // The button shows the language's name; the game has no flag icons.
  view.text_language_name = language.node().GetInChildren<platform::Text>(true);

  y -= kRowGap;
  view.text_follow =
      &AddLabel(panel, "UISettingManager.text_follow", {0, y}, {540, 44}, 26, kTitleColour);
  // From here the steps fit the buttons instead of kRowGap: the page buttons land at -238 and the
  // next pair at -322, which leaves 84 - 64 = 20 between the two rows.
  y -= 60.0f;
  AddButton(panel, "UISettingManager.OpenTwitterFanpage", {-140, y}, {220, 64}, "blue", "Twitter")
      .onClick.AddListener([&view] { view.OpenTwitterFanpage(); });
  AddButton(panel, "UISettingManager.OpenFacebookFanpage", {140, y}, {220, 64}, "blue", "Facebook")
      .onClick.AddListener([&view] { view.OpenFacebookFanpage(); });
  y -= 84.0f;
  // The caption is left empty and the button's text component is kept in the view below, so the
  // wording can be set from there. The restore button works the same way.
  platform::Button& rate =
      AddButton(panel, "UISettingManager.InteractRateUs", {-140, y}, {220, 64}, "green", "");
  rate.onClick.AddListener([&view] { view.InteractRateUs(); });
  view.text_rate = rate.node().GetInChildren<platform::Text>(true);
  platform::Button& restore =
      AddButton(panel, "UISettingManager.RestorePurchase", {140, y}, {220, 64}, "grey", "");
  restore.onClick.AddListener([&view] { view.RestorePurchase(); });
  view.restore_purchase_button = &restore;
  view.text_restore_purchase = restore.node().GetInChildren<platform::Text>(true);
  // The height is fixed and does not follow y. The buttons above end at -322 - 32 = -354 and this
  // label begins at -402, so one more row of kRowGap does not fit without moving something.
  view.text_version =
      &AddLabel(panel, "UISettingManager.text_version", {0, -420}, {300, 36}, 24, kTextColour);
  widget_build::AddCloseButton(panel, "UISettingManager.CloseHud", kSettingsPanelSize)
      .onClick.AddListener([&view] { view.CloseHud(); });
}

// Unlike the settings window, the picker has no separate view: one component holds both the
// dialog's nodes and its widgets.
void BuildLanguagePicker(Node& canvas) {
  const DialogNodes dialog =
      AddDialog(canvas, "UILanguageManager", "_TransformHud", kLanguagePanelSize);
  auto& picker = canvas.AddChild("UILanguageManagerObject").Add<UILanguageManager>();
  picker._TransformHud = dialog.hud;
  picker.Transform_Panel = dialog.panel;
  picker.text_title = &AddLabel(*dialog.panel, "UILanguageManager.text_title", {0, 200}, {440, 70},
                                44, kTitleColour);
  Node& group = AddNode(*dialog.panel, "UILanguageManager.button_group", {0, 20}, {440, 300});
  // The template gets neither a caption nor a handler here. The picker receives its node together
  // with the group it stands in.
  platform::Button& model =
      AddButton(group, "UILanguageManager.button_template", {0, 0}, {300, 80}, "blue", "");
  picker.button_group = &group;
  picker.button_template = &model.node();
  widget_build::AddCloseButton(*dialog.panel, "UILanguageManager.Close", kLanguagePanelSize)
      .onClick.AddListener([&picker] { picker.Close(); });
}

}  // namespace

void SettingsBuilder::Build(platform::Scene& scene) {
  Node& canvas = scene.canvas();
  // The settings window comes first, so the language picker, which is opened from it, lies over
  // it.
  BuildSettings(canvas);
  BuildLanguagePicker(canvas);
}

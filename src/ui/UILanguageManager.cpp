// The language picker's buttons and its dialog.
#include "ui/UILanguageManager.h"

#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/PlayerData.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"
#include "ui/LanguageEnums.h"

namespace {

// A row's height in template heights.
constexpr float kRowSpacing = 1.25f;

void Tap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton, -1);
}

}  // namespace

// A static function, so that a button can be found by its language code without the picker at
// hand.
std::string UILanguageManager::ButtonName(std::string_view code) {
  return "UILanguageManager.button_language-" + std::string(code);
}

void UILanguageManager::Start() { CreateButtons(); }

void UILanguageManager::CreateButtons() {
  // Runs from both Start and EnableHud, and whichever comes first makes the buttons. Later calls
  // stop here, so no language gets a second button.
  if (!button_group || !button_template || !buttons_.empty()) return;
  const platform::Image* look = button_template->Get<platform::Image>();
  const platform::Text* label = button_template->GetInChildren<platform::Text>(true);
  for (const std::string& code : ApplicationLanguage::GetSupportLanguage()) {
    platform::Node& node = button_group->AddChild(ButtonName(code));
    node.SetSize(button_template->size());
    // One row per language, from the template's place downwards.
    platform::Vec3 at = button_template->localPosition();
    // The number of buttons made so far serves as the row index, so push_back must stay at the end
    // of the loop. With a template 80 high the rows lie 100 apart: 0, -100, -200 from the
    // template's place.
    at.y -= static_cast<float>(buttons_.size()) * button_template->size().y * kRowSpacing;
    node.SetLocalPosition(at);
    // The template's look, with the language's icon when the game has one.
    auto& image = node.Add<platform::Image>();
    const std::string icon = LanguageIcon::GetIcon(LanguageEnums::GetLanguageId(code));
    // Falls back from the language's icon to the template's sprite, then to none if the template
    // has no image.
    image.sprite = !icon.empty() ? icon : look ? look->sprite : std::string();
    if (look) image.color = look->color;
    if (label) {
      platform::Node& text = node.AddChild(node.name() + "Label");
      text.SetSize(button_template->size());
      auto& name = text.Add<platform::Text>();
      name.fontSize = label->fontSize;
      name.color = label->color;
      name.bold = label->bold;
      name.text = ApplicationLanguage::GetLanguageName(code);
    }
    auto& button = node.Add<platform::Button>();
    // The code is captured by value, as the loop's reference does not outlive the loop.
    button.onClick.AddListener([this, code] { SelectLanguage(code); });
    buttons_.push_back({code, &button});
  }
  button_template->SetActive(false);
  MarkSelected(PlayerData::DefaultLanguage);
}

void UILanguageManager::MarkSelected(const std::string& code) {
  // Every button is set, so the previously selected one becomes pressable again.
  for (const LanguageButton& entry : buttons_) entry.button->interactable = entry.code != code;
}

void UILanguageManager::SelectLanguage(const std::string& code) {
  ApplicationLanguage::ChangeLanguage(code);
  Tap(this);
  // Reads the stored language after the change, not the argument, so the mark shows what is
  // actually in force. The title below is read afterwards for the same reason.
  MarkSelected(PlayerData::DefaultLanguage);
  if (text_title) text_title->text = ApplicationLanguage::Text_label_language;
}

void UILanguageManager::EnableHud() {
  if (!ApplicationManager::Instance) return;
  CreateButtons();
  // DisableHud and Close do nothing unless this is set.
  open_ = true;
  ApplicationManager::Instance->SetDialog(this, _TransformHud, Transform_Panel);
  // Close turns touch back on; DisableHud leaves it alone.
  if (GameManager::Instance) GameManager::Instance->DisableTouch();
  if (text_title) text_title->text = ApplicationLanguage::Text_label_language;
  MarkSelected(PlayerData::DefaultLanguage);
}

void UILanguageManager::DisableHud() {
  if (!open_) return;
  // Cleared before UnSetDialog, so a nested call to DisableHud returns at once.
  open_ = false;
  if (ApplicationManager::Instance) {
    ApplicationManager::Instance->UnSetDialog(this, _TransformHud, Transform_Panel);
  }
}

void UILanguageManager::Close() {
  if (!open_) return;
  if (GameManager::Instance) GameManager::Instance->EnableTouch();
  DisableHud();
  Tap(this);
}

// The language picker: one button per available language, made from the template button of
// its group, each showing that language's icon and name. The button of the current language
// is the selected one and the only one that cannot be pressed.
#pragma once

#include <string>
#include <vector>

#include "core/IDialog.h"
#include "core/Singleton.h"
#include "platform/node.h"
#include "platform/widgets.h"

class UILanguageManager : public Singleton<UILanguageManager>, public IDialog {
 public:
  platform::Node* _TransformHud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  platform::Node* button_group = nullptr;
  // Hidden once the buttons are made; its size and look are theirs.
  platform::Node* button_template = nullptr;
  platform::Text* text_title = nullptr;

  // The widget name of a language's button.
  static std::string ButtonName(std::string_view code);

  bool isOpen() const { return open_; }
  void EnableHud() override;
  void DisableHud() override;
  // The close button.
  void Close();
  // A language button.
  void SelectLanguage(const std::string& code);

 protected:
  void Start() override;

 private:
  struct LanguageButton {
    std::string code;
    platform::Button* button;
  };
  void CreateButtons();
  void MarkSelected(const std::string& code);

  std::vector<LanguageButton> buttons_;
  bool open_ = false;
};

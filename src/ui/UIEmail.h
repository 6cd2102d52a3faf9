// The mail panel: one notice for a waiting mission reward and one for a free wheel turn, each
// with its badge. Reading a notice clears its badge everywhere and opens what it is about.
#pragma once

#include "core/IDialog.h"
#include "core/Singleton.h"
#include "platform/node.h"
#include "platform/widgets.h"

class UIEmail : public Singleton<UIEmail>, public IDialog {
 public:
  platform::Node* _TransformHub = nullptr;
  platform::Node* Transform_Panel = nullptr;
  platform::Button* Button_EmailMission = nullptr;
  platform::Button* Button_EmailSpin = nullptr;
  bool IsEnable = false;

  void EnableHud() override;
  void DisableHud() override;
  void OnClickMission();
  void OnClickSpin();
  void OnClickClose();

 protected:
  void OnSingletonAwake() override;
};

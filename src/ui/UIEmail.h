// The mail panel: one notice for a waiting mission reward and one for a free wheel turn, each
// with its badge, shown only while the player can have what it announces (a finished mission
// past the missions' level, a free turn of a wheel the player can open); without either it
// says there is no mail. Reading a notice clears its badge everywhere and opens what it is
// about.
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
  platform::Node* EmptyText = nullptr;
  bool IsEnable = false;

  void EnableHud() override;
  void DisableHud() override;
  void OnClickMission();
  void OnClickSpin();
  void OnClickClose();
  // Shows the notices that have something to offer now.
  void RefreshNotices();

 protected:
  void OnSingletonAwake() override;
};

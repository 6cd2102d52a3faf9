// The settings window: opened from the HUD through the single-dialog service, with its view
// UISettingManager. Opening it stops board touches; closing gives them back.
#pragma once

#include "core/IDialog.h"
#include "core/Singleton.h"
#include "platform/node.h"
#include "ui/UISettingManager.h"

class SettingManager : public Singleton<SettingManager>, public IDialog {
 public:
  static constexpr int kBatteryFrameRate = 30;
  static constexpr int kNormalFrameRate = 60;

  platform::Node* _TransformHud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  UISettingManager* _UISettingManager = nullptr;

  bool isOpen() const { return open_; }
  void EnableHud() override;
  // Closed by another window (the language picker): only the dialog goes.
  void DisableHud() override;
  // The close button.
  void CloseHud();

 private:
  bool open_ = false;
};

// Opening and closing the settings window.
#include "ui/SettingManager.h"

#include "board/GameManager.h"
#include "core/ApplicationManager.h"

// Pairs the dialog with the board's touch state: EnableHud takes the dialog, refreshes the view
// and stops touches, while CloseHud gives touches back and then runs DisableHud. DisableHud alone
// leaves touches as they are.
void SettingManager::EnableHud() {
  if (!ApplicationManager::Instance || !_UISettingManager) return;
  open_ = true;
  ApplicationManager::Instance->SetDialog(this, _TransformHud, Transform_Panel);
  _UISettingManager->Refresh();
  if (GameManager::Instance) GameManager::Instance->DisableTouch();
}

void SettingManager::DisableHud() {
  if (!open_) return;
  open_ = false;
  if (ApplicationManager::Instance) {
    ApplicationManager::Instance->UnSetDialog(this, _TransformHud, Transform_Panel);
  }
}

void SettingManager::CloseHud() {
  if (!open_) return;
  if (GameManager::Instance) GameManager::Instance->EnableTouch();
  DisableHud();
}

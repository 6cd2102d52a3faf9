// The boost shop dialog.
#include "economy/BoostManager.h"

#include "core/ApplicationManager.h"
#include "ui/AudioEnums.h"

// Opens and closes the boost shop. The offers are refreshed before the dialog is set, and isOpen_
// links the two halves: DisableHud does nothing unless EnableHud ran before, so closing twice
// unsets the dialog once.
void BoostManager::EnableHud() {
  for (BoostProperty* view : boost_views) view->Refresh();
  isOpen_ = true;
  if (ApplicationManager::Instance) {
    ApplicationManager::Instance->SetDialog(this, transform_hub, Transform_Panel);
  }
}

void BoostManager::DisableHud() {
  if (!isOpen_) return;
  isOpen_ = false;
  if (ApplicationManager::Instance) {
    ApplicationManager::Instance->UnSetDialog(this, transform_hub, Transform_Panel);
  }
}

void BoostManager::InteractClose() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, 1.0f);
  DisableHud();
}

// The force message's buttons.
#include "ui/UIMessageManager.h"

#include "ui/AudioEnums.h"
#include "ui/MessageManager.h"

void UIMessageManager::AcceptMessage() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, -1);
  if (!MessageManager::Instance) return;
  // Hidden before the callback runs, so a new force message raised by the callback is not hidden
  // by this call.
  MessageManager::Instance->DisableForceHud();
  MessageManager::Instance->DoCompletedForceMessage();
}

void UIMessageManager::CloseForceMessage() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, -1);
  if (!MessageManager::Instance) return;
  // The same order as in AcceptMessage, but with the close callback.
  MessageManager::Instance->DisableForceHud();
  MessageManager::Instance->DoCloseForceMessage();
}

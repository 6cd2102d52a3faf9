// Opening of a gift box.
#include "board/BoxRandomGift.h"

#include "board/GameManager.h"
#include "ui/AudioEnums.h"
#include "ui/RandomGiftManager.h"

namespace {

void PlayBoxOpenSound(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::BoxOpen, -1.0f);
}

void OpenRandomGiftWindow() {
  if (RandomGiftManager* gift = RandomGiftManager::Instance) gift->EnableHud();
}

}  // namespace

void BoxRandomGift::UnBox() {
  GameManager* board = GameManager::Instance;
  if (!IsReady || !board) return;
  const platform::Vec3 at = GetPosition();
  PlayBoxOpenSound(this);
  // Further taps are ignored until the next drop ends and sets this again.
  IsReady = false;
  // The cell is emptied and freed while the box still holds its indices, before the pool takes it
  // back; `at` was read early for the same reason.
  board->SetNodeInGrid(_XColumn, _YRow, nullptr);
  board->SetFreeIndexGrid(_XColumn, _YRow);
  ReturnToPool();
  PlayOpenEffects(at);
  OpenRandomGiftWindow();
}

// Opening of a gift box.
#include "board/BoxRandomGift.h"

#include "board/GameManager.h"

namespace {

// Hooks: the BoxOpen sound, and the random gift window, which comes with its own work and
// opens through the dialog service.
void PlayBoxOpenSound() {}
void OpenRandomGiftWindow() {}

}  // namespace

void BoxRandomGift::UnBox() {
  GameManager* board = GameManager::Instance;
  if (!IsReady || !board) return;
  const platform::Vec3 at = GetPosition();
  PlayBoxOpenSound();
  IsReady = false;
  board->SetNodeInGrid(_XColumn, _YRow, nullptr);
  board->SetFreeIndexGrid(_XColumn, _YRow);
  ReturnToPool();
  PlayOpenEffects(at);
  OpenRandomGiftWindow();
}

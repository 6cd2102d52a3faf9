// The random car levels of boxes, drawn for the highest unlocked car level.
#include "core/ApplicationManager.h"
#include "core/PlayerData.h"
#include "core/tables/RandomReward.h"

int ApplicationManager::GetRandomItemReward() const {
  return _RandomReward ? _RandomReward->GetRandomItemLevel(PlayerData::LastLevelUnlocked) : 1;
}

int ApplicationManager::GetRandomItemTouchBox() const {
  return _RandomTouchBox ? _RandomTouchBox->GetRandomItemLevel(PlayerData::LastLevelUnlocked) : 1;
}

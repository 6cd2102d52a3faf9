// A mission reward badge.
#include "ui/MissionReward.h"

#include "core/ApplicationManager.h"
#include "core/GameData.h"

// Fills a reward badge and switches its cover, skipping absent widgets. A reward kind without an
// icon clears the sprite name, so a reused badge does not keep its previous picture.
void MissionReward::Set(const MissionData::MissionReward& reward) {
  if (text_value && ApplicationManager::Instance) {
    text_value->text = ApplicationManager::Instance->AppendFromUnit(reward.Value, reward.Unit);
  }
  if (icon && GameData::Instance) {
    const std::string* sprite = GameData::Instance->RewardIcon.GetIcon(reward.RewardId);
    icon->sprite = sprite ? *sprite : std::string();
  }
}

void MissionReward::SetMasked(bool masked) {
  if (mask) mask->node().SetActive(masked);
}

// The equipment abilities as the board and the battle feel them.
#include "board/GameManager.h"
#include "core/ActionManagerExtension.h"
#include "core/Contains.h"
#include "core/GameData.h"

// Overwrites the three Contains fractions from the current equipment levels instead of adding to
// them, so repeated calls do not accumulate. Dividing by 100.0f keeps the fraction: 25 percent is
// stored as 0.25.
void GameManager::OnRefreshUpgradeEquipment() {
  const GameData* data = GameData::Instance;
  // Without game data the fractions keep their previous values.
  if (!data) return;
  using Ability = EquipmentEnums::AbilityId;
  Contains::EquipmentPercentIncreaseDamage =
      data->GetEquipmentPercents(Ability::IncreaseDamage) / 100.0f;
  Contains::EquipmentPercentIncreaseCritAmount =
      data->GetEquipmentPercents(Ability::IncreaseCritAmount) / 100.0f;
  Contains::EquipmentPercentIncreaseCritRate =
      data->GetEquipmentPercents(Ability::IncreaseCritRate) / 100.0f;
}

void GameManager::OnUpgradeCompleted(EquipmentEnums::AbilityId id) {
  using Ability = EquipmentEnums::AbilityId;
  using Action = ActionEnums::ActionID;
  switch (id) {
    case Ability::IncreaseEarnCoins:
      ActionManagerExtension::PostActionEvent(this, Action::UpdateEarningCoins);
      break;
    case Ability::DiscountBuy:
      ActionManagerExtension::PostActionEvent(this, Action::UpdateDiscountBuy);
      break;
    // These three share one event because its handler, OnRefreshUpgradeEquipment, recomputes all
    // three fractions together, whichever ability was bought.
    case Ability::IncreaseCritAmount:
    case Ability::IncreaseCritRate:
    case Ability::IncreaseDamage:
      ActionManagerExtension::PostActionEvent(this, Action::RefreshEquipmentData);
      break;
    // Any other ability posts nothing from here.
    default:
      break;
  }
}

// The x5-coins reward timer's grants.
#include <string>

#include "board/GameActionManager.h"
#include "core/ActionManagerExtension.h"
#include "economy/MultiRewardCoins.h"

void GameActionManager::SetMultiRewardCoins(int time) {
  BoostCountdown countdown = MultiRewardCoins::Countdown();
  // Seconds already used are taken off first, so a grant always adds what it says up to
  // the cap instead of being swallowed by a total counted from an old start.
  countdown.Resume();
  countdown.Grant(time);
  MultiRewardCoins::ApplyEffect(countdown.IsRunning());
  ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::RefreshUIEquipments,
                                          std::string("multi_reward_coins"));
  // The earnings sum includes the factor: the income label follows it.
  ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::UpdateEarningCoins);
}

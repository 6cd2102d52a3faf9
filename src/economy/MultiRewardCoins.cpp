// The x5-coins reward timer's counter and effect.
#include "economy/MultiRewardCoins.h"

#include "core/Contains.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/PlayerData.h"

// Ties the saved timer fields to their cap and turns a running timer into a coin factor.
BoostCountdown MultiRewardCoins::Countdown() {
  return BoostCountdown(
      {&PlayerData::TotalTimeMultiRewardCoins, &PlayerData::_LastTimeMultiRewardCoins,
       &PlayerData::SaveTotalTimeMultiRewardCoins, &PlayerData::SaveLastTimeMultiRewardCoins},
      GameConfig::MaxTimeMultiRewardCoins);
}

// A null GameData counts as not running and gives 0; otherwise an UpgradeValue of 4 gives 5.0.
void MultiRewardCoins::ApplyEffect(bool running) {
  const GameData* data = GameData::Instance;
  Contains::MultiRewardFromLuckyWheel =
      running && data ? static_cast<float>(data->MultiRewardData.UpgradeValue) + 1.0f : 0.0f;
}

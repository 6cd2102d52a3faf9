// The x5-coins reward timer: seconds granted by rewards (at most 120), during which every coin
// reward and earning gains the factor of the design row MultiRewardData.
#pragma once

#include "economy/BoostCountdown.h"

struct MultiRewardCoins {
  // The timer over its save fields (TotalTimeMultiRewardCoins, _LastTimeMultiRewardCoins).
  static BoostCountdown Countdown();
  // Contains::MultiRewardFromLuckyWheel: UpgradeValue + 1 while seconds remain, else 0.
  static void ApplyEffect(bool running);
};

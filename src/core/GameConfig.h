// The fixed balance numbers of the game, and the few values the application writes once at start.
#pragma once

#include <string>

struct GameConfig {
  static constexpr int DistanceLoadLevel = 4;
  static constexpr float MaxTimeSpeedUp = 30;
  static constexpr int TimeSpeedUp = 30;
  static constexpr int TimeMoreCash = 600;
  static constexpr int TimeDamage = 60;
  static constexpr int AdsShopFullScreen = 4;
  static constexpr int AdsTimeReloadFullscreen = 120;
  static constexpr int NextTimeWaitingForSpin = 600;
  static constexpr int MaxNumberTurnForSpin = 3;
  static constexpr int MaxTimeWaitingAdsForFreeDiamonds = 120;
  static constexpr int MaxTimeEarnDiamondsFree = 3;
  static constexpr int MaxTimeWaitingAppearBonus = 120;
  static constexpr int MaxTimeWaitingAppearCurrency = 30;
  static constexpr int MaxTimeMultiRewardCoins = 120;
  static constexpr float ValueEarnCoinsMultiTime = 0;
  static constexpr int DiamondsForSpin = 5;
  static constexpr int MaxTimeForNextDailyQuest = 86400;
  static constexpr int DiamondUseForRevenueOffline = 5;
  static constexpr int RevenueCanGetFromAds = 7;
  static constexpr int RevenueCanGetFromDiamond = 3;
  static constexpr int RevenueCanGetFromMoreCash = 6;
  static constexpr int DefaultCoinEarn = 1;
  static constexpr float PercentCoinEarnFromHitItem = 0.1f;
  static constexpr int UnlockLuckyWheelLevel = 2;
  static constexpr int UnlockBoosterLevel = 3;
  static constexpr int UnlockMissionLevel = 3;
  static constexpr int UnlockEquipmentLevel = 2;
  static constexpr int UnlockShopLevel = 2;
  static constexpr int MaxEnemyIncreased = 200;
  static constexpr int MaxEnemyOnScreen = 10;
  // The highest car level: the merge cap and the number of per-level purchase counters.
  static constexpr int TotalItem = 30;
  static constexpr float PercentDecreaseOfSpeedUp = 0.25f;
  static constexpr float PercentDecreaseOfSpeedUpX2 = 2.0f;

  // Written by the application manager when the game scene starts; _MaxLevel comes from the
  // player-level table, so it stays 0 until then.
  static inline int _DefaultNumberBaseActive = 1;
  static inline int _NumberBasePlusForEachLevel = 1;
  static inline int _MaxNumberBaseActiveForEarning = 15;
  static inline int _DiamondBuySpeedUp = 5;
  static inline int _MaxLevel = 0;
  static inline std::string VersionLabel = "v{0}";
};

// The numbered ad spaces: each rewarded-video offer and each full-screen ad of the game has
// one, sent with its reports. Spaces of -1 are never reported.
#pragma once

#include <string>

struct AdSlotId {
  static constexpr int DailyGift = 115;
  static constexpr int CardCoinDouble = 116;
  static constexpr int LevelUpRewardDouble = 117;
  static constexpr int UnlockCardDouble = 118;
  static constexpr int ShopFreeCar = 119;
  static constexpr int StoreFreeStrengthen = 120;
  static constexpr int LuckyGuy = 121;
  static constexpr int AutoMerge = 122;
  static constexpr int CoinSpeedUP = 123;
  static constexpr int CardAddDynamic = 124;
  static constexpr int SpeedUp = 125;
  static constexpr int BuyCarLevelUp = 126;
  static constexpr int MergeKeepCar = 127;
  static constexpr int OpenGiftCar = 128;
  static constexpr int BuyCarCoinInsufficient = 129;
  static constexpr int Resurrection = 130;
  static constexpr int RedPackSpin = 131;
  static constexpr int RedPackSpinDouble = 132;
  static constexpr int RedPackFullScreen = 133;
  static constexpr int FullScreen = 134;
  static constexpr int OfflineReward = 43;
  static constexpr int LevelCompletion = 40;
  static constexpr int PauseFullScreen = 39;
  static constexpr int SettlementReward = -1;
  static constexpr int StoreDiamond = -1;
  static constexpr int OpenGiftCoins = -1;

  // The advertising account id of the game (setting "ads.appId").
  static std::string appId();
};

// Runtime multipliers and counters shared by the managers, and the player's settings
// switches, which live in the settings store and are read and written there on every access.
#pragma once

#include <string>
#include <string_view>

struct Contains {
  static int StartIndexPoint;
  // Experience needed to leave the current player level.
  static int ExpNeedReach;
  static int NumberTimeOpenShop;
  static float LastTimeShowFSAShop;
  // Seconds before a reminder notification; overwritten by the remote settings.
  static int time_to_push;
  static float MultiRewardFromCoins;
  static float MultiRewardFromLuckyWheel;
  static float SpeedUpTimes;
  static float MultiDamage;
  // Equipment bonuses as fractions (0.1 = +10 %).
  static float EquipmentPercentIncreaseDamage;
  static float EquipmentPercentIncreaseCritRate;
  static float EquipmentPercentIncreaseCritAmount;

  static constexpr float ShakeScale = 0.2f;

  static bool IsSoundOn();
  static void IsSoundOn(bool on);
  static bool IsMusicOn();
  static void IsMusicOn(bool on);
  static bool IsVibrationOn();
  static void IsVibrationOn(bool on);
  // Battery saver: 30 frames per second instead of 60.
  static bool IsBatteryOn();
  static void IsBatteryOn(bool on);
  static bool IsNotificationOn();
  static void IsNotificationOn(bool on);
  // The build number whose update announcement the player chose to skip.
  static std::string LastVersionUpdate();
  static void LastVersionUpdate(std::string_view version);

  // The runtime fields back to their start values, for tearing a game down.
  static void Reset();
};

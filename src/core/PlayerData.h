// The player's progress while the game runs: a static record whose fields the managers read
// and write directly, each backed by keys of the settings store and saved field by field.
#pragma once

#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/EquipmentEnums.h"
#include "core/GameConfig.h"
#include "platform/json_fwd.h"

struct PlayerData {
  // Big amounts: a value and a unit index (value x 1000^unit).
  static double Coins;
  static int CoinUnit;
  static double Coca;
  static int CocaUnit;
  static double Food;
  static int FoodUnit;

  static int LastLevelUnlocked;
  static int Diamonds;
  static int Level;
  static int LevelRound;
  static int HighLevelRound;
  static int TotalTimeSpeedUp;
  static int TotalTimeMoreCash;
  static int TotalTimeDamage;
  static int TotalTimeMultiRewardCoins;
  static int TotalTimeAutom;
  static int Exp;
  static int _LastNumberTurnSpin;
  static bool IsWatchAdsForSpin;

  // UTC time texts ("MM/dd/yyyy HH:mm:ss"); "01/01/2000" means never.
  static std::string _LastTimeOnline;
  static std::string _LastTimeSpinLucky;
  static std::string _LastTimeWatchAdsForFreeDiamonds;
  static std::string _LastTimeAppearBonusReward;
  static std::string _LastTimeMultiRewardCoins;
  static std::string _LastTimeDailyQuest;
  static std::string _LastTimeAppearBonusCurrency;
  static std::string _LastTimeForSpeedUp;
  static std::string _LastTimeForMoreCash;
  static std::string _LastTimeForDamage;

  static std::string DefaultLanguage;
  static int OptimalKey;

  // Per car level (index = level - 1): cars bought, profit upgrades bought.
  static std::vector<int> ShopItemProfitPercent;
  static std::vector<int> ShopItemUpgradeProfitPercent;
  // Per tutorial id: 1 = completed.
  static std::vector<int> TutorialId;
  // Per mission id: progress value and stage.
  static std::vector<int> MissionId;
  static std::vector<int> MissionLevel;
  // Per equipment ability id: upgrade level.
  static std::vector<int> EquipmentUpgrade;
  // Per-cell unlock flags of a cell-lock scheme the game does not use: read, never written.
  static std::vector<int> UnlockGrid;
  static int length_unlock_grid;

  // Car levels waiting to be handed out as rewards.
  static std::vector<int> RewardCarList;
  static std::deque<int> OverCarQueue;

  // The coin and coca amounts the store holds, so that an unchanged amount is not rewritten.
  static double _LastCoinSaved;
  static int _LastCoinUnitSaved;
  static double _LastCocaSaved;
  static int _LastCocaUnitSaved;

  // Element counts of the per-level and per-id lists.
  static constexpr int kCarLevelCount = GameConfig::TotalItem;
  static constexpr int kTutorialCount = 9;
  static constexpr int kAbilityCount = EquipmentEnums::AbilityCount;

  // What the design data allows a saved value to be.
  struct Limits {
    // The largest unit index the unit texts have a suffix for.
    int largestUnit = std::numeric_limits<int>::max();
    // The highest player level.
    int maxLevel = std::numeric_limits<int>::max();
  };

  // Reads every key into the fields; runs once at start before the first scene. A value the
  // game could never have saved (a negative balance or count, a level or unit beyond what
  // the design data knows) is replaced by the nearest valid one, and the repair is logged.
  static void Load(const Limits& limits);
  // The limits of the last Load; the ledger keeps balances inside them.
  static Limits LoadedLimits;
  static void Load();
  // Coins, unlocked level, diamonds, coca, level, speed-up time, experience, then the queue,
  // in one batch.
  static void Save();

  // Write the exact value when it changed and the unit when it changed, both halves of the
  // amount in one batch; an unchanged amount writes nothing.
  static void SaveCoins();
  static void SaveCoca();
  // Coins and coca together in one batch: at pause and at the end of the scene.
  static void FlushBalances();

  static void SaveUnlockItemLevel();
  static void SaveDiamonds();
  static void SaveLevel();
  static void SaveLevelRound();
  static void SaveHighLevelRound();
  static void SaveTotalTimeSpeedUp();
  static void SaveTotalTimeMoreCash();
  static void SaveTotalTimeDamage();
  static void SaveTotalTimeMultiRewardCoins();
  static void SaveTotalTimeAutom();
  static void SaveExp();
  static void SaveNumberTurnSpin();
  static void SaveSateWatchAdsForSpin();
  static void SaveLastTimeOnline();
  static void SaveLastTimeSpinLucky();
  static void SaveLastTimeWatchAdsForFreeDiamonds();
  static void SaveLastTimeAppearBonusReward();
  static void SaveLastTimeMultiRewardCoins();
  static void SaveTimeDailyQuest();
  static void SaveLastTimeAppearBonusCurrency();
  static void SaveTimeForSpeedUp();
  static void SaveTimeForMoreCash();
  static void SaveTimeForDamage();
  static void SaveDefaultLanguage();
  static void SaveOptimalKey();

  // The level standing on a board cell, -1 for an empty cell.
  static void SaveItemStatic(int item_level, int xColumn, int yRow);
  static int LoadLevelItemStatic(int xColumn, int yRow);

  // Per car level; saving grows the list with zeros when the level lies beyond it.
  static void SaveItemProfitCoefficient(int itemLevel, int numberBuy);
  static int GetNumberBuyItemProfitCoefficient(int itemLevel);
  static void SaveItemUpgradeProfitCoefficient(int itemLevel, int numberUpgrade);
  static int GetNumberUpgradeItemProfitCoefficient(int itemLevel);

  // Per id. An id outside its list is a caller's mistake: it is logged, reads answer 0 and
  // writes are dropped.
  static bool IsTutorialCompleted(int id);
  static void SaveTutorial(int id, bool isComplete);
  static int GetMissionValue(int id);
  static void SaveMissionValue(int id, int value);
  static int GetMissionLevel(int id);
  static void SaveMissionLevel(int id, int level);
  static int GetEquipmentUpgrade(int id);
  static void SaveEquipmentUpgrade(int id, int level);

  // Writes RewardCarList; call after every change of the list.
  static void SaveRewardCar();

  static bool IsRemoveAds();
  static void IsRemoveAds(bool value);
  static bool IsOpenRate();
  static void IsOpenRate(bool value);

  // Thin pass-throughs to the settings store.
  static std::string LoadPref(std::string_view key, std::string_view defaultValue);
  static int LoadPref(std::string_view key, int defaultValue);
  static float LoadPref(std::string_view key, float defaultValue);
  static void SavePref(std::string_view key, std::string_view value);
  static void SavePref(std::string_view key, int value);
  static void SavePref(std::string_view key, float value);
  // Deletes every key of the store.
  static void Clear();

  // The fields as JSON: every scalar under its field name, the lists, and each board cell
  // key of a columns x rows grid that holds a level.
  static platform::Json ToJson(int columns, int rows);

  // Saved counts (purchases, upgrades, experience, battle levels) grow through this: it stops
  // at the largest int instead of wrapping round to a negative count.
  static int AddSaturated(int count, int added);

  // Back to the values before Load, for tearing a game down.
  static void Reset();
};

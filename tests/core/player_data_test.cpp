// The saved player state: keys, defaults, text formats and the write rules.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "core/Contains.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "platform/clock.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/memory_settings_store.h"
#include "platform/sqlite_settings_store.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

using platform::SettingsStore;

// Looked up on each call and not kept, because tests install another store halfway through.
SettingsStore& Store() { return SettingsStore::Current(); }

// Every test starts on an empty in-memory store with the record reset.
class PlayerDataTest : public testing::Test {
 protected:
  // Installing null gives an empty in-memory store. The record and the switches are static, so
  // they are reset as well, or values from an earlier test would show through.
  void SetUp() override {
    SettingsStore::Install(nullptr);
    PlayerData::Reset();
    Contains::Reset();
    // Log lines are gathered whatever their level, so a test can look for the key of a repaired
    // value or require that nothing was logged.
    platform::Log::SetSink([this](platform::LogLevel, std::string_view line) {
      errors_ += line;
      errors_ += '\n';
    });
  }
  void TearDown() override {
    // The sink captures this fixture, so it is taken out before the fixture dies; a later log line
    // would otherwise append to a destroyed string. Doing it here also covers tests that stop at a
    // failed ASSERT.
    platform::Log::SetSink({});
    platform::Clock::UseSystem();
    PlayerData::Reset();
    SettingsStore::Install(nullptr);
  }

  std::string errors_;
};

TEST_F(PlayerDataTest, FreshInstallStartsAtTheBeginningAndOnlineNow) {
  const platform::UtcTime now =
      std::chrono::sys_days{std::chrono::year{2031} / 7 / 9} + std::chrono::hours{13};
  // The clock is fixed before Load, because on an empty store Load takes the current time as the
  // last time online.
  platform::Clock::SetManual(now);
  PlayerData::Load();
  const platform::Json player = PlayerData::ToJson(5, 4);

  EXPECT_EQ(player["Coins"], 0.0);
  EXPECT_EQ(player["CoinUnit"], 0);
  EXPECT_EQ(player["Diamonds"], 0);
  EXPECT_EQ(player["Level"], 1);
  EXPECT_EQ(player["LastLevelUnlocked"], 1);
  EXPECT_EQ(player["_LastNumberTurnSpin"], 3);
  EXPECT_EQ(player["LevelRound"], 1);
  EXPECT_EQ(player["HighLevelRound"], 1);
  EXPECT_EQ(player["IsWatchAdsForSpin"], false);
  EXPECT_EQ(player["DefaultLanguage"], "en");
  // The text is month first: 9 July 2031 gives 07/09/2031.
  EXPECT_EQ(player["_LastTimeOnline"], "07/09/2031 13:00:00");
  // Counting the stamps keeps the loop from passing with nothing matched, and makes a stamp added
  // to or dropped from the dump show up.
  int stamps = 0;
  for (const auto& [name, value] : player.items()) {
    if (name.rfind("_LastTime", 0) == 0 && name != "_LastTimeOnline") {
      EXPECT_EQ(value, "01/01/2000") << name;
      ++stamps;
    }
  }
  EXPECT_EQ(stamps, 9);
  // The two shop lists have an entry for each of 30 car levels. The tutorial, mission and
  // equipment lists are indexed by id from 0, so their last ids are 8, 10 and 9.
  EXPECT_EQ(player["ShopItemProfitPercent"].size(), 30u);
  EXPECT_EQ(player["ShopItemUpgradeProfitPercent"].size(), 30u);
  EXPECT_EQ(player["TutorialId"].size(), 9u);
  EXPECT_EQ(player["MissionId"].size(), 11u);
  EXPECT_EQ(player["MissionLevel"].size(), 11u);
  EXPECT_EQ(player["EquipmentUpgrade"].size(), 10u);
  EXPECT_TRUE(player["UnlockGrid"].empty());
  EXPECT_TRUE(player["RewardCarList"].empty());
  EXPECT_TRUE(player["OverCarQueue"].empty());
  // With no cell saved, the 5 by 4 grid asked for above adds no entries to the dump.
  for (const auto& [name, value] : player.items()) {
    EXPECT_EQ(name.rfind("ItemStatic-", 0), std::string::npos) << name;
  }
  // Loading writes nothing: the first save of a field is its own.
  EXPECT_FALSE(Store().HasKey("PlayerTimeOnline"));
  EXPECT_EQ(errors_, "");
}

// Each scalar: its key, how it is stored, and that Load reads back what its save wrote.
struct ScalarCase {
  const char* key;
  // Sets the live field and then calls its save function, so a save that writes some other field
  // fails the stored check.
  std::function<void()> changeAndSave;
  // Looks at the live field, and is meant to run after a Reset and a fresh Load.
  std::function<bool()> loadedBack;
  // Looks at the store directly, without going through Load.
  std::function<bool()> stored;
};

TEST_F(PlayerDataTest, EveryScalarSavesUnderItsKeyAndLoadsBack) {
  using P = PlayerData;
  // The field parameter refers to a static member, so the lambdas may keep using it after this
  // helper has returned. The fallback of -99 differs from the values in the table, so a missing
  // key cannot pass for a saved one.
  auto intCase = [](const char* key, int& field, int value, void (*save)()) {
    return ScalarCase{key,
                      [&field, value, save] {
                        field = value;
                        save();
                      },
                      [&field, value] { return field == value; },
                      [key, value] { return Store().GetInt(key, -99) == value; }};
  };
  // The same as intCase for texts, with "-" as the fallback that marks a missing key.
  auto textCase = [](const char* key, std::string& field, const char* value, void (*save)()) {
    return ScalarCase{key,
                      [&field, value, save] {
                        field = value;
                        save();
                      },
                      [&field, value] { return field == value; },
                      [key, value] { return Store().GetString(key, "-") == value; }};
  };
  // The numbers differ from row to row, as do the seconds of the time stamps, so two saves that
  // swapped keys would be caught. The values also differ from the fresh defaults: the spin turns
  // use 0 because 3 is what a new player gets.
  const ScalarCase cases[] = {
      intCase("PlayerLevelUnlocked", P::LastLevelUnlocked, 7, P::SaveUnlockItemLevel),
      intCase("PlayerDiamonds", P::Diamonds, 250, P::SaveDiamonds),
      intCase("PlayerLevel", P::Level, 12, P::SaveLevel),
      intCase("PlayerLevelRound", P::LevelRound, 33, P::SaveLevelRound),
      intCase("PlayerHighLevelRound", P::HighLevelRound, 34, P::SaveHighLevelRound),
      intCase("PlayerTotalTimeSpeedUp", P::TotalTimeSpeedUp, 61, P::SaveTotalTimeSpeedUp),
      intCase("PlayerTotalTimeMoreCash", P::TotalTimeMoreCash, 62, P::SaveTotalTimeMoreCash),
      intCase("PlayerTotalTimeDamage", P::TotalTimeDamage, 63, P::SaveTotalTimeDamage),
      intCase("PlayerTotalTimeMultiRewardCoins", P::TotalTimeMultiRewardCoins, 64,
              P::SaveTotalTimeMultiRewardCoins),
      intCase("KeyTimeTotalAutom", P::TotalTimeAutom, 65, P::SaveTotalTimeAutom),
      intCase("PlayerExp", P::Exp, 480, P::SaveExp),
      intCase("PlayerNumberTurnSpin", P::_LastNumberTurnSpin, 0, P::SaveNumberTurnSpin),
      intCase("OptimalKey", P::OptimalKey, 2, P::SaveOptimalKey),
      {"PlayerWatchForSpin",
       [] {
         // This flag is stored as an int, so it needs its own row: true is written as 1.
         P::IsWatchAdsForSpin = true;
         P::SaveSateWatchAdsForSpin();
       },
       [] { return P::IsWatchAdsForSpin; },
       [] { return Store().GetInt("PlayerWatchForSpin") == 1; }},
      textCase("PlayerTimeOnline", P::_LastTimeOnline, "02/03/2031 04:05:06",
               P::SaveLastTimeOnline),
      textCase("PlayerTimeSpin", P::_LastTimeSpinLucky, "02/03/2031 04:05:07",
               P::SaveLastTimeSpinLucky),
      textCase("PlayerTimeWatchAdsFreeDiamonds", P::_LastTimeWatchAdsForFreeDiamonds,
               "02/03/2031 04:05:08", P::SaveLastTimeWatchAdsForFreeDiamonds),
      textCase("PlayerAppearBonus", P::_LastTimeAppearBonusReward, "02/03/2031 04:05:09",
               P::SaveLastTimeAppearBonusReward),
      textCase("PlayerMultiRewardCoins", P::_LastTimeMultiRewardCoins, "02/03/2031 04:05:10",
               P::SaveLastTimeMultiRewardCoins),
      textCase("PlayerTimeDailyQuest", P::_LastTimeDailyQuest, "02/03/2031 04:05:11",
               P::SaveTimeDailyQuest),
      textCase("PlayerAppearCurrency", P::_LastTimeAppearBonusCurrency, "02/03/2031 04:05:12",
               P::SaveLastTimeAppearBonusCurrency),
      textCase("PlayerTimeSpeedUp", P::_LastTimeForSpeedUp, "02/03/2031 04:05:13",
               P::SaveTimeForSpeedUp),
      textCase("PlayerTimeMoreCash", P::_LastTimeForMoreCash, "02/03/2031 04:05:14",
               P::SaveTimeForMoreCash),
      textCase("PlayerTimeDamage", P::_LastTimeForDamage, "02/03/2031 04:05:15",
               P::SaveTimeForDamage),
      textCase("PlayerLanguage", P::DefaultLanguage, "zh", P::SaveDefaultLanguage),
  };
  PlayerData::Load();
  // The stored check follows its own save at once, while the reload below waits for the whole
  // table. A save that overwrites the key of an earlier row therefore fails there.
  for (const ScalarCase& c : cases) {
    c.changeAndSave();
    EXPECT_TRUE(c.stored()) << c.key;
  }
  // Reset drops the live values first; without it loadedBack would pass on what changeAndSave left
  // in the fields.
  PlayerData::Reset();
  PlayerData::Load();
  for (const ScalarCase& c : cases) EXPECT_TRUE(c.loadedBack()) << c.key;
}

TEST_F(PlayerDataTest, BigAmountsAreTextPlusUnitAndReadBack) {
  Store().SetString("PlayerCoins", "1234.5");
  Store().SetInt("PlayerCoinsUnit", 3);
  Store().SetString("PlayerCoca", "12");
  Store().SetInt("PlayerCocaUnit", 1);
  Store().SetString("PlayerFood", "7.25");
  Store().SetInt("PlayerFoodUnit", 2);
  PlayerData::Load();
  // Exact comparison is sound here, because 1234.5, 12 and 7.25 have exact binary forms.
  EXPECT_EQ(PlayerData::Coins, 1234.5);
  EXPECT_EQ(PlayerData::CoinUnit, 3);
  EXPECT_EQ(PlayerData::Coca, 12.0);
  EXPECT_EQ(PlayerData::CocaUnit, 1);
  EXPECT_EQ(PlayerData::Food, 7.25);
  EXPECT_EQ(PlayerData::FoodUnit, 2);
  // Load also fills the last-saved copies. The save functions compare against them to decide
  // whether there is anything to write.
  EXPECT_EQ(PlayerData::_LastCoinSaved, 1234.5);
  EXPECT_EQ(PlayerData::_LastCocaUnitSaved, 1);

  // General format, at most 15 significant digits.
  const std::pair<double, const char*> texts[] = {
      {9999.75, "9999.75"},
      {0.1 + 0.2 + 100, "100.3"},
      {1.0 / 3.0 + 10, "10.3333333333333"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {-3, "-3"},
  };
  // The sum 0.1 + 0.2 + 100 shows that binary noise past the 15th digit is rounded away. The
  // 18-digit number switches to an exponent and loses its last digits. The -3 shows that saving
  // does not clamp; a negative balance is dealt with when it is loaded.
  for (const auto& [value, text] : texts) {
    PlayerData::Coins = value;
    PlayerData::SaveCoins();
    EXPECT_EQ(Store().GetString("PlayerCoins"), text);
  }
}

TEST_F(PlayerDataTest, CoinsAndCocaAreWrittenExactlyAndAnUnchangedAmountWritesNothing) {
  // References to the live fields and a pointer to the save function let one set of steps run for
  // both currencies.
  struct Amount {
    const char* valueKey;
    const char* unitKey;
    double& value;
    int& unit;
    void (*save)();
  };
  const Amount amounts[] = {
      {"PlayerCoins", "PlayerCoinsUnit", PlayerData::Coins, PlayerData::CoinUnit,
       PlayerData::SaveCoins},
      {"PlayerCoca", "PlayerCocaUnit", PlayerData::Coca, PlayerData::CocaUnit,
       PlayerData::SaveCoca},
  };
  for (const Amount& a : amounts) {
    Store().SetString(a.valueKey, "242.5");
    Store().SetInt(a.unitKey, 2);
    // Load makes 242.5 at unit 2 both the live amount and the last-saved one, which is the
    // starting point for the steps below.
    PlayerData::Load();

    // 370 thousand more at 242 million: only the fraction of the value moves.
    a.value = 242.870184;
    // The change is 0.370184 at unit 2, which is 370184. A check that compared whole numbers would
    // see 242 both times and skip the write.
    a.save();
    EXPECT_EQ(Store().GetString(a.valueKey), "242.870184") << a.valueKey;

    // An unchanged amount writes nothing: a key changed behind the save's back stays so.
    Store().SetString(a.valueKey, "untouched");
    Store().SetInt(a.unitKey, -9);
    // The save compares the live amount with its own last-saved copy and does not read the store,
    // so the altered keys go unnoticed.
    a.save();
    EXPECT_EQ(Store().GetString(a.valueKey), "untouched") << a.valueKey;
    EXPECT_EQ(Store().GetInt(a.unitKey), -9) << a.unitKey;

    // Only the unit changed: the unit key is written, the value key is left alone.
    a.unit = 3;
    a.save();
    // Value and unit are compared and written separately, which is why the altered value text
    // survives while the unit key is replaced.
    EXPECT_EQ(Store().GetString(a.valueKey), "untouched") << a.valueKey;
    EXPECT_EQ(Store().GetInt(a.unitKey), 3) << a.unitKey;

    a.value = 0.25;
    a.save();
    EXPECT_EQ(Store().GetString(a.valueKey), "0.25") << a.valueKey;
  }
  // Both currencies were left at 0.25 and unit 3. The reload shows that two keys written at
  // different moments still form one amount.
  PlayerData::Reset();
  PlayerData::Load();
  EXPECT_EQ(PlayerData::Coins, 0.25);
  EXPECT_EQ(PlayerData::CoinUnit, 3);
  EXPECT_EQ(PlayerData::Coca, 0.25);
  EXPECT_EQ(PlayerData::CocaUnit, 3);
}

// AddSaturated works on its arguments alone, so this needs neither the fixture nor a store.
TEST(PlayerDataCounts, SavedCountsGrowUpToTheLargestIntAndNeverWrapRound) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int count, added, expected;
  };
  // Overflow of a signed int is undefined, so the limit has to be recognised without computing the
  // plain sum in int. The row kMax - 5 plus 5 lands exactly on the limit and must not be cut
  // short, and kMin covers the lower end.
  for (const Case& c : {Case{3, 1, 4}, Case{kMax, 1, kMax}, Case{kMax - 1, 5, kMax},
                        Case{kMax - 5, 5, kMax}, Case{kMin, -1, kMin}, Case{0, -7, -7}}) {
    EXPECT_EQ(PlayerData::AddSaturated(c.count, c.added), c.expected)
        << c.count << " + " << c.added;
  }
}

TEST_F(PlayerDataTest, ListTextsSplitAtTheirSeparatorSkippingEmptyPieces) {
  struct Case {
    const char* rewardCar;
    std::vector<int> rewardCars;
    const char* overCarQueue;
    std::deque<int> queue;
  };
  // Repeated values are kept, as in "3,5,5". In the queue the dash is a separator and not a sign,
  // so "-7-" reads as 7.
  const Case cases[] = {
      {"3,5,5", {3, 5, 5}, "4--6", {4, 6}},
      {"", {}, "", {}},
      {"12", {12}, "-7-", {7}},
      {",,3,", {3}, "1-2-3", {1, 2, 3}},
  };
  for (const Case& c : cases) {
    Store().SetString("RewardCar", c.rewardCar);
    Store().SetString("OverCarQueue", c.overCarQueue);
    // The store and the record are not reset between rows, so Load has to replace the lists: the
    // second row expects them empty after the first one filled them.
    PlayerData::Load();
    EXPECT_EQ(PlayerData::RewardCarList, c.rewardCars) << c.rewardCar;
    EXPECT_EQ(PlayerData::OverCarQueue, c.queue) << c.overCarQueue;
  }
  EXPECT_EQ(errors_, "");

  // Written back joined, without a trailing separator.
  PlayerData::RewardCarList = {3, 5, 5};
  PlayerData::SaveRewardCar();
  EXPECT_EQ(Store().GetString("RewardCar"), "3,5,5");
  PlayerData::OverCarQueue = {4, 6};
  PlayerData::Save();
  EXPECT_EQ(Store().GetString("OverCarQueue"), "4-6");
  PlayerData::OverCarQueue.clear();
  PlayerData::Save();
  // An empty queue is written as an empty text; skipping the write would leave "4-6" to come back
  // at the next start. The fallback "unset" tells an empty text from a missing key.
  EXPECT_EQ(Store().GetString("OverCarQueue", "unset"), "");

  // Waiting reward cars come back after a restart.
  PlayerData::Reset();
  PlayerData::Load();
  EXPECT_EQ(PlayerData::RewardCarList, (std::vector<int>{3, 5, 5}));
}

TEST_F(PlayerDataTest, DamagedTextsFallBackWithAnErrorInsteadOfStoppingTheGame) {
  // The number has to use up the whole text: "12abc" gives 0 and not 12. The "inf" below does
  // parse as a double, but it is refused because a balance must be finite.
  Store().SetString("PlayerCoins", "12abc");
  Store().SetInt("PlayerCoinsUnit", -4);
  Store().SetString("PlayerCoca", "inf");
  // A bad piece costs only itself: "x" is no number and 99999999999 does not fit an int, yet 3 and
  // 5 are kept.
  Store().SetString("RewardCar", "3,x,5,99999999999");
  // Taken at its word, this length would ask for two billion ints, about 8 GB, so it has to be
  // checked before the list is sized.
  Store().SetInt("LengthUnlockGrid", 2000000000);
  PlayerData::Load();
  EXPECT_EQ(PlayerData::Coins, 0.0);
  EXPECT_EQ(PlayerData::CoinUnit, 0);
  EXPECT_EQ(PlayerData::Coca, 0.0);
  EXPECT_EQ(PlayerData::RewardCarList, (std::vector<int>{3, 5}));
  EXPECT_TRUE(PlayerData::UnlockGrid.empty());
  // Each message has to name the key it is about, so that a damaged save can be traced from the
  // log.
  for (const char* key :
       {"PlayerCoins", "PlayerCoinsUnit", "PlayerCoca", "RewardCar", "LengthUnlockGrid"}) {
    EXPECT_NE(errors_.find(key), std::string::npos) << key << " in: " << errors_;
  }
  // Nothing was overwritten by loading.
  EXPECT_EQ(Store().GetString("PlayerCoins"), "12abc");
}

// Values the game could never have saved come back as the nearest valid ones, each repair
// logged, and the next save of a repaired balance writes the repaired value.
TEST_F(PlayerDataTest, ImpossibleSavedValuesLoadAsTheNearestValidOnes) {
  struct Case {
    const char* key;
    int stored;
    // Points at the live static field, so it is read after Load and shows the repaired value.
    const int* field;
    int expected;
  };
  // Amounts and times bottom out at 0, while levels and rounds bottom out at 1. The spin turns
  // have an upper limit too: 9 comes down to 3.
  const Case cases[] = {
      {"PlayerDiamonds", -25, &PlayerData::Diamonds, 0},
      {"PlayerLevel", -3, &PlayerData::Level, 1},
      {"PlayerExp", -40, &PlayerData::Exp, 0},
      {"PlayerLevelUnlocked", 0, &PlayerData::LastLevelUnlocked, 1},
      {"PlayerLevelRound", -1, &PlayerData::LevelRound, 1},
      {"PlayerTotalTimeSpeedUp", -60, &PlayerData::TotalTimeSpeedUp, 0},
      {"PlayerNumberTurnSpin", 9, &PlayerData::_LastNumberTurnSpin, 3},
  };
  for (const Case& c : cases) Store().SetInt(c.key, c.stored);
  Store().SetString("PlayerCoins", "-500");
  // Value and unit are both out of range here. The pair becomes 10000 at unit 12, the largest
  // amount under the limits given to Load.
  Store().SetString("PlayerCoca", "1095741");
  Store().SetInt("PlayerCocaUnit", 1000);
  // The shop keys count from 0 and car levels from 1, so key 2 belongs to car level 3, which is
  // the level asked for below.
  Store().SetInt("ShopBuyTimeItem-2", -4);
  PlayerData::Load({.largestUnit = 12, .maxLevel = 16});

  for (const Case& c : cases) {
    EXPECT_EQ(*c.field, c.expected) << c.key;
    EXPECT_NE(errors_.find(c.key), std::string::npos) << c.key << " in: " << errors_;
  }
  EXPECT_EQ(PlayerData::Coins, 0.0);
  EXPECT_EQ(PlayerData::CoinUnit, 0);
  EXPECT_EQ(PlayerData::Coca, 10000.0) << "beyond the largest amount: the largest";
  EXPECT_EQ(PlayerData::CocaUnit, 12) << "the largest unit the texts know";
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(3), 0);
  for (const char* key : {"PlayerCoins", "PlayerCocaUnit", "ShopBuyTimeItem-2"}) {
    EXPECT_NE(errors_.find(key), std::string::npos) << key << " in: " << errors_;
  }

  // A level past the table and a car level past the last car come down to the highest.
  Store().SetInt("PlayerLevel", 99);
  Store().SetInt("PlayerLevelUnlocked", 31);
  PlayerData::Load({.largestUnit = 12, .maxLevel = 16});
  EXPECT_EQ(PlayerData::Level, 16);
  // The car level stops at 30, the length of the shop lists, and not at the maxLevel of 16 that
  // bounds the player's level.
  EXPECT_EQ(PlayerData::LastLevelUnlocked, 30);

  // The store keeps what it held until the balances are saved, which writes the repairs.
  EXPECT_EQ(Store().GetString("PlayerCoins"), "-500");
  // SaveCoins skips an amount that equals its last-saved copy. A repaired balance must therefore
  // still count as changed after Load, or this call would write nothing and "-500" would stay in
  // the store.
  PlayerData::SaveCoins();
  PlayerData::SaveCoca();
  EXPECT_EQ(Store().GetString("PlayerCoins"), "0");
  EXPECT_EQ(Store().GetInt("PlayerCocaUnit"), 12);
  errors_.clear();
  PlayerData::Load({.largestUnit = 12, .maxLevel = 16});
  // Only the coins are checked: other repaired fields, such as the diamonds, were not saved, so
  // their keys are reported again by this Load.
  EXPECT_EQ(errors_.find("PlayerCoins"), std::string::npos) << errors_;
}

TEST_F(PlayerDataTest, PerLevelAndPerIdListsUseTheirIndexedKeys) {
  // Car level 5 is stored under index 4. Tutorial, mission and equipment keys use the id as it is.
  Store().SetInt("ShopBuyTimeItem-4", 9);
  Store().SetInt("TutorialId-1", 1);
  Store().SetInt("MissionLevel-10", 3);
  // The length key decides how many UnlockGrid entries are read. Entries 0 and 1 have no key of
  // their own and read as 0, giving {0, 0, 1}.
  Store().SetInt("LengthUnlockGrid", 3);
  Store().SetInt("UnlockGrid-2", 1);
  PlayerData::Load();
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(5), 9);
  EXPECT_TRUE(PlayerData::IsTutorialCompleted(1));
  EXPECT_FALSE(PlayerData::IsTutorialCompleted(2));
  EXPECT_EQ(PlayerData::GetMissionLevel(10), 3);
  EXPECT_EQ(PlayerData::length_unlock_grid, 3);
  EXPECT_EQ(PlayerData::UnlockGrid, (std::vector<int>{0, 0, 1}));

  PlayerData::SaveItemProfitCoefficient(3, 7);
  PlayerData::SaveItemUpgradeProfitCoefficient(30, 2);
  PlayerData::SaveTutorial(1, false);
  PlayerData::SaveMissionValue(8, 40);
  PlayerData::SaveMissionLevel(8, 2);
  PlayerData::SaveEquipmentUpgrade(9, 5);
  EXPECT_EQ(Store().GetInt("ShopBuyTimeItem-2"), 7);
  EXPECT_EQ(Store().GetInt("ShopUpgradeTimeItem-29"), 2);
  // Saving false writes a 0 and does not remove the key; the fallback of -1 tells the two apart.
  EXPECT_EQ(Store().GetInt("TutorialId-1", -1), 0);
  EXPECT_EQ(Store().GetInt("MissionId-8"), 40);
  EXPECT_EQ(Store().GetInt("MissionLevel-8"), 2);
  EXPECT_EQ(Store().GetInt("EquipmentUpgrade-9"), 5);
  EXPECT_EQ(PlayerData::GetNumberUpgradeItemProfitCoefficient(30), 2);
  EXPECT_EQ(PlayerData::GetMissionValue(8), 40);
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(9), 5);

  // A car level past the list grows it with zeros.
  PlayerData::SaveItemProfitCoefficient(33, 1);
  // Saving level 33 extends the 30 entries to 33. Level 32 lies in the gap and reads 0, and the
  // new value goes under index 32.
  EXPECT_EQ(PlayerData::ShopItemProfitPercent.size(), 33u);
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(32), 0);
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(33), 1);
  EXPECT_EQ(Store().GetInt("ShopBuyTimeItem-32"), 1);
  EXPECT_EQ(errors_, "");

  // An id outside a fixed list is logged, reads 0 and writes nothing.
  EXPECT_FALSE(PlayerData::IsTutorialCompleted(9));
  PlayerData::SaveTutorial(11, true);
  PlayerData::SaveEquipmentUpgrade(-1, 3);
  // Car levels start at 1, so level 0 would be index -1. The list grows only at its upper end, and
  // this must be refused before a key such as "ShopBuyTimeItem--1" is built.
  PlayerData::SaveItemProfitCoefficient(0, 3);
  EXPECT_EQ(PlayerData::GetMissionValue(11), 0);
  EXPECT_FALSE(Store().HasKey("TutorialId-11"));
  EXPECT_FALSE(Store().HasKey("EquipmentUpgrade--1"));
  EXPECT_FALSE(Store().HasKey("ShopBuyTimeItem--1"));
  EXPECT_NE(errors_.find("TutorialId"), std::string::npos);
  EXPECT_NE(errors_.find("EquipmentUpgrade"), std::string::npos);
}

TEST_F(PlayerDataTest, BoardCellsAndTheDumpOfCellsHoldingALevel) {
  // A cell without a saved level reads -1, the same value that is saved below to mark a cell as
  // empty. The arguments of the save are the level first and then the two cell indices.
  EXPECT_EQ(PlayerData::LoadLevelItemStatic(2, 3), -1);
  PlayerData::SaveItemStatic(5, 2, 3);
  PlayerData::SaveItemStatic(1, 0, 0);
  PlayerData::SaveItemStatic(-1, 1, 0);
  EXPECT_EQ(Store().GetInt("ItemStatic-2-3"), 5);
  EXPECT_EQ(PlayerData::LoadLevelItemStatic(2, 3), 5);
  EXPECT_EQ(PlayerData::LoadLevelItemStatic(1, 0), -1);

  PlayerData::Load();
  // The arguments are counts, not last indices: 4 and 5 cover indices 0 to 3 and 0 to 4, so cell
  // 2-3 is inside. The cell holding -1 is left out of the dump.
  const platform::Json player = PlayerData::ToJson(4, 5);
  EXPECT_EQ(player["ItemStatic-2-3"], 5);
  EXPECT_EQ(player["ItemStatic-0-0"], 1);
  EXPECT_FALSE(player.contains("ItemStatic-1-0"));
  // Cells outside the asked grid are not listed.
  EXPECT_FALSE(PlayerData::ToJson(2, 2).contains("ItemStatic-2-3"));
}

TEST_F(PlayerDataTest, FlagsAndSwitchesLiveInTheStore) {
  EXPECT_FALSE(PlayerData::IsRemoveAds());
  EXPECT_FALSE(PlayerData::IsOpenRate());
  PlayerData::IsRemoveAds(true);
  PlayerData::IsOpenRate(true);
  EXPECT_EQ(Store().GetInt("RemoveAds"), 1);
  EXPECT_EQ(Store().GetInt("RateOpened"), 1);

  // Getter and setter share one name, and the pointer types of these members are what pick the
  // right overload.
  struct Switch {
    const char* key;
    bool (*get)();
    void (*set)(bool);
    bool initial;
  };
  // The battery switch is the one that starts off, so the loop works from each row's initial value
  // instead of assuming true.
  const Switch switches[] = {
      {"IsSoundOn", Contains::IsSoundOn, Contains::IsSoundOn, true},
      {"IsMusicOn", Contains::IsMusicOn, Contains::IsMusicOn, true},
      {"IsVibrationOn", Contains::IsVibrationOn, Contains::IsVibrationOn, true},
      {"IsBatteryOn", Contains::IsBatteryOn, Contains::IsBatteryOn, false},
      {"IsNotificationOn", Contains::IsNotificationOn, Contains::IsNotificationOn, true},
  };
  for (const Switch& s : switches) {
    EXPECT_EQ(s.get(), s.initial) << s.key;
    s.set(!s.initial);
    EXPECT_EQ(Store().GetInt(s.key, -1), s.initial ? 0 : 1) << s.key;
    // Read from the store on every access, not from a copy.
    Store().SetInt(s.key, s.initial ? 1 : 0);
    EXPECT_EQ(s.get(), s.initial) << s.key;
  }
  // With nothing saved, the getter answers with its default, "1.0".
  EXPECT_EQ(Contains::LastVersionUpdate(), "1.0");
  Contains::LastVersionUpdate("2019052901");
  EXPECT_EQ(Store().GetString("VersionUpdate"), "2019052901");
}

TEST_F(PlayerDataTest, PrefsPassThroughAndClearDeletesEveryKey) {
  PlayerData::SavePref("RedPackAmount", 1.5f);
  PlayerData::SavePref("SpinCount", 4);
  PlayerData::SavePref("LoginTime", "2020/6/20 16:40:34");
  // The type of the fallback selects the float, int or text form, so it has to match the type the
  // value was saved with. 1.5 has an exact float form, which allows an exact comparison.
  EXPECT_EQ(PlayerData::LoadPref("RedPackAmount", 0.0f), 1.5f);
  EXPECT_EQ(PlayerData::LoadPref("SpinCount", 1), 4);
  EXPECT_EQ(PlayerData::LoadPref("LoginTime", ""), "2020/6/20 16:40:34");
  EXPECT_EQ(PlayerData::LoadPref("ClaimDay", -1), -1);
  PlayerData::SaveItemStatic(3, 0, 0);
  // Clear reaches beyond the prefs: the board cell saved just before has to disappear as well.
  PlayerData::Clear();
  EXPECT_FALSE(Store().HasKey("SpinCount"));
  EXPECT_FALSE(Store().HasKey("ItemStatic-0-0"));
}

// Child side of the kill test: saves a set of fields, reports, then waits to be killed.
TEST(PlayerDataChild, DISABLED_SavesAndWaits) {
  const char* folder = std::getenv("ZORVIK_CHILD_FOLDER");
  // The folder comes from the parent test through the environment. Started by hand without it, the
  // test stops here and does not go on to open a store.
  ASSERT_NE(folder, nullptr);
  auto opened = platform::SqliteSettingsStore::OpenInFolder(folder);
  ASSERT_NE(opened.store, nullptr) << opened.error;
  SettingsStore::Install(std::move(opened.store));
  PlayerData::Reset();
  PlayerData::Load();
  PlayerData::Coins = 1234.5;
  PlayerData::CoinUnit = 2;
  PlayerData::SaveCoins();
  PlayerData::Level = 6;
  PlayerData::SaveLevel();
  PlayerData::RewardCarList = {3, 5, 5};
  PlayerData::SaveRewardCar();
  PlayerData::SaveItemStatic(4, 1, 2);
  PlayerData::_LastTimeOnline = "05/06/2031 07:08:09";
  PlayerData::SaveLastTimeOnline();
  // The report comes after the last save has returned. The parent kills the process as soon as it
  // reads this, so a save placed below might not take place.
  testing_support::ChildProcess::Report("saved");
  // The process must not end by itself: a normal exit could still flush or close the database, and
  // the test would no longer show that the saves alone are enough.
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST_F(PlayerDataTest, WhatWasSavedBeforeASigkillIsThereAfterARestart) {
  // Declared before the child, so it is destroyed after it: the folder is not removed while the
  // child object still exists.
  testing_support::TempFolder folder;
  testing_support::ChildProcess child("PlayerDataChild.DISABLED_SavesAndWaits",
                                      {{"ZORVIK_CHILD_FOLDER", folder.Path().string()}});
  ASSERT_EQ(child.NextReport(), "saved");
  ASSERT_TRUE(child.Kill());

  auto opened = platform::SqliteSettingsStore::OpenInFolder(folder.Path());
  ASSERT_NE(opened.store, nullptr) << opened.error;
  // An empty notice means that the killed process left a database that opens normally, without the
  // recovery path that the next test takes.
  EXPECT_EQ(opened.notice, "");
  SettingsStore::Install(std::move(opened.store));
  PlayerData::Load();
  EXPECT_EQ(PlayerData::Coins, 1234.5);
  EXPECT_EQ(PlayerData::CoinUnit, 2);
  EXPECT_EQ(PlayerData::Level, 6);
  EXPECT_EQ(PlayerData::RewardCarList, (std::vector<int>{3, 5, 5}));
  EXPECT_EQ(PlayerData::LoadLevelItemStatic(1, 2), 4);
  EXPECT_EQ(PlayerData::_LastTimeOnline, "05/06/2031 07:08:09");
}

TEST_F(PlayerDataTest, CorruptSaveIsKeptAsideAndTheGameStartsFresh) {
  testing_support::TempFolder folder;
  {
    auto opened = platform::SqliteSettingsStore::OpenInFolder(folder.Path());
    ASSERT_NE(opened.store, nullptr) << opened.error;
    SettingsStore::Install(std::move(opened.store));
    PlayerData::Load();
    PlayerData::Level = 9;
    PlayerData::SaveLevel();
    // The database store is replaced before its file is overwritten below, so that the damage is
    // not done underneath a store still in use.
    SettingsStore::Install(nullptr);
  }
  const auto file = folder.Path() / platform::SqliteSettingsStore::kFileName;
  {
    // Opening for both input and output keeps the existing contents, so only the first 21 bytes
    // change. They cover the header by which SQLite recognises its files.
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.write("definitely not SQLite", 21);
  }
  auto opened = platform::SqliteSettingsStore::OpenInFolder(folder.Path());
  ASSERT_NE(opened.store, nullptr) << opened.error;
  EXPECT_FALSE(opened.notice.empty());
  EXPECT_TRUE(std::filesystem::exists(opened.movedAside));
  // More than 21 bytes shows that the old file was moved as a whole, with what followed the
  // damaged header, and not replaced by a stub.
  EXPECT_EQ(std::filesystem::file_size(opened.movedAside) > 21, true);
  SettingsStore::Install(std::move(opened.store));
  PlayerData::Reset();
  PlayerData::Load();
  // The level 9 saved earlier is gone from the live game, which starts at the default of 1.
  EXPECT_EQ(PlayerData::Level, 1);
  PlayerData::Level = 2;
  PlayerData::SaveLevel();
  // The replacement store must also accept writes; a store that opened but could not save would
  // lose the new game as well.
  EXPECT_EQ(Store().GetInt("PlayerLevel"), 2);
}

}  // namespace

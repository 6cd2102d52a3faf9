// The lookup rules of the design tables, on small hand-made tables, where a failed lookup
// falls back to the first row, the last row, -1 or nothing.
#include <gtest/gtest.h>

#include <map>

#include "core/tables/BonusData.h"
#include "core/tables/BulletDataGroup.h"
#include "core/tables/ColorData.h"
#include "core/tables/ItemDiamondPrices.h"
#include "core/tables/ItemNodeGroupData.h"
#include "core/tables/ItemShopDetail.h"
#include "core/tables/LevelData.h"
#include "core/tables/OfflineData.h"
#include "core/tables/RandomReward.h"
#include "core/tables/RewardLevelup.h"
#include "core/tables/ShareData.h"
#include "core/tables/Unit.h"
#include "core/tables/WaveEnemyDataGroup.h"
#include "core/tables/WeaponData.h"
#include "platform/random.h"

namespace {

// Checks which row answers when a table is asked for a key it has, a key in a gap, or a key
// outside its range. Each test fills the public row list of a table by hand and compares the
// answer, since the fallback differs from table to table and callers depend on the exact one.
// Tests that draw at random seed the shared generator first and then assert on certainties or wide
// bounds, not on a sequence of draws. Cars keeps its rows in the order given, so a test can also
// pass levels out of order.
ItemNodeGroupData Cars(std::initializer_list<int> levels) {
  ItemNodeGroupData table;
  for (int level : levels) {
    ItemNodeData row;
    row.Level = level;
    row.Prices = static_cast<float>(level * 100);
    table._ItemNodeDatas.push_back(row);
  }
  return table;
}

// Level 31, far above the rows, also falls back to the first row, not the last as in LevelData.
// Only the empty table yields null.
TEST(ItemNodeGroupData, MissingLevelResolvesToTheFirstRow) {
  const ItemNodeGroupData cars = Cars({1, 2, 3});
  struct Case {
    int level;
    int expected;
  };
  for (const Case c : {Case{2, 2}, Case{3, 3}, Case{0, 1}, Case{-5, 1}, Case{31, 1}}) {
    const ItemNodeData* row = cars.GetDataItemWithLevel(c.level);
    ASSERT_NE(row, nullptr) << c.level;
    EXPECT_EQ(row->Level, c.expected) << c.level;
  }
  EXPECT_EQ(ItemNodeGroupData{}.GetDataItemWithLevel(1), nullptr);
}

TEST(ItemNodeGroupData, IndexLookupEndsAtTheTableAndMaxLevelIsTheLargest) {
  // The largest level sits in the middle, so a GetMaxLevel that read the last row would give 4 and
  // one that counted rows would give 3.
  const ItemNodeGroupData cars = Cars({2, 7, 4});
  EXPECT_EQ(cars.GetDataWithIndex(1)->Level, 7);
  EXPECT_EQ(cars.GetDataWithIndex(3), nullptr);
  EXPECT_EQ(cars.GetDataWithIndex(-1), nullptr);
  EXPECT_EQ(cars.GetMaxLevel(), 7);
  EXPECT_EQ(cars.GetSize(), 3);
}

TEST(LevelData, PastTheTableUsesTheLastRowAndHasNoExperienceToReach) {
  LevelData levels;
  // The last row holds 0 experience, which keeps "nothing to reach" in a real row apart from the
  // -1 given for a level without a row.
  levels._LevelProperties = {{1, 10, 8}, {2, 20, 9}, {3, 0, 12}};
  struct Case {
    int level;
    int exp;
    int maxItem;
    int rowLevel;  // 0: no row
  };
  // Level 0 splits the three getters: the item limit still comes from the last row (12), the
  // experience is -1 and GetLevelData returns null. Above the table, GetLevelData clamps to the
  // last row instead.
  for (const Case c : {Case{1, 10, 8, 1}, Case{3, 0, 12, 3}, Case{4, -1, 12, 3},
                       Case{99, -1, 12, 3}, Case{0, -1, 12, 0}}) {
    EXPECT_EQ(levels.GetExpWithLevel(c.level), c.exp) << c.level;
    EXPECT_EQ(levels.GetMaxItemWithLevel(c.level), c.maxItem) << c.level;
    const LevelData::LevelProperty* row = levels.GetLevelData(c.level);
    EXPECT_EQ(row == nullptr ? 0 : row->Level, c.rowLevel) << c.level;
  }
  EXPECT_EQ(levels.GetMaxLevel(), 3);
}

// Clamping works upwards only: index 3 and 1000 give "B", while a negative index or an empty table
// gives an empty string.
TEST(Unit, SuffixIsClampedToTheLastRow) {
  Unit unit;
  unit._UnitProperties = {{0, "K"}, {1, "M"}, {2, "B"}};
  EXPECT_EQ(unit.GetExtensionWithIndex(0), "K");
  EXPECT_EQ(unit.GetExtensionWithIndex(2), "B");
  EXPECT_EQ(unit.GetExtensionWithIndex(3), "B");
  EXPECT_EQ(unit.GetExtensionWithIndex(1000), "B");
  EXPECT_EQ(unit.GetExtensionWithIndex(-1), "");
  EXPECT_EQ(Unit{}.GetExtensionWithIndex(0), "");
}

TEST(RandomReward, WeightZeroNeverWinsAndOnlyRowsOfTheLevelOrBeyondTheTableApply) {
  RandomReward odds;
  // For level 2 the weights 0, 3, 0 and 1 sum to 4, so item 2 should win about 300 of the 400
  // draws and item 4 about 100. In the row of level 3 only item 6 has weight, which makes its
  // result certain.
  odds._RewardProperties = {{2, {{1, 0}, {2, 3}, {3, 0}, {4, 1}}}, {3, {{5, 0}, {6, 1}}}};
  platform::Random::Seed(11);
  std::map<int, int> wins;
  for (int i = 0; i < 400; ++i) ++wins[odds.GetRandomItemLevel(2)];
  // The losers are checked with count, because wins[1] would itself insert an entry.
  EXPECT_EQ(wins.count(1), 0u);
  EXPECT_EQ(wins.count(3), 0u);
  EXPECT_GT(wins[2], wins[4]);
  EXPECT_GT(wins[4], 0);
  // Above the last row the last row applies; below the first there is no row and the answer
  // is 1.
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(odds.GetRandomItemLevel(3), 6);
    EXPECT_EQ(odds.GetRandomItemLevel(30), 6);
    EXPECT_EQ(odds.GetRandomItemLevel(1), 1);
  }
}

// The draw r runs from 0 to the sum of the weights less one, and a row wins once the running sum
// is at least r. The first row therefore gets one value of r more than its weight, as long as r
// can go that high.
TEST(BonusData, TheDrawTakesTheFirstRowWhoseRunningSumReachesTheDraw) {
  using Id = BonusEnums::BonusId;
  BonusData bonus;
  platform::Random::Seed(5);
  // One unit of weight in all: r is always 0, which a first row of weight 0 already reaches.
  bonus._BonusProperties = {{Id::FreeCash, 1, "a", 0}, {Id::X5Cash, 2, "b", 1}};
  for (int i = 0; i < 50; ++i) EXPECT_EQ(bonus.GetRandomBonus(), Id::FreeCash);
  // With equal weights r is 0 or 1 and the first running sum (1) reaches both.
  bonus._BonusProperties = {{Id::FreeCash, 1, "a", 1}, {Id::X5Cash, 2, "b", 1}};
  for (int i = 0; i < 50; ++i) EXPECT_EQ(bonus.GetRandomBonus(), Id::FreeCash);
  // Weights 1 and 3: r is 0 to 3 and the first row takes r = 0 and r = 1, half of the draws
  // instead of the quarter its weight alone would give.
  bonus._BonusProperties = {{Id::FreeCash, 1, "a", 1}, {Id::X5Cash, 2, "b", 3}};
  std::map<Id, int> wins;
  for (int i = 0; i < 400; ++i) ++wins[bonus.GetRandomBonus()];
  // Half of 400 is 200, with a standard deviation of 10, so the bounds lie four deviations away. A
  // draw in strict proportion to the weights would give about 100 and fail.
  EXPECT_GT(wins[Id::FreeCash], 160);
  EXPECT_LT(wins[Id::FreeCash], 240);
  EXPECT_EQ(wins[Id::FreeCash] + wins[Id::X5Cash], 400);
  // With no rows there is nothing to draw, and None is the answer.
  EXPECT_EQ(BonusData{}.GetRandomBonus(), Id::None);
}

TEST(BonusData, QuantityOfAMissingIdComesFromSomeRowAndItsIconIsNone) {
  using Id = BonusEnums::BonusId;
  BonusData bonus;
  bonus._BonusProperties = {{Id::FreeCash, 60, "cash", 1}, {Id::FreeDiamonds, 5, "gem", 1}};
  EXPECT_EQ(bonus.GetQuantity(Id::FreeDiamonds), 5);
  platform::Random::Seed(3);
  std::map<int, int> seen;
  // The fallback row is drawn anew on each call. The quantities 60 and 5 differ, so two distinct
  // values prove that both rows came up.
  for (int i = 0; i < 100; ++i) ++seen[bonus.GetQuantity(Id::X5Cash)];
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(*bonus.GetIcon(Id::FreeCash), "cash");
  // Unlike the quantity, the icon has no substitute row, so the pointer must be checked before it
  // is read.
  EXPECT_EQ(bonus.GetIcon(Id::X5Cash), nullptr);
  EXPECT_EQ(BonusData{}.GetQuantity(Id::FreeCash), 0);
}

TEST(BattleTables, LevelKeyedLookupFallsBackToTheLastRowAboveAndTheFirstRowBelow) {
  WeaponData weapons;
  weapons.WeaponProperties = {{2, 0.5f, 1}, {3, 0.4f, 2}, {5, 0.3f, 3}};
  struct Case {
    int level;
    int expected;
  };
  // Level 4 lies in the gap between rows 3 and 5 and gets the first row (2), not its nearest
  // neighbour. Only levels above the last row get the last one.
  for (const Case c : {Case{3, 3}, Case{5, 5}, Case{9, 5}, Case{1, 2}, Case{4, 2}}) {
    EXPECT_EQ(weapons.GetWeapon(c.level)->Level, c.expected) << c.level;
  }
  BulletDataGroup bullets;
  EXPECT_EQ(bullets.GetBullets(1), nullptr);
  bullets.BulletsProperties.resize(2);
  bullets.BulletsProperties[0].Level = 1;
  bullets.BulletsProperties[1].Level = 2;
  EXPECT_EQ(bullets.GetBullets(7)->Level, 2);

  WaveEnemyDataGroup waves;
  waves.WaveEnemyData = {
      {1, {{1, EnemyEnums::EnemyId::Rock, 0, false}}, 3},
      {2,
       {{1, EnemyEnums::EnemyId::Virus, 0, false}, {2, EnemyEnums::EnemyId::Virus, 0, true}},
       3}};
  EXPECT_EQ(waves.GetData(2)->WaveLevel, 2);
  EXPECT_EQ(waves.GetData(5)->WaveLevel, 2);
  // Level 2 has the last row and is still not reported as lasted; the answer turns true at 3, the
  // first level beyond the rows. IsLastWave below behaves the same way with waves 2 and 3.
  EXPECT_FALSE(waves.IsLastedLevel(2));
  EXPECT_TRUE(waves.IsLastedLevel(3));
  const WaveEnemyData& second = *waves.GetData(2);
  EXPECT_TRUE(second.GetWave(2)->IsIncreaseEachLevelRound);
  // Waves clamp at both ends: 7 gives the last wave and 0 the first, so neither returns null here.
  EXPECT_EQ(second.GetWave(7)->WaveIndex, 2);
  EXPECT_EQ(second.GetWave(0)->WaveIndex, 1);
  EXPECT_FALSE(second.IsLastWave(2));
  EXPECT_TRUE(second.IsLastWave(3));
}

// Cars can go far beyond level 5 while weapons and bullets have five rows here. Both tables must
// agree on the row for a car: 6, 9 and 30 use row 5, and 0 and -3 use row 1.
TEST(BattleTables, RowsForLevelsOneToFiveServeEveryCarLevel) {
  WeaponData weapons;
  BulletDataGroup bullets;
  for (int level = 1; level <= 5; ++level) {
    weapons.WeaponProperties.push_back({level, 0.5f, level});
    bullets.BulletsProperties.emplace_back().Level = level;
  }
  struct Case {
    int level;
    int row;
  };
  for (const Case c : {Case{1, 1}, Case{3, 3}, Case{5, 5}, Case{6, 5}, Case{9, 5}, Case{30, 5},
                       Case{0, 1}, Case{-3, 1}}) {
    EXPECT_EQ(weapons.GetWeapon(c.level)->Level, c.row) << c.level;
    EXPECT_EQ(bullets.GetBullets(c.level)->Level, c.row) << c.level;
  }
}

TEST(OfflineData, ShareOfTheRowReachedAndTimeCappedAtTheLongestRow) {
  OfflineData offline;
  offline._OfflineProperties = {{0, 1, 10}, {1, 3, 20}, {3, 6, 30}};
  struct Case {
    int hours;
    float percent;
  };
  // The upper bound of a row belongs to it: 1 hour still earns the 10 percent of the row 0 to 1,
  // and 2 hours the 20 percent of the row 1 to 3. Beyond 6 hours the last row stays in force, and
  // a negative time gets the first.
  for (const Case c : {Case{0, 0.1f}, Case{1, 0.1f}, Case{2, 0.2f}, Case{3, 0.2f}, Case{4, 0.3f},
                       Case{6, 0.3f}, Case{50, 0.3f}, Case{-1, 0.1f}}) {
    EXPECT_FLOAT_EQ(offline.GetPercentProfit(c.hours), c.percent) << c.hours;
  }
  EXPECT_DOUBLE_EQ(offline.GetMaxSeconds(100), 100);
  // The cap is the upper bound of the last row in seconds, 6 * 3600 = 21600; shorter times such as
  // 100 pass unchanged.
  EXPECT_DOUBLE_EQ(offline.GetMaxSeconds(1e9), 6 * 3600.0);
  EXPECT_FLOAT_EQ(OfflineData{}.GetPercentProfit(2), 0);
}

TEST(PerLevelTables, FallbacksForALevelWithoutARow) {
  ItemShopDetail shop;
  shop._ItemShopProperties = {{1, 0.1f, 0.2f, 0.3f}, {2, 0.4f, 0.5f, 0.6f}};
  EXPECT_EQ(shop.GetItem(2)->Level, 2);
  EXPECT_EQ(shop.GetItem(9)->Level, 2);
  // Below the first row GetItem returns null, although above the last it returns a row.
  EXPECT_EQ(shop.GetItem(0), nullptr);
  EXPECT_FLOAT_EQ(shop.GetEarning(2), 0.5f);
  EXPECT_FLOAT_EQ(shop.GetSpeed(9), 0);  // the columns answer only for the level's own row

  ItemDiamondPrices diamonds;
  diamonds._Prices = {{1, 3}};
  EXPECT_EQ(diamonds.GetPrice(1), 3);
  // A missing price is -1, which keeps it apart from a price of 0.
  EXPECT_EQ(diamonds.GetPrice(2), -1);

  RewardLevelup rewards;
  rewards.RewardLevelUpProperties = {{1, 5, 100, 0}, {2, 6, 200, 0}};
  EXPECT_EQ(rewards.GetReward(1)->diamond_reward, 5);
  EXPECT_EQ(rewards.GetReward(40)->diamond_reward, 6);
  // Level 0 gets the last reward as well, so a level below the table pays 6 and not the 5 of the
  // first row.
  EXPECT_EQ(rewards.GetReward(0)->diamond_reward, 6);

  ColorData colours;
  colours._ColorProperties = {{1, {10, 20, 30, 40}}};
  EXPECT_EQ(colours.GetColor(1), (ColorData::Color{10, 20, 30, 40}));
  // An unknown colour has all four components at 255.
  EXPECT_EQ(colours.GetColor(2), (ColorData::Color{255, 255, 255, 255}));

  ShareData share;
  share._ShareDataProperties = {{4, 12.5, 2}};
  EXPECT_DOUBLE_EQ(share.GetRewardValue(4), 12.5);
  EXPECT_EQ(share.GetRewardUnit(4), 2);
  EXPECT_DOUBLE_EQ(share.GetRewardValue(5), 0);
  EXPECT_EQ(share.GetRewardUnit(5), 0);
}

}  // namespace

// The lookup rules of the design tables, on small hand-made tables, where a failed lookup
// falls back to the first row, the last row, -1 or nothing.
#include <gtest/gtest.h>

#include "core/tables/ItemNodeGroupData.h"
#include "core/tables/LevelData.h"
#include "core/tables/Unit.h"

namespace {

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
  const ItemNodeGroupData cars = Cars({2, 7, 4});
  EXPECT_EQ(cars.GetDataWithIndex(1)->Level, 7);
  EXPECT_EQ(cars.GetDataWithIndex(3), nullptr);
  EXPECT_EQ(cars.GetDataWithIndex(-1), nullptr);
  EXPECT_EQ(cars.GetMaxLevel(), 7);
  EXPECT_EQ(cars.GetSize(), 3);
}

TEST(LevelData, PastTheTableUsesTheLastRowAndHasNoExperienceToReach) {
  LevelData levels;
  levels._LevelProperties = {{1, 10, 8}, {2, 20, 9}, {3, 0, 12}};
  struct Case {
    int level;
    int exp;
    int maxItem;
    int rowLevel;  // 0: no row
  };
  for (const Case c : {Case{1, 10, 8, 1}, Case{3, 0, 12, 3}, Case{4, -1, 12, 3},
                       Case{99, -1, 12, 3}, Case{0, -1, 12, 0}}) {
    EXPECT_EQ(levels.GetExpWithLevel(c.level), c.exp) << c.level;
    EXPECT_EQ(levels.GetMaxItemWithLevel(c.level), c.maxItem) << c.level;
    const LevelData::LevelProperty* row = levels.GetLevelData(c.level);
    EXPECT_EQ(row == nullptr ? 0 : row->Level, c.rowLevel) << c.level;
  }
  EXPECT_EQ(levels.GetMaxLevel(), 3);
}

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

}  // namespace

// The promises of the shipped design data: every car level in every per-level table, prices
// and earnings that grow with the level as the curves say, and rows the features can use.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/GameData.h"

namespace {

// The suite reads the real data folder rather than fixtures written here, so an edit to a table
// can fail a test with no change in code.
const std::filesystem::path kTables = std::filesystem::path(ZORVIK_SOURCE_DATA_DIR) / "tables";

// Holds one loaded set of tables for the whole suite: it is filled once before the first test, and
// the tests then reach the rows through T(). They share the object, so access is const; a test
// that could change a row might alter the result of a later one.
class DesignData : public testing::Test {
 protected:
  // The object exists before Load runs, so T() has something to refer to even after a failed load.
  // The fatal assertion leaves only this function and prints the loader's own message.
  static void SetUpTestSuite() {
    tables_ = new GameTables;
    const auto error = tables_->Load(kTables);
    ASSERT_FALSE(error.has_value()) << error->Message();
  }
  // Resetting the pointer keeps it from dangling once the suite is over; a repeated run in the
  // same process then builds a new object.
  static void TearDownTestSuite() {
    delete tables_;
    tables_ = nullptr;
  }
  // Usable only between SetUpTestSuite and TearDownTestSuite, as the pointer is null outside that
  // span.
  static const GameTables& T() { return *tables_; }

 private:
  static GameTables* tables_;
};

GameTables* DesignData::tables_ = nullptr;

// The real quantity of a big amount, in log10 so that any unit fits.
double Log10(double value, int unit) { return std::log10(value) + 3.0 * unit; }

// Lists each row's key in table order, so comparing the result with OneTo catches a gap, a repeat,
// a swapped pair or a wrong row count in one check. Row cannot be deduced from a lambda passed for
// a std::function, so callers name it, as in Keys<Car>(...).
template <class Row>
std::vector<int> Keys(const std::vector<Row>& rows, std::function<int(const Row&)> key) {
  std::vector<int> keys;
  for (const Row& row : rows) keys.push_back(key(row));
  return keys;
}

// Both ends are included: OneTo(3) gives 1, 2, 3, and OneTo(0) gives an empty list.
std::vector<int> OneTo(int last) {
  std::vector<int> keys;
  for (int k = 1; k <= last; ++k) keys.push_back(k);
  return keys;
}

// Full tables in level order are what let other tests treat neighbouring rows as neighbouring
// levels and walk the bullet and weapon tables with one index.
TEST_F(DesignData, EveryLevelIsPresentInEveryPerLevelTable) {
  const std::vector<int> cars = OneTo(GameConfig::TotalItem);
  using Car = ItemNodeData;
  EXPECT_EQ(Keys<Car>(T().ItemDataGroup._ItemNodeDatas, [](auto& r) { return r.Level; }), cars);
  using Image = ItemNodeImage::ItemImageProperty;
  EXPECT_EQ(Keys<Image>(T().ItemMoving._Item, [](auto& r) { return r.Level; }), cars);
  EXPECT_EQ(Keys<Image>(T().ItemNodeIdleImage._Item, [](auto& r) { return r.Level; }), cars);
  using Badge = NumberIcon::NumberProperty;
  EXPECT_EQ(Keys<Badge>(T().NumberIcon.number_properties, [](auto& r) { return r.id; }), cars);
  using Shop = ItemShopDetail::ItemShopProperty;
  EXPECT_EQ(Keys<Shop>(T().ItemShopDetail._ItemShopProperties, [](auto& r) { return r.Level; }),
            cars);
  using Diamond = ItemDiamondPrices::PriceProperty;
  EXPECT_EQ(Keys<Diamond>(T().ItemDiamondPrices._Prices, [](auto& r) { return r.Level; }), cars);
  using Colour = ColorData::ColorProperty;
  EXPECT_EQ(Keys<Colour>(T().ColorData._ColorProperties, [](auto& r) { return r.Level; }), cars);
  using Share = ShareData::ShareDataProperty;
  EXPECT_EQ(Keys<Share>(T().ShareData._ShareDataProperties, [](auto& r) { return r.ItemLevel; }),
            cars);
  EXPECT_EQ(Keys<WeaponProperty>(T().WeaponData.WeaponProperties, [](auto& r) { return r.Level; }),
            cars);
  EXPECT_EQ(Keys<BulletsData>(T().BulletsData.BulletsProperties, [](auto& r) { return r.Level; }),
            cars);
  using Odds = RandomReward::RewardProperty;
  EXPECT_EQ(Keys<Odds>(T().RandomReward._RewardProperties, [](auto& r) { return r.Level; }), cars);
  EXPECT_EQ(Keys<Odds>(T().RandomTouchBox._RewardProperties, [](auto& r) { return r.Level; }),
            cars);
  // Player levels: as many as car levels, each with its reward and cell price.
  using Player = LevelData::LevelProperty;
  EXPECT_EQ(Keys<Player>(T().LevelData._LevelProperties, [](auto& r) { return r.Level; }), cars);
  using Reward = RewardLevelup::RewardLevelUpProperty;
  EXPECT_EQ(
      Keys<Reward>(T().RewardLevelup.RewardLevelUpProperties, [](auto& r) { return r.Level; }),
      cars);
  using Cell = GridNodeData::GridNodeProperty;
  EXPECT_EQ(Keys<Cell>(T().GridNodeData._GridNodeProperties, [](auto& r) { return r.Level; }),
            cars);
}

TEST_F(DesignData, CarPricesAndEarningsGrowWithTheLevelAsTheCurvesSay) {
  const auto& cars = T().ItemDataGroup._ItemNodeDatas;
  // Level 1 is the baseline for both premiums below. In log10 a ratio becomes a difference, so no
  // amount has to be expanded to its full size.
  const double price1 = Log10(cars[0].Prices, cars[0].PricesUnit);
  const double profit1 = Log10(cars[0].ProfitPerSec, cars[0].ProfitPerSecUnit);
  for (std::size_t i = 1; i < cars.size(); ++i) {
    const ItemNodeData& a = cars[i - 1];
    const ItemNodeData& b = cars[i];
    SCOPED_TRACE("level " + std::to_string(b.Level));
    // Value and unit must be compared together: 9000 of unit 0 is 3.95 in log10 and 12 of unit 1
    // is 4.08, so the second is larger although its plain number is smaller.
    EXPECT_LT(Log10(a.Prices, a.PricesUnit), Log10(b.Prices, b.PricesUnit));
    EXPECT_LT(Log10(a.ProfitPerSec, a.ProfitPerSecUnit), Log10(b.ProfitPerSec, b.ProfitPerSecUnit));
    EXPECT_LT(Log10(a.PricesUpgrade, a.PricesUnitUpgrade),
              Log10(b.PricesUpgrade, b.PricesUnitUpgrade));
    EXPECT_LT(a.Exp, b.Exp);
    // Circle time and price coefficient may stay the same from one level to the next, unlike the
    // amounts above, which must rise strictly.
    EXPECT_LE(a.PerCircleTime, b.PerCircleTime);
    EXPECT_LE(a.PricesCoefficient, b.PricesCoefficient);

    // A car of level k is worth about 2^(k-1) cars of level 1 in price (within a factor of
    // 2.5 at level 30) and somewhat more in earnings, so merging always pays.
    const double worth = (b.Level - 1) * std::log10(2.0);
    // What remains after the doubling per level is taken out. At level 30 the doubling alone
    // accounts for 29 * 0.301 = 8.73, and a premium of 0 means the price is exactly 2^29 times
    // that of level 1.
    const double pricePremium = Log10(b.Prices, b.PricesUnit) - price1 - worth;
    const double profitPremium = Log10(b.ProfitPerSec, b.ProfitPerSecUnit) - profit1 - worth;
    // The small negative margin leaves room for rounded table values: 10^-0.02 is about 0.955, so
    // a price may fall some 4.5 percent short of pure doubling.
    EXPECT_GE(pricePremium, -0.02);
    EXPECT_LE(pricePremium, std::log10(2.5));
    // Earnings have to outgrow the price at each level, yet stay within ten times pure doubling,
    // since 1.0 in log10 is a factor of 10.
    EXPECT_GT(profitPremium, pricePremium);
    EXPECT_LE(profitPremium, 1.0);
  }
}

TEST_F(DesignData, DesignAmountsAreNormalised) {
  // Gives each amount one accepted form: 10000 of unit 0 passes, while the same quantity written
  // as 10 of unit 1 fails. Small values are allowed only in unit 0, where no lower unit exists to
  // move them to.
  const auto normalised = [](double value, int unit) {
    return value > 0 && value <= 10000 && (unit == 0 || value > 10);
  };
  for (const auto& car : T().ItemDataGroup._ItemNodeDatas) {
    SCOPED_TRACE("level " + std::to_string(car.Level));
    EXPECT_TRUE(normalised(car.Prices, car.PricesUnit));
    EXPECT_TRUE(normalised(car.ProfitPerSec, car.ProfitPerSecUnit));
    EXPECT_TRUE(normalised(car.PricesUpgrade, car.PricesUnitUpgrade));
  }
  for (const auto& bullet : T().BulletsData.BulletsProperties) {
    EXPECT_TRUE(normalised(bullet.Damage, bullet.DamageUnit)) << bullet.Level;
  }
  for (const auto& share : T().ShareData._ShareDataProperties) {
    EXPECT_TRUE(normalised(share.ValueReward, share.UnitReward)) << share.ItemLevel;
  }
  for (const auto& reward : T().RewardLevelup.RewardLevelUpProperties) {
    EXPECT_TRUE(normalised(reward.coins_reward, reward.coins_unit_reward)) << reward.Level;
  }
}

TEST_F(DesignData, TemplatesMatchTheirLevel) {
  for (const auto& car : T().ItemDataGroup._ItemNodeDatas) {
    // Compares the enum's name with the row's own level, so a row for level 7 must name Item_7; a
    // template copied from the row above is caught here.
    EXPECT_EQ(EnumName(car.ItemPoolId), "Item_" + std::to_string(car.Level));
  }
  for (const auto& bullet : T().BulletsData.BulletsProperties) {
    EXPECT_EQ(EnumName(bullet.BulletId), "Bullet_" + std::to_string(bullet.Level));
  }
}

TEST_F(DesignData, BattleGrowsWithTheCarLevel) {
  const auto& bullets = T().BulletsData.BulletsProperties;
  const auto& weapons = T().WeaponData.WeaponProperties;
  // The one index serves both tables, so bullets[i] and weapons[i] must belong to the same level.
  for (std::size_t i = 1; i < bullets.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(bullets[i].Level));
    EXPECT_LT(Log10(bullets[i - 1].Damage, bullets[i - 1].DamageUnit),
              Log10(bullets[i].Damage, bullets[i].DamageUnit));
    // FireRate runs the other way from damage and bullet count: it may only stay or fall as the
    // level rises.
    EXPECT_GE(weapons[i - 1].FireRate, weapons[i].FireRate);
    EXPECT_LE(weapons[i - 1].NumberBullets, weapons[i].NumberBullets);
  }
  // Waves: the last wave level is the boss wave, which the short levels jump to (5), and a
  // wave level names one enemy kind, since kills of an earlier kind stop counting once the
  // next sub-wave starts.
  const auto& waves = T().WaveEnemyDataGroup.WaveEnemyData;
  // Fatal, because back() on the next line needs at least one wave.
  ASSERT_EQ(waves.size(), 5u);
  EXPECT_EQ(waves.back().wave_properties.front().EnemyId, EnemyEnums::EnemyId::Boss);
  for (const auto& wave : waves) {
    std::set<EnemyEnums::EnemyId> kinds;
    for (const auto& sub : wave.wave_properties) kinds.insert(sub.EnemyId);
    // Exactly one kind is required, so a wave level with no sub-waves fails too, with a count of
    // 0.
    EXPECT_EQ(kinds.size(), 1u) << wave.WaveLevel;
    EXPECT_LE(wave.MaxEnemyOnScreen, GameConfig::MaxEnemyOnScreen);
  }
}

TEST_F(DesignData, PlayerLevelsOpenCellsAndEndAtMax) {
  const auto& levels = T().LevelData._LevelProperties;
  // Stops before the last row, whose LevelUpExp is checked separately below to be 0 or less and
  // would break a rising sequence. With 30 rows the last pair compared is levels 28 and 29.
  for (std::size_t i = 1; i + 1 < levels.size(); ++i) {
    EXPECT_LT(levels[i - 1].LevelUpExp, levels[i].LevelUpExp) << levels[i].Level;
  }
  for (std::size_t i = 1; i < levels.size(); ++i) {
    EXPECT_LE(levels[i - 1].MaxItem, levels[i].MaxItem) << levels[i].Level;
  }
  EXPECT_GE(levels.front().MaxItem, 8);  // the shooting row and a full row that earns
  // The last level is never left: its experience shows as the maximum.
  EXPECT_LE(levels.back().LevelUpExp, 0);
}

TEST_F(DesignData, OfflineEarningsNeverShrinkWithALongerAbsence) {
  const OfflineData& offline = T().OfflineData;
  double paid = 0;
  // Walks absences from none to 30 hours, a minute at a time, and compares each payout with the
  // one before.
  for (int seconds = 0; seconds <= 30 * 3600; seconds += 60) {
    const double capped = offline.GetMaxSeconds(seconds);
    // The percentage is looked up by whole hours, so 7140 seconds still counts as hour 1 and 7200
    // as hour 2. A fall there from 100 to 90, say, would turn 714000 into 648000 and fail, even
    // though the time grew.
    const double now = capped * offline.GetPercentProfit(static_cast<int>(capped / 3600));
    EXPECT_GE(now, paid) << seconds;
    paid = now;
  }
  // A table that pays nothing would satisfy the loop with zeros throughout; this rules it out.
  EXPECT_GT(paid, 0);
}

TEST_F(DesignData, RandomBoxesOnlyHoldCarsAlreadyUnlocked) {
  for (const RandomReward* odds : {&T().RandomReward, &T().RandomTouchBox}) {
    for (const auto& row : odds->_RewardProperties) {
      for (const auto& detail : row.Details) {
        // A row for level 5 may hold cars up to level 5. The lower bound of 1 still admits the
        // first car if a row has a level below 1.
        EXPECT_LE(detail.ItemLevel, std::max(1, row.Level)) << row.Level;
        EXPECT_GT(detail.Percent, 0) << row.Level;
      }
    }
  }
}

TEST_F(DesignData, RewardsNameAbilitiesOnSaleAndTheFeaturesFindTheirRows) {
  const auto& login = T().DayLoginReward._CurrencyProperties;
  ASSERT_EQ(login.size(), 8u);  // seven days and the extra reward of the seventh
  // The size alone does not show that the indexes are right, so each of 0 to 7 is looked up as
  // well.
  for (int day = 0; day < 8; ++day) {
    ASSERT_NE(T().DayLoginReward.GetRewardData(day), nullptr) << day;
  }
  for (const auto& reward : login) {
    // Only an Upgrade reward names an ability that must have its own row in EquipmentData.
    if (reward.itemType != ClaimRewardType::Upgrade) continue;
    EXPECT_NE(T().EquipmentData.GetData(reward.UpEquipment), nullptr) << reward.Index;
  }
  for (const auto& row : T().EquipmentData._EquipmentData) {
    EXPECT_NE(T().EquipmentIconData.GetIcon(row.AbilityId), nullptr);
    EXPECT_NE(T().EquipmentImage.GetIcon(row.AbilityId), nullptr);
  }
  // The bonus currency pays only these three.
  for (const auto& row : T().CurrencyData._BonusProperties) {
    EXPECT_TRUE(row.BonusId == BonusEnums::BonusId::FreeDiamonds ||
                row.BonusId == BonusEnums::BonusId::FreeCash ||
                row.BonusId == BonusEnums::BonusId::X5Cash);
  }
  // Earnings of the x5 reward: the amount plus (UpgradeValue + 1) times itself.
  EXPECT_FLOAT_EQ(T().MultiRewardData.UpgradeValue + 2, 5);
  // These lookups go by text, so renaming an icon row in the table fails here.
  EXPECT_NE(T().ItemIcon.GetIconData("Diamonds Icon"), nullptr);
  EXPECT_NE(T().ItemIcon.GetIconData("Coin_ui_hud"), nullptr);
  // The ids are plain numbers cast to the enum, so the upper bound in this loop and the two below
  // must be raised by hand when a new id should be covered.
  for (int id = 0; id <= 3; ++id) {
    EXPECT_NE(T().BoxData.GetIcon(static_cast<BoxEnums::BoxId>(id)), nullptr);
  }
  for (int id = 0; id <= 6; ++id) {
    EXPECT_NE(T().RewardIcon.GetIcon(static_cast<RewardEnums::RewardId>(id)), nullptr);
  }
  for (int id = 0; id <= 5; ++id) {
    EXPECT_NE(T().CurrencyIcon.GetIconCurrency(static_cast<CurrencyEnums::CurrencyId>(id)),
              nullptr);
  }
  EXPECT_EQ(T().BoostData.GetSize(), 4);
}

TEST_F(DesignData, UnitSuffixesAreDistinct) {
  std::set<std::string> seen;
  for (const auto& row : T().Unit._UnitProperties) {
    // insert reports false for a suffix already seen; two units sharing one would make amounts of
    // different size read alike.
    EXPECT_TRUE(seen.insert(row.Extension).second) << row.Extension;
  }
  EXPECT_GE(seen.size(), 10u);
}

}  // namespace

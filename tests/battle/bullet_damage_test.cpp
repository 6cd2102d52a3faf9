// The damage of a hit as a table of rows, upgrades, boosts, equipment and draws; the
// critical chance at its edges; a normal hit against a rocket's; the rocket's miss.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/BulletDamage.h"
#include "core/Contains.h"

namespace {

// Checks the damage formula as plain arithmetic: a design row, an upgrade count, a base factor and
// a draw go in, and an amount, its unit and a critical flag come out. The bonuses travel through
// static fields of Contains instead of arguments, so Apply must run before Compute. Passing the
// draw in keeps chance out of the results. An amount stands for damage × 1000^unit, and the
// rocket's miss is a separate step on a finished amount.
BulletsData Row(float damage, int unit, float coefficient, float critChance, float critAmount) {
  BulletsData row;
  row.BulletId = PoolEnums::PoolId::Bullet_1;
  row.Level = 1;
  row.Damage = damage;
  row.DamageUnit = unit;
  row.SpeedMoving = 8;
  row.CritChange = critChance;
  row.CritAmount = critAmount;
  row.DamageMissRange = 0.2f;
  row.DamageCoefficient = coefficient;
  return row;
}

// Zero means no bonus, since each share enters the formula as 1 + share: a damage of 0.5 turns 20
// into 30.
struct Bonuses {
  float multiDamage = 0;
  float damage = 0;
  float critRate = 0;
  float critAmount = 0;
};

class BulletDamageTest : public ::testing::Test {
 protected:
  // The bonuses are static and outlive a test, so they are cleared for whatever runs next in the
  // same process.
  void TearDown() override { Contains::Reset(); }
  // Writes all four fields each time, zeros included, so that no bonus of the previous case stays
  // behind.
  static void Apply(const Bonuses& b) {
    Contains::MultiDamage = b.multiDamage;
    Contains::EquipmentPercentIncreaseDamage = b.damage;
    Contains::EquipmentPercentIncreaseCritRate = b.critRate;
    Contains::EquipmentPercentIncreaseCritAmount = b.critAmount;
  }
};

TEST_F(BulletDamageTest, NormalHitsGrowWithUpgradesBoostEquipmentAndCriticals) {
  struct Case {
    const char* what;
    BulletsData row;
    int upgrades;
    Bonuses bonuses;
    float draw;
    double damage;
    int unit;
    bool critical;
  };
  // The critical chance is the row's chance × (1 + critRate), and a draw must lie below it: 0.25 ×
  // 2 = 0.5 lets 0.4 through. A chance that reaches 1 succeeds even on a draw of 1. The critical
  // factor is the row's amount × (1 + critAmount), so 2 × 1.25 = 2.5 turns 20 into 50.
  const Case cases[] = {
      {"the bare row, doubled", Row(10, 0, 1.1f, 0, 2), 0, {}, 0.5f, 20, 0, false},
      // 10 × 1.1³ × 2 = 26.62, × 2 for the boost.
      {"three upgrades and the damage-up boost",
       Row(10, 0, 1.1f, 0, 2),
       3,
       {1, 0, 0, 0},
       0.5f,
       53.24,
       0,
       false},
      {"equipment adds its share", Row(10, 0, 1.1f, 0, 2), 0, {0, 0.5f, 0, 0}, 0.5f, 30, 0, false},
      {"boost and equipment", Row(10, 0, 1.1f, 0, 2), 0, {0.5f, 0.2f, 0, 0}, 0.5f, 36, 0, false},
      {"a draw under the chance is critical", Row(10, 0, 1.1f, 0.5f, 2), 0, {}, 0.3f, 40, 0, true},
      {"a draw on the chance is not", Row(10, 0, 1.1f, 0.5f, 2), 0, {}, 0.5f, 20, 0, false},
      {"equipment raises the critical factor",
       Row(10, 0, 1.1f, 0.5f, 2),
       0,
       {0, 0, 0, 0.25f},
       0.1f,
       50,
       0,
       true},
      {"equipment raises the chance",
       Row(10, 0, 1.1f, 0.25f, 2),
       0,
       {0, 0, 1, 0},
       0.4f,
       40,
       0,
       true},
      {"no chance: a draw of 0 is not critical",
       Row(10, 0, 1.1f, 0, 2),
       0,
       {0, 0, 1, 0},
       0,
       20,
       0,
       false},
      {"chance 0.5 doubled by equipment: even a draw of 1",
       Row(10, 0, 1.1f, 0.5f, 2),
       0,
       {0, 0, 1, 0},
       1.0f,
       40,
       0,
       true},
      {"past 10000 the unit rises", Row(6720, 0, 1.1f, 0, 2), 0, {}, 0.5f, 13.44, 1, false},
      {"a unit in the row stays",
       Row(20.3f, 2, 1.08f, 0, 2),
       10,
       {},
       0.5f,
       20.3 * std::pow(1.08, 10) * 2,
       2,
       false},
      {"everything at once",
       Row(100, 1, 1.08f, 0.2f, 2.5f),
       5,
       {1, 0.1f, 0.5f, 0.2f},
       0.29f,
       100 * std::pow(1.08, 5) * 2 * 2 * 1.1 * 3,
       1,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Apply(c.bonuses);
    const BulletDamage hit =
        BulletDamage::Compute(c.row, c.upgrades, BulletDamage::kNormalFactor, c.draw);
    // The tolerance is relative because the row holds floats, and the rounding of 1.08 or 1.1
    // grows with the number of upgrades.
    EXPECT_NEAR(hit.damage, c.damage, c.damage * 1e-6);
    EXPECT_EQ(hit.unit, c.unit);
    EXPECT_EQ(hit.critical, c.critical);
  }
}

TEST_F(BulletDamageTest, ANormalHitIsExactlyTwiceARocketHitOfTheSameRowBeforeTheMiss) {
  // The row of 4070 makes the two hits end in different units: with 3 upgrades, no bonus and no
  // critical, the normal hit of 10254 becomes 10.254 of unit 1 while the rocket's 5127 stays in
  // unit 0.
  const BulletsData rows[] = {Row(10, 0, 1.1f, 0.3f, 1.7f), Row(4070, 0, 1.08f, 0.9f, 2.3f),
                              Row(12.3f, 2, 1.08f, 0.5f, 2.47f)};
  const Bonuses bonuses[] = {{}, {1, 0.13f, 0.2f, 0.35f}, {0.7f, 0.05f, 0, 0.1f}};
  for (const BulletsData& row : rows) {
    for (const Bonuses& b : bonuses) {
      Apply(b);
      for (int upgrades : {0, 3, 17}) {
        for (float draw : {0.0f, 0.4f, 0.99f}) {
          const BulletDamage normal =
              BulletDamage::Compute(row, upgrades, BulletDamage::kNormalFactor, draw);
          const BulletDamage rocket = BulletDamage::Compute(row, upgrades, 1.0, draw);
          EXPECT_EQ(normal.critical, rocket.critical);
          // Exact while both keep one unit; a normalisation step of one of them costs at
          // most the rounding of a division by 1000.
          EXPECT_DOUBLE_EQ(normal.damage * std::pow(1000.0, normal.unit),
                           2.0 * rocket.damage * std::pow(1000.0, rocket.unit))
              << row.Damage << " " << upgrades << " " << draw;
        }
      }
    }
  }
}

TEST_F(BulletDamageTest, TheRocketsMissTakesItsFractionOffAndNormalises) {
  struct Case {
    double damage;
    int unit;
    float miss;
    double expected;
    int expectedUnit;
  };
  for (const Case c : {Case{100, 0, 0.2f, 80, 0}, Case{100, 0, 0, 100, 0},
                       Case{12000, 0, 0.1f, 10.8, 1}, Case{5, 3, 0.5f, 2.5, 3}}) {
    // ApplyMiss changes both arguments in place, so it gets copies of the case's values. 12000
    // less a tenth is 10800, which is past 10000 and ends as 10.8 of unit 1.
    double damage = c.damage;
    int unit = c.unit;
    BulletDamage::ApplyMiss(damage, unit, c.miss);
    EXPECT_NEAR(damage, c.expected, 1e-4) << c.damage << " " << c.miss;
    EXPECT_EQ(unit, c.expectedUnit);
  }
}

}  // namespace

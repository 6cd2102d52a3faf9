// Bullet table.
#include "core/tables/BulletDataGroup.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

namespace {

// Loads the bullet rows and picks the one for a level. Read passes the numeric fields except Level
// through a check as it reads them, with Fraction covering the two that must lie from 0 to 1. The
// Level column is judged last, across the finished rows, and GetBullets relies on those levels for
// its search.
float Fraction(RowReader& row, std::string_view field) {
  const float value = row.Float(field);
  // A value that could not be read has already failed the row, so the range is not tested then.
  // Both ends pass: 0 and 1 are accepted, 1.5 is not.
  if (!row.Failed() && (value < 0 || value > 1)) row.Fail(field, "expected a fraction from 0 to 1");
  return value;
}

}  // namespace

const BulletsData* BulletDataGroup::GetBullets(int level) const {
  return FindLevelKeyed(BulletsProperties, level, &BulletsData::Level);
}

void BulletDataGroup::Read(TableReader& reader) {
  BulletsProperties = reader.ReadRows<BulletsData>("BulletsProperties", [](RowReader& row) {
    BulletsData data;
    data.BulletId = row.Enum<PoolEnums::PoolId>("BulletId");
    data.Level = row.Int("Level");
    data.Damage = TableRules::Positive(row, "Damage", row.Float("Damage"));
    data.DamageUnit = TableRules::Unit(row, "DamageUnit", row.Int("DamageUnit"));
    data.SpeedMoving = TableRules::Positive(row, "SpeedMoving", row.Float("SpeedMoving"));
    data.CritChange = Fraction(row, "CritChange");
    data.CritAmount = TableRules::Positive(row, "CritAmount", row.Float("CritAmount"));
    data.DamageMissRange = Fraction(row, "DamageMissRange");
    data.DamageCoefficient =
        TableRules::Positive(row, "DamageCoefficient", row.Float("DamageCoefficient"));
    return data;
  });
  TableRules::CarLevels(reader, BulletsProperties, &BulletsData::Level, "Level");
}

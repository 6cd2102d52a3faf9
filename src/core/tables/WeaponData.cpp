// Weapon table.
#include "core/tables/WeaponData.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

namespace {

// Each bullet of a salvo is a pooled object: a few per gun.
constexpr int kMaxBullets = 10;

}  // namespace

// With levels 1 to 5, level 9 gives the row of 5 and level 0 the row of 1.
const WeaponProperty* WeaponData::GetWeapon(int level) const {
  return FindLevelKeyed(WeaponProperties, level, &WeaponProperty::Level);
}

void WeaponData::Read(TableReader& reader) {
  WeaponProperties = reader.ReadRows<WeaponProperty>("WeaponProperties", [](RowReader& row) {
    WeaponProperty property;
    property.Level = row.Int("Level");
    // The rule is skipped once a read has failed, so a missing field is reported as missing, not
    // as "must be above 0".
    property.FireRate = TableRules::Positive(row, "FireRate", row.Float("FireRate"));
    property.NumberBullets =
        TableRules::Between(row, "NumberBullets", row.Int("NumberBullets"), 1, kMaxBullets);
    return property;
  });
  // Does nothing after a failed read, when the rows may be incomplete.
  TableRules::CarLevels(reader, WeaponProperties, &WeaponProperty::Level, "Level");
}

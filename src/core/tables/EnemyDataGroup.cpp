// Enemy template table.
#include "core/tables/EnemyDataGroup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

namespace {

// "NAME" with quotes. Built by appending: GCC 12 reports a false overlap for chains of
// string additions that start with a literal.
std::string Quoted(std::string_view name) {
  std::string text;
  text.reserve(name.size() + 2);
  text.push_back('"');
  text.append(name);
  text.push_back('"');
  return text;
}

using PoolId = PoolEnums::PoolId;
using EnemyId = EnemyEnums::EnemyId;

// The kind of enemy each enemy pool holds.
std::vector<std::pair<PoolId, EnemyId>> EnemyPools() {
  // Read goes through this list twice, once to judge the rows and once to find pools without a
  // row, so a pool added here must get a row in the table too.
  std::vector<std::pair<PoolId, EnemyId>> pools;
  // Both ends belong to the range, and the loop counts through the enum's numbers. An id numbered
  // between Boss_1 and Boss_2 would therefore count as a boss pool as well.
  const auto add = [&](int first, int last, EnemyId kind) {
    for (int id = first; id <= last; ++id) pools.emplace_back(static_cast<PoolId>(id), kind);
  };
  add(static_cast<int>(PoolId::Enemy), static_cast<int>(PoolId::Enemy), EnemyId::Virus);
  add(static_cast<int>(PoolId::Enemy_1), static_cast<int>(PoolId::Enemy_8), EnemyId::Virus);
  add(static_cast<int>(PoolId::Rock_Enemy_1), static_cast<int>(PoolId::Rock_Enemy_3),
      EnemyId::Rock);
  add(static_cast<int>(PoolId::Boss_1), static_cast<int>(PoolId::Boss_2), EnemyId::Boss);
  add(static_cast<int>(PoolId::TrapEnemy_1), static_cast<int>(PoolId::TrapEnemy_10), EnemyId::Trap);
  add(static_cast<int>(PoolId::TrapEnemy_11), static_cast<int>(PoolId::TrapEnemy_14),
      EnemyId::Trap);
  return pools;
}

}  // namespace

// The pointer leads into EnemyTemplates, so it must not be kept across another Read, which
// replaces the rows.
const EnemyData* EnemyDataGroup::GetEnemyData(PoolEnums::PoolId poolId) const {
  const EnemyTemplate* row = FindRow(EnemyTemplates, poolId, &EnemyTemplate::PoolId);
  return row != nullptr ? &row->EnemyData : nullptr;
}

void EnemyDataGroup::Read(TableReader& reader) {
  const auto pools = EnemyPools();
  EnemyTemplates = reader.ReadRows<EnemyTemplate>("EnemyTemplates", [&](RowReader& row) {
    EnemyTemplate entry;
    entry.PoolId = row.Enum<PoolId>("PoolId");
    EnemyData& data = entry.EnemyData;
    data.EnemyId = row.Enum<EnemyId>("EnemyId");
    // A drop of 0 is accepted, for an enemy that pays nothing, while hit points and speed have to
    // be above 0.
    data.GoldDrop = TableRules::AtLeast(row, "GoldDrop", row.Float("GoldDrop"), 0.0f);
    data.GoldDropUnit = TableRules::Unit(row, "GoldDropUnit", row.Int("GoldDropUnit"));
    data.Hp = TableRules::Positive(row, "Hp", row.Float("Hp"));
    data.HpUnit = TableRules::Unit(row, "HpUnit", row.Int("HpUnit"));
    data.SpeedMoving = TableRules::Positive(row, "SpeedMoving", row.Float("SpeedMoving"));
    data.HpCoefficient = TableRules::Positive(row, "HpCoefficient", row.Float("HpCoefficient"));
    data.GoldCoefficient =
        TableRules::AtLeast(row, "GoldCoefficient", row.Float("GoldCoefficient"), 0.0f);
    // After a failed column the entry may hold defaults, so the pool checks below are skipped and
    // the first error is not followed by a misleading one.
    if (row.Failed()) return entry;
    const PoolId poolId = entry.PoolId;
    const auto pool = std::find_if(pools.begin(), pools.end(),
                                   [poolId](const auto& p) { return p.first == poolId; });
    if (pool == pools.end()) {
      row.Fail("PoolId", Quoted(EnumName(poolId)) + " is not an enemy template");
    } else if (pool->second != data.EnemyId) {
      // The pool decides the kind: a Boss_1 row has to say Boss, and one that says Rock ends here.
      row.Fail("EnemyId",
               "expected " + Quoted(EnumName(pool->second)) + " for " + Quoted(EnumName(poolId)));
    }
    return entry;
  });
  // This covers repeated pools and the loop below covers absent ones; together they leave one row
  // for each listed pool.
  TableRules::Unique(reader, EnemyTemplates, &EnemyTemplate::PoolId, "PoolId");
  for (const auto& [poolId, kind] : pools) {
    // Asked before each pool, so an earlier error, or the first missing row, ends the search.
    if (reader.Failed()) return;
    if (FindRow(EnemyTemplates, poolId, &EnemyTemplate::PoolId) == nullptr) {
      // Rows are reported counting from 1, so a missing row is placed just past the end: with 20
      // rows read it is reported as row 21.
      reader.Fail(static_cast<int>(EnemyTemplates.size()) + 1, "PoolId",
                  "missing a row for " + Quoted(EnumName(poolId)));
    }
  }
}

// Damage arithmetic of the bullets.
#include "battle/BulletDamage.h"

#include <cmath>

#include "core/Contains.h"
#include "core/Helper.h"

double BulletDamage::CritChance(const BulletsData& row) {
  const double chance = row.CritChange;
  return chance + chance * Contains::EquipmentPercentIncreaseCritRate;
}

BulletDamage BulletDamage::Compute(const BulletsData& row, int upgrades, double shotFactor,
                                   float critDraw) {
  BulletDamage hit;
  hit.unit = row.DamageUnit;
  // One order of operations for both kinds, so that a normal hit is exactly twice a rocket's.
  double damage = static_cast<double>(row.Damage) *
                  std::pow(static_cast<double>(row.DamageCoefficient), upgrades) * shotFactor;
  damage *= static_cast<double>(Contains::MultiDamage) + 1.0;
  damage += damage * Contains::EquipmentPercentIncreaseDamage;
  const double chance = CritChance(row);
  // A draw of exactly 1 would escape a chance of 1, which must make every hit critical.
  hit.critical = chance >= 1.0 || critDraw < chance;
  if (hit.critical) {
    const double amount = row.CritAmount;
    damage *= amount + amount * Contains::EquipmentPercentIncreaseCritAmount;
  }
  hit.damage = damage;
  Helper::FixUnit(hit.damage, hit.unit);
  return hit;
}

void BulletDamage::ApplyMiss(double& damage, int& unit, float missDraw) {
  damage *= 1.0 - static_cast<double>(missDraw);
  Helper::FixUnit(damage, unit);
}

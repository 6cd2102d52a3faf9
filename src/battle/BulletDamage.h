// The damage of a bullet hit: the row's base damage grown by the firing car's upgrades, the
// damage-up boost, the equipment bonuses and a random critical hit; a rocket also loses a
// random part of it. Pure arithmetic on the draws it is given, so that tables of cases can
// check it.
#pragma once

#include "core/tables/BulletDataGroup.h"

struct BulletDamage {
  // Normalised big amount.
  double damage = 0.0;
  int unit = 0;
  bool critical = false;

  // The normal bullet's factor on the base damage; a rocket's is 1.
  static constexpr double kNormalFactor = 2.0;

  // Base × DamageCoefficient^upgrades × shotFactor × (1 + MultiDamage), plus the equipment
  // damage share, times the critical factor when `critDraw` (uniform in [0, 1]) falls below
  // the critical chance; then normalised. A chance of 1 or more is always critical.
  static BulletDamage Compute(const BulletsData& row, int upgrades, double shotFactor,
                              float critDraw);
  // Takes `missDraw` (a fraction, at most the row's DamageMissRange) off and normalises.
  static void ApplyMiss(double& damage, int& unit, float missDraw);
  // The chance of a critical hit with the equipment bonus.
  static double CritChance(const BulletsData& row);
};

// The gun of each car level: seconds between volleys and bullets per gun point.
#pragma once

#include <vector>

class TableReader;

struct WeaponProperty {
  // Car level; also the key of the bullet row.
  int Level = 0;
  // Seconds between two volleys before the speed-up boost.
  float FireRate = 0;
  int NumberBullets = 0;
};

struct WeaponData {
  std::vector<WeaponProperty> WeaponProperties;

  // The row of the level; failing that the last row when the level is above it, else the
  // first row. Null only for a table without rows (which loading refuses).
  const WeaponProperty* GetWeapon(int level) const;

  void Read(TableReader& reader);
};

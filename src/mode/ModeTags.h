// The tags of the shooting mode's objects: the car, its enemies, every shot and pick-ups.
#pragma once

#include <string_view>

struct ModeTags {
  static constexpr std::string_view Player = "Player";
  static constexpr std::string_view Enemy = "Enemy";
  static constexpr std::string_view Projectile = "Projectile";
  static constexpr std::string_view Bonus = "Bonus";
};

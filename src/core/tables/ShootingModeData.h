// The free-drag shooting mode's round: the car's gun and borders, the enemy kinds and the
// formations that come down from the top, wave after wave at a rising pace.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/EnumText.h"

class TableReader;

struct ShootingModeData {
  // The shapes a wave flies in, from its leading enemy at the top of the screen.
  enum class Formation { Line = 0, Vee = 1, Column = 2, Diagonal = 3 };

  // The world the mode's default camera sees (half height 6.4 at 100 points a unit): the
  // borders must leave the car room inside it.
  static constexpr float kViewWidth = 7.2f;
  static constexpr float kViewHeight = 12.8f;
  // One pool per enemy kind (Enemy_1 to Enemy_8).
  static constexpr int kMaxKinds = 8;
  static constexpr int kMaxCount = 12;
  static constexpr int kMaxWaves = 100;
  static constexpr int kMaxLiveEnemies = 64;

  struct Round {
    // The car level whose weapon and bullet rows the car fires with.
    int weaponLevel = 1;
    // Volleys per second.
    float fireRate = 0;
    // World units per second of the car's bullets and of the enemies' shots.
    float bulletSpeed = 0;
    float enemyBulletSpeed = 0;
    // The car's borders inside the view: distances from its left, right, bottom and top edges.
    float minXOffset = 0;
    float maxXOffset = 0;
    float minYOffset = 0;
    float maxYOffset = 0;
    // Seconds before the first wave, between the first two, the shortest gap, and how much
    // shorter each gap gets than the one before.
    float firstWaveDelay = 0;
    float waveInterval = 0;
    float waveIntervalMin = 0;
    float waveIntervalStep = 0;
    // After each pass through the waves: the share the enemies grow faster and the health
    // points they gain.
    float speedGrowth = 0;
    int healthGrowth = 0;
    // A wave waits while this many enemies are on the field.
    int maxLiveEnemies = 0;
  };

  struct EnemyKind {
    int Kind = 0;
    int health = 0;
    // World units per second, downwards.
    float speed = 0;
    // Percent chance of its one shot, fired after a delay drawn in [shotTimeMin, shotTimeMax].
    int shotChance = 0;
    float shotTimeMin = 0;
    float shotTimeMax = 0;
    int score = 0;
    std::string Sprite;
    // World units across.
    float size = 0;
  };

  struct Wave {
    int Wave = 0;
    ShootingModeData::Formation Formation = ShootingModeData::Formation::Line;
    int Kind = 0;
    int Count = 0;
    // World units between neighbours.
    float Spacing = 0;
  };

  Round _Round;
  std::vector<EnemyKind> _EnemyKinds;
  std::vector<Wave> _Waves;

  // The kind's row; null when there is none.
  const EnemyKind* GetKind(int kind) const;

  void Read(TableReader& reader);
};

template <>
struct EnumText<ShootingModeData::Formation> {
  using Formation = ShootingModeData::Formation;
  static constexpr std::array<std::pair<std::string_view, Formation>, 4> Names{{
      {"Line", Formation::Line},
      {"Vee", Formation::Vee},
      {"Column", Formation::Column},
      {"Diagonal", Formation::Diagonal},
  }};
};

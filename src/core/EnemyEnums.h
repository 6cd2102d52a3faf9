// The kinds of enemy of the battle, the variants of each kind and the pool that keeps each
// variant's template.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/EnumText.h"
#include "core/PoolEnums.h"

struct EnemyEnums {
  enum class EnemyId : int { Rock = 0, Boss = 1, Virus = 2, Trap = 3, None = 4 };

  enum class VirusEnemyId : int {
    Enemy_1 = 0,
    Enemy_2,
    Enemy_3,
    Enemy_4,
    Enemy_5,
    Enemy_6,
    Enemy_7,
    Enemy_8
  };
  enum class RockEnemyId : int { Rock_1 = 0, Rock_2, Rock_3 };
  enum class BossEnemyId : int { Boss_1 = 0, Boss_2, Boss_3 };
  enum class TrapEnemyId : int {
    Trap_1 = 0,
    Trap_2,
    Trap_3,
    Trap_4,
    Trap_5,
    Trap_6,
    Trap_7,
    Trap_8,
    Trap_9,
    Trap_10,
    Trap_11,
    Trap_12,
    Trap_13,
    Trap_14
  };

  static constexpr int VirusEnemySize = 8;
  static constexpr int RockEnemySize = 3;
  static constexpr int BossEnemySize = 3;
  static constexpr int TrapEnemySize = 14;

  // The pool of each variant; an id outside the kind's variants falls back as the pools do
  // (the plain enemy pool for viruses and rocks, the first boss and trap pools otherwise).
  static PoolEnums::PoolId GetPoolId(VirusEnemyId id);
  static PoolEnums::PoolId GetPoolId(RockEnemyId id);
  static PoolEnums::PoolId GetPoolId(BossEnemyId id);
  static PoolEnums::PoolId GetPoolId(TrapEnemyId id);
};

template <>
struct EnumText<EnemyEnums::EnemyId> {
  using EnemyId = EnemyEnums::EnemyId;
  static constexpr std::array<std::pair<std::string_view, EnemyId>, 5> Names{{
      {"Rock", EnemyId::Rock},
      {"Boss", EnemyId::Boss},
      {"Virus", EnemyId::Virus},
      {"Trap", EnemyId::Trap},
      {"None", EnemyId::None},
  }};
};

// The kinds of enemy of the battle.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/EnumText.h"

struct EnemyEnums {
  enum class EnemyId : int { Rock = 0, Boss = 1, Virus = 2, Trap = 3, None = 4 };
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

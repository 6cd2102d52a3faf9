// Builds the enemy side of the battle into the game scene: the enemy manager with its spawn
// area, one pool template per enemy row with its placeholder art and hit-point label, the
// break effects, and the death line under the shooting row.
#pragma once

#include "core/GameData.h"
#include "core/PoolRegister.h"
#include "core/tables/EnemyDataGroup.h"
#include "game/BoardBuilder.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "ui/HudLayout.h"

struct EnemyBuilder {
  // The world height of the lower edge of the HUD's top band: enemies come out from under it.
  static constexpr float kTopBandY =
      BoardBuilder::kViewHalfHeight * (1.0f - 2.0f * HudLayout::kTopBand / HudLayout::kCanvas.y);
  // The spawn area: centred a unit above that edge, as wide as the board's outer columns, one
  // unit high.
  static constexpr platform::Vec3 kSpawnCentre{0.0f, kTopBandY + 1.0f, 0.0f};
  static constexpr float kSpawnWidth = 10.0f;
  static constexpr float kSpawnHeight = 1.0f;
  // The boss spawns this much narrower, and starts to roam from the middle point.
  static constexpr float kBossSpawnMargin = 2.0f;
  static constexpr platform::Vec3 kBossMiddle{0.0f, kTopBandY - 4.0f, 0.0f};

  static void Build(platform::Scene& scene, const GameData& gameData);
  // The HUD's boss bar and level banner; after the HUD is built.
  static void BuildHud(platform::Scene& scene);

  // One enemy of the template row; its label goes under `labels` (an interface node).
  static PoolTemplate EnemyTemplate(const EnemyDataGroup::EnemyTemplate& row,
                                    platform::Node& labels);
};

// Builds the battle's shooting side into the game scene: the bullet manager and the pools of
// bullets (one template per bullet row), muzzle flashes, hit effects and damage numbers,
// with their placeholder art.
#pragma once

#include "core/GameData.h"
#include "core/PoolRegister.h"
#include "platform/scene.h"

struct BattleBuilder {
  // Cars from this level on fire rockets: the volley grows to three bullets here, so the
  // first rocket car still outguns the best normal one against a single enemy.
  static constexpr int kFirstRocketLevel = 20;

  static void Build(platform::Scene& scene, const GameData& gameData);
  // The pools of the muzzle flash, the hit flash and the rocket explosion under `world`, and
  // of the damage numbers on the scene's canvas: the shooting mode shows its hits the same way.
  static void BuildHitEffects(platform::Scene& scene, PoolRegister& world);
};

// Builds the purchase side of the game scene: the pools of car boxes and gift boxes, and the
// HUD with its counters and purchase button.
#pragma once

#include "core/GameData.h"
#include "core/PoolRegister.h"
#include "platform/scene.h"

struct ShopBuilder {
  // Before the board: its start may hand waiting cars out in boxes at once.
  static void BuildBoxes(platform::Scene& scene, const GameData& gameData);
  static void BuildHud(platform::Scene& scene);

  // A car box and a gift box with their sprite.
  static PoolTemplate BoxTemplate(const BoxData& boxData);
  static PoolTemplate GiftBoxTemplate(const BoxData& boxData);
};

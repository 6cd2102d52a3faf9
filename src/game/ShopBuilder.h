// Builds the purchase side of the game scene: the pools of car boxes and gift boxes, the
// HUD with its counters and purchase button, the shop dialog and the instant-upgrade offer.
#pragma once

#include "core/GameData.h"
#include "core/PoolRegister.h"
#include "platform/scene.h"

struct ShopBuilder {
  // Before the board: its start may hand waiting cars out in boxes at once.
  static void BuildBoxes(platform::Scene& scene, const GameData& gameData);
  static void BuildHud(platform::Scene& scene);
  // After the HUD: the shop's rows, one per car level and one per equipment row
  // (ShopDialogBuilder.cpp).
  static void BuildShop(platform::Scene& scene, const GameData& gameData);
  static void BuildUpgradeNow(platform::Scene& scene);

  // A car box and a gift box with their sprite.
  static PoolTemplate BoxTemplate(const BoxData& boxData);
  static PoolTemplate GiftBoxTemplate(const BoxData& boxData);
};

// Builds the board into the game scene: the object pool with the car templates, the board
// anchor and the board controller with its cell template and layout values.
#pragma once

#include <string>

#include "board/GameManager.h"
#include "core/GameData.h"
#include "core/PoolRegister.h"
#include "game/BoardView.h"
#include "platform/scene.h"
#include "ui/HudLayout.h"

struct BoardBuilder {
  // Half the view height of the game scene: the largest board as large as the area the HUD's
  // bands leave free allows.
  static constexpr float kViewHalfHeight =
      BoardView::HalfHeightToFit(BoardView::LargestBoard(), HudLayout::BoardArea());
  static_assert(kViewHalfHeight > 0.0f, "the board must straddle the free area's centre");

  static void Build(platform::Scene& scene, const GameData& gameData);

  // The cell object: a node behaviour, its visuals (with the car icons) and their parts.
  static GameManager::CellTemplate CellTemplate(const ItemNodeImage& carIcons);
  // A car with its sprite and its gun.
  static PoolTemplate CarTemplate(std::string sprite);
};

// Builds the board into the game scene: the object pool with the car templates, the board
// anchor and the board controller with its cell template and layout values.
#pragma once

#include <string>

#include "board/GameManager.h"
#include "core/GameData.h"
#include "core/PoolRegister.h"
#include "platform/scene.h"

struct BoardBuilder {
  // Half the view height of the game scene: the board's cells stand 3.2 units apart, and
  // four rows of them fit in the lower half of a view this tall.
  static constexpr float kViewHalfHeight = 10.8f;
  // The scene's board: a grid of 4 x 4 cells.
  static constexpr int kMaxRow = 4;
  static constexpr int kMaxColumn = 4;
  static constexpr int kCellCount = kMaxRow * kMaxColumn;

  static void Build(platform::Scene& scene, const GameData& gameData);

  // The cell object: a node behaviour, its visuals (with the car icons) and their parts.
  static GameManager::CellTemplate CellTemplate(const ItemNodeImage& carIcons);
  // A car with its sprite and its gun.
  static PoolTemplate CarTemplate(std::string sprite);
};

// The game scene's geometry of the board: the scene's cell values, the extent of the largest
// board in the world, and the view height that fits it into the canvas area the HUD's bands
// leave free.
#pragma once

#include <algorithm>
#include <limits>

#include "board/GameManager.h"
#include "platform/math.h"
#include "ui/HudLayout.h"

struct BoardView {
  // Cell values of the scene: the largest grid is 4 x 4 cells 1.6 units wide.
  static constexpr int kMaxRow = 4;
  static constexpr int kMaxColumn = 4;
  static constexpr float kCellSize = 1.6f;
  // Drawn sizes in the anchor's units; the merge outline is the widest part of a cell.
  static constexpr float kPadSize = 2.0f;
  static constexpr float kOutlineSize = kPadSize * 1.08f;

  // The largest board in world units, every cell drawn in full, as the board start lays it
  // out (the standard anchor layout; the tall one is never selected).
  static constexpr platform::Rect LargestBoard() {
    constexpr auto& layout = GameManager::kStandardLayout;
    const float pitch = kCellSize + layout.distance;
    const float cell = kOutlineSize * layout.scale.x;
    return {layout.position.XY(), {pitch * (kMaxColumn - 1) + cell, pitch * (kMaxRow - 1) + cell}};
  }

  // The top of the largest board's touch area: a row takes drops up to one cell height above
  // its centre (the board's row formula uses H, not H / 2).
  static constexpr float LargestBoardTouchTop() {
    constexpr auto& layout = GameManager::kStandardLayout;
    return layout.position.y + (kCellSize + layout.distance) * (kMaxRow - 1) * 0.5f + kCellSize;
  }

  // The half height of a view centred on the world origin at which `world` shows inside
  // `area` (canvas points, origin bottom-left): the smallest, so that it is drawn as large as
  // the area allows. Both rectangles must straddle the view's centre.
  static constexpr float HalfHeightToFit(platform::Rect world, platform::Rect area) {
    constexpr platform::Vec2 centre = HudLayout::kCanvas * 0.5f;
    // Points per world unit an edge allows: its distance from the centre in the area over
    // that in the world.
    const auto allows = [](float areaEdge, float worldEdge) {
      return worldEdge == 0.0f ? std::numeric_limits<float>::max() : areaEdge / worldEdge;
    };
    const platform::Vec2 areaLow = area.center - area.size * 0.5f - centre;
    const platform::Vec2 areaHigh = area.center + area.size * 0.5f - centre;
    const platform::Vec2 worldLow = world.center - world.size * 0.5f;
    const platform::Vec2 worldHigh = world.center + world.size * 0.5f;
    const float pointsPerUnit =
        std::min({allows(areaLow.x, worldLow.x), allows(areaHigh.x, worldHigh.x),
                  allows(areaLow.y, worldLow.y), allows(areaHigh.y, worldHigh.y)});
    return centre.y / pointsPerUnit;
  }
};

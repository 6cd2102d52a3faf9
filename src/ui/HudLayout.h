// The bands of the 720 x 1280 canvas that the main screen's widgets keep to: balances, level
// and income along the top, the purchase button along the bottom. What the bands leave free
// belongs to the board and the battle above it: the game scene fits the board into that area
// (game/BoardView.h), so a taller band shrinks the board instead of covering it.
#pragma once

#include "platform/input.h"
#include "platform/math.h"

struct HudLayout {
  static constexpr platform::Vec2 kCanvas = platform::Input::kReferenceSize;
  // Heights of the bands in canvas points, measured from the top and from the bottom edge.
  static constexpr float kTopBand = 180.0f;
  static constexpr float kBottomBand = 160.0f;
  // Room kept between a band and the board's cells.
  static constexpr float kBoardMargin = 10.0f;

  // The area the bands leave to the board, in canvas points (origin bottom-left).
  static constexpr platform::Rect BoardArea() {
    const float bottom = kBottomBand + kBoardMargin;
    const float top = kCanvas.y - kTopBand - kBoardMargin;
    return {{kCanvas.x * 0.5f, (bottom + top) * 0.5f}, {kCanvas.x, top - bottom}};
  }

  // The local y of a widget centred `points` below the top edge or above the bottom edge,
  // for widgets placed from the canvas centre as the HUD's are.
  static constexpr float BelowTop(float points) { return kCanvas.y * 0.5f - points; }
  static constexpr float AboveBottom(float points) { return points - kCanvas.y * 0.5f; }
};

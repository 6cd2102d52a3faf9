// Directions of a moving enemy.
#pragma once

struct DirectionEnums {
  enum class DirectionId : int { None = 0, Left = 1, Right = 2, Down = 3, Up = 4 };
};

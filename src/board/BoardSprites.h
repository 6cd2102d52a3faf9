// Sprite ids of the board's placeholder art, as the front end draws them.
#pragma once

#include <string>

struct BoardSprites {
  static constexpr const char* Cell = "cell";
  static constexpr const char* Box = "box";
  static constexpr const char* GiftBox = "box_gift";
  static constexpr const char* Bin = "trash_bin";
  static constexpr const char* Outline = "cell_outline";
  static constexpr const char* Hand = "tutorial_hand";

  // "car_3": the car of a level without an icon row.
  static std::string Car(int level) { return "car_" + std::to_string(level); }
};

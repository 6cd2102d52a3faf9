// The colour of each car level's lane on the moving track.
#pragma once

#include <cstdint>
#include <vector>

class TableReader;

struct ColorData {
  struct Color {
    std::uint8_t R = 255;
    std::uint8_t G = 255;
    std::uint8_t B = 255;
    std::uint8_t A = 255;

    bool operator==(const Color&) const = default;
  };

  struct ColorProperty {
    int Level = 0;
    // Written "#RRGGBBAA" in the table.
    ColorData::Color Color;
  };

  std::vector<ColorProperty> _ColorProperties;

  // The colour of the level, else white.
  ColorData::Color GetColor(int level) const;

  void Read(TableReader& reader);
};

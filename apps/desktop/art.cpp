// The sprite vocabulary and how each sprite is painted. Cars are side views in six body
// families of five levels each (compact, sedan, pickup, van, sports car, tank), every level
// its own colour, with the level number on a badge. Boxes, cells, buttons, panels and bars
// complete the set; buttons, panels and bars are nine-sliced so corners keep their radius.
// The battle adds bullets and rockets (drawn nose up, stretched to their node), the muzzle
// flash, the damage-up glow and trail, and the hit and explosion bursts.
#include "art.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "raster.h"

namespace frontend {
namespace {

constexpr float kUnits = 100.0f;  // every design is 100 units across

// Nine-sliced sprites: a 96-pixel texture whose 40-pixel edges are drawn 20 points wide.
constexpr int kSlicedPixels = 96;
constexpr float kSlicedBorderPixels = 40.0f;
constexpr float kSlicedBorderPoints = 20.0f;

struct NamedColour {
  std::string_view name;
  unsigned rgb;
};
constexpr NamedColour kButtonColours[] = {
    {"green", 0x4cbf4c}, {"yellow", 0xf5b921}, {"orange", 0xf58a21},
    {"blue", 0x3a8ee6},  {"red", 0xe5484d},    {"purple", 0x9b59d0},
    {"grey", 0x9aa0a6},  {"gray", 0x9aa0a6},   {"white", 0xf4f4f4},
};
constexpr unsigned kDefaultButton = 0x3a8ee6;

// The small effects of the board ("fx_firework", "fx_tap_coins", ...): a star burst each.
constexpr NamedColour kBursts[] = {
    {"fx_firework", 0xffd54a},
    {"fx_tap", 0xffffff},
    {"fx_flower", 0xff8fc8},
    {"fx_tap_coins", 0xffc83d},
    {"fx_tap_diamonds", 0x6fd3ff},
    {"fx_level_up", 0x9dff7a},
    {"fx_star", 0xfff27a},
    {"fx_sunshine", 0xfff3b0},
    {"fx_speed_up", 0xffa630},
    {"fx_hit", 0xfff1a8},
    {"fx_rocket_explode", 0xff7a1a},
    // Enemies breaking: rocks, traps and the boss blow up, viruses burst.
    {"fx_trap_explode", 0xff7a2e},
    {"fx_virus_explode", 0x8fe36b},
};

// The enemies ("enemy_rock_2", "enemy_virus_5", ...) and their variant counts.
struct EnemyLook {
  std::string_view prefix;
  SpriteKind kind;
  int variants;
};
constexpr EnemyLook kEnemies[] = {
    {"enemy_rock_", SpriteKind::Rock, 3},
    {"enemy_virus_", SpriteKind::Virus, 8},
    {"enemy_trap_", SpriteKind::Trap, 14},
    {"enemy_boss_", SpriteKind::Boss, 3},
};

std::optional<int> ParseNumber(std::string_view digits, int highest) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value < 1 || value > highest) return std::nullopt;
  return value;
}

Rgba CarColour(int level) {
  const int k = level - 1;
  // Golden-angle hues keep neighbouring levels far apart on the colour wheel.
  const float hue = std::fmod(static_cast<float>(k) * 137.508f + 10.0f, 360.0f);
  const float saturation = 0.55f + 0.15f * static_cast<float>(k % 3);
  const float value = 0.95f - 0.1f * static_cast<float>((k / 3) % 2);
  return Rgba::Hsv(hue, saturation, value);
}

const Rgba kOutline = Rgba::Hex(0x2b2b33);
const Rgba kGlass = Rgba::Hex(0xbfe6ff);
const Rgba kTyre = Rgba::Hex(0x26262b);
const Rgba kHub = Rgba::Hex(0xc9ccd3);

// Paints a shape with a dark outline of `outline` units around it.
template <class Distance>
void Outlined(Raster& r, Distance d, Rgba fill, float outline = 2.5f) {
  r.Fill([&](P2 p) { return d(p) - outline; }, kOutline);
  r.Fill(d, fill);
}

// Fills with a top-lit vertical gradient between `top` and `bottom` (design y).
template <class Distance>
void Shaded(Raster& r, Distance d, Rgba base, float top, float bottom, float outline = 2.5f) {
  r.Fill([&](P2 p) { return d(p) - outline; }, kOutline);
  r.Fill(d, [&](P2 p) {
    const float t = std::clamp((p.y - top) / std::max(bottom - top, 1.0f), 0.0f, 1.0f);
    return base.Shade(1.25f - 0.45f * t);
  });
}

void Wheel(Raster& r, P2 c, float radius) {
  r.Fill([&](P2 p) { return sdf::Circle(p, c, radius + 2.0f); }, kOutline);
  r.Fill([&](P2 p) { return sdf::Circle(p, c, radius); }, kTyre);
  r.Fill([&](P2 p) { return sdf::Circle(p, c, radius * 0.45f); }, kHub);
}

template <class Distance>
void Window(Raster& r, Distance d) {
  r.Fill(d, [](P2 p) { return kGlass.Shade(1.1f - 0.004f * p.y); });
}

void PaintCarBody(Raster& r, int family, Rgba c) {
  using sdf::Polygon;
  using sdf::RoundBox;
  switch (family) {
    case 0: {  // compact: a round hatch with a tall cabin
      Shaded(
          r,
          [](P2 p) {
            return RoundBox(p, {50, 40}, {24, 16}, 12);
          },
          c, 24, 56);
      Shaded(
          r,
          [](P2 p) {
            return RoundBox(p, {50, 60}, {40, 14}, 11);
          },
          c, 46, 74);
      Window(r, [](P2 p) { return RoundBox(p, {40, 40}, {9, 10}, 5); });
      Window(r, [](P2 p) { return RoundBox(p, {61, 40}, {9, 10}, 5); });
      Wheel(r, {28, 74}, 11);
      Wheel(r, {72, 74}, 11);
      break;
    }
    case 1: {  // sedan: long body, sloped cabin
      const std::vector<P2> cabin{{24, 54}, {36, 30}, {64, 30}, {80, 54}};
      Shaded(
          r, [&](P2 p) { return Polygon(p, cabin) - 3; }, c, 27, 54);
      Shaded(
          r,
          [](P2 p) {
            return RoundBox(p, {50, 62}, {45, 12}, 9);
          },
          c, 50, 74);
      const std::vector<P2> back{{32, 52}, {39, 35}, {48, 35}, {48, 52}};
      const std::vector<P2> front{{53, 52}, {53, 35}, {62, 35}, {72, 52}};
      Window(r, [&](P2 p) { return Polygon(p, back); });
      Window(r, [&](P2 p) { return Polygon(p, front); });
      Wheel(r, {24, 75}, 10);
      Wheel(r, {76, 75}, 10);
      break;
    }
    case 2: {  // pickup: cab at the front, open bed behind
      Shaded(
          r,
          [](P2 p) {
            return RoundBox(p, {70, 40}, {18, 18}, 7);
          },
          c, 22, 58);
      Shaded(
          r,
          [](P2 p) {
            return RoundBox(p, {50, 62}, {45, 12}, 6);
          },
          c, 50, 74);
      Outlined(
          r,
          [](P2 p) {
            return RoundBox(p, {29, 48}, {22, 3}, 2);
          },
          c.Shade(0.7f), 2.0f);
      Window(r, [](P2 p) { return RoundBox(p, {74, 38}, {10, 10}, 4); });
      Wheel(r, {25, 75}, 11);
      Wheel(r, {75, 75}, 11);
      break;
    }
    case 3: {  // van: a tall box with a row of windows
      Shaded(
          r,
          [](P2 p) {
            return RoundBox(p, {50, 48}, {45, 28}, 10);
          },
          c, 20, 76);
      for (int i = 0; i < 3; ++i) {
        const float x = 22.0f + 22.0f * static_cast<float>(i);
        Window(r, [x](P2 p) { return RoundBox(p, {x, 36}, {8, 9}, 3); });
      }
      Window(r, [](P2 p) { return RoundBox(p, {86, 38}, {5, 11}, 3); });
      Outlined(
          r,
          [](P2 p) {
            return RoundBox(p, {50, 66}, {45, 2}, 1);
          },
          c.Shade(0.6f), 1.0f);
      Wheel(r, {24, 77}, 10);
      Wheel(r, {76, 77}, 10);
      break;
    }
    case 4: {  // sports car: a low wedge with a spoiler
      const std::vector<P2> wedge{{5, 72},  {6, 54},  {30, 46}, {44, 36},
                                  {66, 36}, {82, 50}, {96, 56}, {96, 72}};
      Shaded(
          r, [&](P2 p) { return Polygon(p, wedge) - 2; }, c, 34, 74);
      Outlined(
          r,
          [](P2 p) {
            return RoundBox(p, {10, 40}, {8, 3}, 2);
          },
          c.Shade(0.7f), 2.0f);
      Outlined(
          r,
          [](P2 p) {
            return RoundBox(p, {12, 47}, {2, 6}, 1);
          },
          c.Shade(0.7f), 2.0f);
      const std::vector<P2> glass{{40, 47}, {48, 40}, {64, 40}, {74, 50}};
      Window(r, [&](P2 p) { return Polygon(p, glass); });
      Wheel(r, {24, 74}, 11);
      Wheel(r, {77, 74}, 11);
      break;
    }
    default: {  // tank: tracks, hull and a turret with its gun forward
      Outlined(
          r,
          [](P2 p) {
            return RoundBox(p, {78, 34}, {20, 4}, 3);
          },
          kHub.Shade(0.8f), 2.0f);
      Shaded(
          r,
          [](P2 p) {
            return RoundBox(p, {50, 38}, {22, 12}, 10);
          },
          c, 26, 50);
      Shaded(
          r,
          [](P2 p) {
            return RoundBox(p, {50, 56}, {46, 10}, 5);
          },
          c, 46, 66);
      r.Fill([](P2 p) { return RoundBox(p, {50, 76}, {46, 11}, 11) - 2; }, kOutline);
      r.Fill([](P2 p) { return RoundBox(p, {50, 76}, {46, 11}, 11); }, kTyre);
      for (int i = 0; i < 5; ++i) {
        const float x = 18.0f + 16.0f * static_cast<float>(i);
        r.Fill([x](P2 p) { return sdf::Circle(p, {x, 76}, 6); }, kHub);
      }
      break;
    }
  }
}

// Centre of the number badge of each family, on the flattest part of the body.
P2 BadgeCentre(int family) {
  switch (family) {
    case 2:
      return {30, 63};
    case 3:
      return {50, 55};
    case 4:
      return {56, 60};
    case 5:
      return {50, 40};
    default:
      return {50, 62};
  }
}

void PaintBox(Raster& r) {
  const Rgba card = Rgba::Hex(0xc8914f);
  Shaded(
      r,
      [](P2 p) {
        return sdf::RoundBox(p, {50, 56}, {38, 34}, 5);
      },
      card, 22, 90, 3);
  Outlined(
      r,
      [](P2 p) {
        return sdf::RoundBox(p, {50, 26}, {41, 8}, 4);
      },
      card.Shade(1.1f), 3);
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 56}, {8, 34}, 1); }, Rgba::Hex(0xe9cf9c));
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 26}, {8, 8}, 1); }, Rgba::Hex(0xf1dcaf));
}

void PaintGiftBox(Raster& r) {
  const Rgba paper = Rgba::Hex(0xe0393e);
  const Rgba ribbon = Rgba::Hex(0xffd23f);
  // The bow sits on the lid: two loops and a knot.
  Outlined(
      r,
      [](P2 p) {
        return sdf::Circle(p, {38, 16}, 10);
      },
      ribbon, 3);
  Outlined(
      r,
      [](P2 p) {
        return sdf::Circle(p, {62, 16}, 10);
      },
      ribbon, 3);
  Shaded(
      r,
      [](P2 p) {
        return sdf::RoundBox(p, {50, 62}, {36, 30}, 5);
      },
      paper, 32, 92, 3);
  Outlined(
      r,
      [](P2 p) {
        return sdf::RoundBox(p, {50, 32}, {42, 9}, 4);
      },
      paper.Shade(1.15f), 3);
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 62}, {7, 30}, 1); }, ribbon);
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 32}, {7, 9}, 1); }, ribbon.Shade(1.1f));
  Outlined(
      r,
      [](P2 p) {
        return sdf::Circle(p, {50, 20}, 6);
      },
      ribbon.Shade(0.9f), 2.5f);
}

void PaintCell(Raster& r) {
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 50}, {46, 46}, 12); }, Rgba::Hex(0xffffff, 0.55f));
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 50}, {42, 42}, 9); }, Rgba::Hex(0x3b4452, 0.85f));
  // Parking marks: two short lines along the sides.
  r.Fill(
      [](P2 p) {
        return sdf::Segment(p, {20, 30}, {20, 70}, 2.0f);
      },
      Rgba::Hex(0xffffff, 0.35f));
  r.Fill(
      [](P2 p) {
        return sdf::Segment(p, {80, 30}, {80, 70}, 2.0f);
      },
      Rgba::Hex(0xffffff, 0.35f));
}

void PaintButton(Raster& r, Rgba base) {
  // Units here are texture pixels of a 96-pixel slice texture (radius within the border).
  r.Fill([](P2 p) { return sdf::RoundBox(p, {48, 49}, {47, 46}, 34); }, base.Shade(0.55f));
  r.Fill(
      [](P2 p) {
        return sdf::RoundBox(p, {48, 46}, {45, 44}, 32);
      },
      [&](P2 p) { return base.Shade(1.3f - 0.45f * std::clamp(p.y / 96.0f, 0.0f, 1.0f)); });
  r.Fill([](P2 p) { return sdf::RoundBox(p, {48, 22}, {38, 14}, 14); }, Rgba::Hex(0xffffff, 0.22f));
}

void PaintPanel(Raster& r) {
  r.Fill([](P2 p) { return sdf::RoundBox(p, {48, 48}, {47, 47}, 36); }, Rgba::Hex(0xb7834a));
  r.Fill([](P2 p) { return sdf::RoundBox(p, {48, 48}, {41, 41}, 30); }, Rgba::Hex(0xfdf3df));
}

void PaintBar(Raster& r) {
  r.Fill([](P2 p) { return sdf::RoundBox(p, {48, 48}, {47, 47}, 38); }, Rgba::Hex(0xffffff));
}

void PaintCoin(Raster& r) {
  Outlined(
      r,
      [](P2 p) {
        return sdf::Circle(p, {50, 50}, 44);
      },
      Rgba::Hex(0xf5b921), 4.0f);
  r.Fill([](P2 p) { return std::abs(sdf::Circle(p, {50, 50}, 31)) - 3.0f; }, Rgba::Hex(0xffe27a));
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 50}, {6, 17}, 3); }, Rgba::Hex(0xc98a10));
}

// White, so that the image colour tints it: red for a heart left, grey for one lost.
void PaintHeart(Raster& r) {
  Outlined(
      r,
      [](P2 p) {
        const float lobes = std::min(sdf::Circle(p, {32, 36}, 21), sdf::Circle(p, {68, 36}, 21));
        return std::min(lobes, sdf::Polygon(p, {{12, 44}, {88, 44}, {50, 88}}));
      },
      Rgba::Hex(0xffffff), 4.0f);
}

// A white disc filling the sprite, tinted by the image colour (the lucky wheel's segments
// cut it with a radial fill).
void PaintDisc(Raster& r) {
  r.Fill([](P2 p) { return sdf::Circle(p, {50, 50}, 49); }, Rgba::Hex(0xffffff));
}

void PaintDiamond(Raster& r) {
  Outlined(
      r,
      [](P2 p) {
        return sdf::Polygon(p, {{50, 6}, {92, 42}, {50, 94}, {8, 42}});
      },
      Rgba::Hex(0x49b6ff), 4.0f);
  r.Fill(
      [](P2 p) {
        return sdf::Polygon(p, {{50, 14}, {78, 40}, {50, 44}, {22, 40}});
      },
      Rgba::Hex(0xbfe9ff));
}

void PaintRedPack(Raster& r) {
  Outlined(
      r,
      [](P2 p) {
        return sdf::RoundBox(p, {50, 50}, {34, 44}, 8);
      },
      Rgba::Hex(0xe5484d), 4.0f);
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 26}, {34, 4}, 2); }, Rgba::Hex(0xb8282e));
  r.Fill([](P2 p) { return sdf::Circle(p, {50, 46}, 12); }, Rgba::Hex(0xffd54a));
}

void PaintBurst(Raster& r, Rgba colour) {
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785398f;
    const P2 tip{50 + 44 * std::cos(a), 50 + 44 * std::sin(a)};
    r.Fill([&](P2 p) { return sdf::Segment(p, {50, 50}, tip, 5.0f); }, colour.WithAlpha(0.85f));
  }
  r.Fill([](P2 p) { return sdf::Circle(p, {50, 50}, 14); }, Rgba::Hex(0xffffff, 0.9f));
}

// A point `radius` from `centre` at `turns` of a full circle (0 is up).
P2 OnCircle(P2 centre, float radius, float turns) {
  const float a = turns * 6.2831853f;
  return {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)};
}

void PaintEyes(Raster& r, P2 left, P2 right, float size, Rgba iris) {
  for (const P2 eye : {left, right}) {
    Outlined(
        r, [&](P2 p) { return sdf::Circle(p, eye, size); }, Rgba::Hex(0xffffff), 2.0f);
    r.Fill([&](P2 p) { return sdf::Circle(p, {eye.x, eye.y + size * 0.2f}, size * 0.5f); }, iris);
  }
}

// A boulder: a lumpy grey-brown polygon with cracks; the variants darken and warm it.
void PaintRock(Raster& r, int variant) {
  const Rgba tints[] = {Rgba::Hex(0x9a9288), Rgba::Hex(0x9c7a5a), Rgba::Hex(0x5f6b78)};
  const Rgba stone = tints[(variant - 1) % 3];
  const std::vector<P2> outline{{22, 30}, {42, 12}, {66, 14}, {86, 32}, {90, 60},
                                {74, 86}, {44, 90}, {16, 72}, {10, 48}};
  Shaded(
      r, [&](P2 p) { return sdf::Polygon(p, outline) - 2; }, stone, 14, 90, 3.0f);
  const Rgba crack = stone.Shade(0.55f);
  r.Fill([](P2 p) { return sdf::Segment(p, {40, 30}, {52, 48}, 2.2f); }, crack);
  r.Fill([](P2 p) { return sdf::Segment(p, {52, 48}, {46, 66}, 2.2f); }, crack);
  r.Fill([](P2 p) { return sdf::Segment(p, {52, 48}, {70, 56}, 2.0f); }, crack);
  r.Fill([](P2 p) { return sdf::Circle(p, {34, 28}, 7); }, stone.Shade(1.3f).WithAlpha(0.6f));
}

// A germ: a round body with knobbed spikes and two eyes; each variant its own hue.
void PaintVirus(Raster& r, int variant) {
  const Rgba body =
      Rgba::Hsv(std::fmod(90.0f + 41.0f * static_cast<float>(variant - 1), 360.0f), 0.65f, 0.85f);
  const P2 c{50, 52};
  for (int i = 0; i < 10; ++i) {
    const float turns = static_cast<float>(i) / 10.0f;
    const P2 tip = OnCircle(c, 44, turns);
    r.Fill([&](P2 p) { return sdf::Segment(p, OnCircle(c, 28, turns), tip, 3.0f); },
           body.Shade(0.6f));
    Outlined(
        r, [&](P2 p) { return sdf::Circle(p, tip, 5); }, body.Shade(1.2f), 2.0f);
  }
  Shaded(
      r, [&](P2 p) { return sdf::Circle(p, c, 32); }, body, 20, 84, 3.0f);
  PaintEyes(r, {39, 46}, {61, 46}, 8, Rgba::Hex(0x2b2b33));
  r.Fill([](P2 p) { return sdf::Segment(p, {42, 66}, {58, 66}, 2.5f); }, Rgba::Hex(0x2b2b33));
}

// A spiked mine with a glowing core; later variants carry more spikes and hotter cores.
void PaintTrap(Raster& r, int variant) {
  const P2 c{50, 50};
  const int spikes = 6 + (variant - 1) / 3;
  const Rgba shell = Rgba::Hex(0x3a3f4a).Shade(1.0f + 0.04f * static_cast<float>(variant % 4));
  for (int i = 0; i < spikes; ++i) {
    const float turns = (static_cast<float>(i) + 0.5f) / static_cast<float>(spikes);
    const float half = 0.45f / static_cast<float>(spikes);
    const std::vector<P2> spike{OnCircle(c, 30, turns - half), OnCircle(c, 47, turns),
                                OnCircle(c, 30, turns + half)};
    Outlined(
        r, [&](P2 p) { return sdf::Polygon(p, spike); }, Rgba::Hex(0xc9ccd3), 2.0f);
  }
  Shaded(
      r, [&](P2 p) { return sdf::Circle(p, c, 32); }, shell, 18, 82, 3.0f);
  const Rgba core = Rgba::Hsv(
      std::fmod(50.0f - 4.0f * static_cast<float>(variant - 1) + 360.0f, 360.0f), 0.9f, 1.0f);
  r.Fill([&](P2 p) { return sdf::Circle(p, c, 16); }, core.WithAlpha(0.45f));
  r.Fill([&](P2 p) { return sdf::Circle(p, c, 10); }, core);
}

// The boss: a horned head with glaring eyes and teeth.
void PaintBoss(Raster& r, int variant) {
  const Rgba skin = variant == 2 ? Rgba::Hex(0x7b3fb0) : Rgba::Hex(0xb3261e);
  const Rgba horn = Rgba::Hex(0xf1dcaf);
  Outlined(
      r,
      [](P2 p) {
        return sdf::Polygon(p, {{18, 34}, {6, 4}, {34, 24}});
      },
      horn, 2.5f);
  Outlined(
      r,
      [](P2 p) {
        return sdf::Polygon(p, {{82, 34}, {94, 4}, {66, 24}});
      },
      horn, 2.5f);
  Shaded(
      r,
      [](P2 p) {
        return sdf::RoundBox(p, {50, 56}, {40, 36}, 26);
      },
      skin, 20, 92, 3.0f);
  PaintEyes(r, {34, 48}, {66, 48}, 10, Rgba::Hex(0xffd23f));
  r.Fill([](P2 p) { return sdf::Segment(p, {22, 34}, {44, 42}, 3.0f); }, skin.Shade(0.5f));
  r.Fill([](P2 p) { return sdf::Segment(p, {78, 34}, {56, 42}, 3.0f); }, skin.Shade(0.5f));
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 74}, {22, 8}, 4); }, Rgba::Hex(0x2b2b33));
  for (int i = 0; i < 5; ++i) {
    const float x = 32.0f + 9.0f * static_cast<float>(i);
    r.Fill(
        [x](P2 p) {
          return sdf::Polygon(p, {{x - 4, 66}, {x + 4, 66}, {x, 74}});
        },
        Rgba::Hex(0xffffff));
  }
}

// A capsule nose up: a bright core in a coloured rim.
void PaintBullet(Raster& r) {
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 50}, {40, 46}, 40); }, Rgba::Hex(0xffb020));
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 46}, {22, 34}, 22); }, Rgba::Hex(0xfff6c8));
}

// A rocket nose up: pointed body, fins and a flame.
void PaintRocket(Raster& r) {
  r.Fill(
      [](P2 p) {
        return sdf::Polygon(p, {{50, 96}, {30, 78}, {70, 78}});
      },
      Rgba::Hex(0xffb020, 0.9f));
  Outlined(
      r,
      [](P2 p) {
        return sdf::Polygon(p, {{18, 84}, {34, 56}, {34, 80}});
      },
      Rgba::Hex(0xe5484d), 3.0f);
  Outlined(
      r,
      [](P2 p) {
        return sdf::Polygon(p, {{82, 84}, {66, 56}, {66, 80}});
      },
      Rgba::Hex(0xe5484d), 3.0f);
  Shaded(
      r,
      [](P2 p) {
        return sdf::Polygon(p, {{50, 4}, {68, 30}, {68, 80}, {32, 80}, {32, 30}});
      },
      Rgba::Hex(0xd9dde3), 4, 80, 3.0f);
  r.Fill([](P2 p) { return sdf::Circle(p, {50, 40}, 7); }, Rgba::Hex(0x49b6ff));
}

// A star-shaped flame with a white heart.
void PaintMuzzle(Raster& r) {
  for (int i = 0; i < 5; ++i) {
    const float a = -1.5708f + (static_cast<float>(i) - 2.0f) * 0.45f;
    const P2 tip{50 + 46 * std::cos(a), 56 + 50 * std::sin(a)};
    r.Fill([&](P2 p) { return sdf::Segment(p, {50, 60}, tip, 9.0f); }, Rgba::Hex(0xffa630, 0.85f));
  }
  r.Fill([](P2 p) { return sdf::Circle(p, {50, 58}, 18); }, Rgba::Hex(0xfff3b0, 0.95f));
}

// A soft disc, brightest in the middle.
void PaintGlow(Raster& r) {
  r.Fill(
      [](P2 p) {
        return sdf::Circle(p, {50, 50}, 48);
      },
      [](P2 p) {
        const float d = std::hypot(p.x - 50.0f, p.y - 50.0f) / 48.0f;
        return Rgba::Hex(0xff4d6d, 0.7f * (1.0f - d));
      });
}

// A streak that fades downwards.
void PaintTrail(Raster& r) {
  r.Fill(
      [](P2 p) {
        return sdf::RoundBox(p, {50, 50}, {22, 48}, 20);
      },
      [](P2 p) { return Rgba::Hex(0xff4d6d, 0.8f * std::clamp(1.0f - p.y / 100.0f, 0.0f, 1.0f)); });
}

}  // namespace

SpriteId ParseSpriteId(std::string_view id) {
  if (id.starts_with("car_")) {
    if (const auto level = ParseNumber(id.substr(4), 30)) return {SpriteKind::Car, *level, 0};
    return {};
  }
  if (id.starts_with("number_")) {
    if (const auto n = ParseNumber(id.substr(7), 999)) return {SpriteKind::Number, *n, 0};
    return {};
  }
  // The car boxes of the box table ("box_random", "box_reward", "box_shop") share one look.
  if (id == "box" || id == "box_random" || id == "box_reward" || id == "box_shop") {
    return {SpriteKind::Box, 0, 0};
  }
  if (id == "box_gift") return {SpriteKind::GiftBox, 0, 0};
  // The login calendar's reward icons draw as what they give.
  if (id == "reward_box") return {SpriteKind::Box, 0, 0};
  if (id == "reward_diamonds") return {SpriteKind::Diamond, 0, 0};
  // The x5 coins pay coins; the speed-up, the red-pack wheel's double and the lucky wheel's
  // extra turn show a star of their own.
  if (id == "reward_x5_coins") return {SpriteKind::Coin, 0, 0};
  if (id == "reward_speed_up") return {SpriteKind::Burst, 0, 0xffa630};
  if (id == "reward_wheel_double") return {SpriteKind::Burst, 0, 0xff8fc8};
  if (id == "reward_wheel_turn") return {SpriteKind::Burst, 0, 0xffe066};
  // So do the bonus currency's and the key chest's; a chest key is a gold star.
  if (id == "bonus_cash" || id == "bonus_cash_video" || id == "bonus_x5_coins" ||
      id == "item_coins") {
    return {SpriteKind::Coin, 0, 0};
  }
  if (id == "bonus_diamonds" || id == "item_diamonds") return {SpriteKind::Diamond, 0, 0};
  if (id == "bonus_box") return {SpriteKind::Box, 0, 0};
  if (id == "key") return {SpriteKind::Burst, 0, 0xffd54a};
  if (id == "cell") return {SpriteKind::Cell, 0, 0};
  if (id == "panel") return {SpriteKind::Panel, 0, 0};
  if (id == "bar") return {SpriteKind::Bar, 0, 0};
  // The currency icons of the currency table draw as the HUD's coin and diamond; the boost
  // shop's offers ("boost_1_day" ... "boost_30_day") sell coins: they show a coin.
  if (id == "coin" || id == "currency_cash" || id.starts_with("boost_")) {
    return {SpriteKind::Coin, 0, 0};
  }
  if (id == "diamond" || id == "currency_diamonds") return {SpriteKind::Diamond, 0, 0};
  if (id == "currency_coca") return {SpriteKind::Button, 0, 0xe5484d};
  // The equipment icons of the shop: a green star each.
  if (id.starts_with("equipment_icon_")) return {SpriteKind::Burst, 0, 0x9dff7a};
  // The mission icons of the mission table: a blue star each.
  if (id.starts_with("mission_")) return {SpriteKind::Burst, 0, 0x6fc3ff};
  if (id == "heart") return {SpriteKind::Heart, 0, 0};
  if (id == "wheel_disc") return {SpriteKind::Disc, 0, 0};
  if (id == "red_pack") return {SpriteKind::RedPack, 0, 0};
  if (id == "bullet") return {SpriteKind::Bullet, 0, 0};
  if (id == "rocket") return {SpriteKind::Rocket, 0, 0};
  if (id == "fx_muzzle") return {SpriteKind::Muzzle, 0, 0};
  if (id == "bullet_glow") return {SpriteKind::Glow, 0, 0};
  if (id == "bullet_trail") return {SpriteKind::Trail, 0, 0};
  for (const auto& burst : kBursts) {
    if (id == burst.name) return {SpriteKind::Burst, 0, burst.rgb};
  }
  for (const auto& enemy : kEnemies) {
    if (!id.starts_with(enemy.prefix)) continue;
    if (const auto variant = ParseNumber(id.substr(enemy.prefix.size()), enemy.variants)) {
      return {enemy.kind, *variant, 0};
    }
    return {};
  }
  if (id.starts_with("button_")) {
    const std::string_view suffix = id.substr(7);
    for (const auto& named : kButtonColours) {
      if (suffix == named.name) return {SpriteKind::Button, 0, named.rgb};
    }
    return {SpriteKind::Button, 0, kDefaultButton};
  }
  return {};
}

void Art::PaintBadge(Raster& r, P2 centre, float radius, int number) {
  Outlined(
      r, [&](P2 p) { return sdf::Circle(p, centre, radius); }, Rgba::Hex(0xffffff), radius * 0.18f);
  // Rendered large and scaled down by the painter, so small detail levels stay legible.
  TTF_Font* font =
      fonts_.At(std::max(8, static_cast<int>(radius * 2.0f * r.pixelsPerUnit())), true);
  if (!font) return;
  const std::string digits = std::to_string(number);
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, digits.c_str(), SDL_Color{40, 40, 48, 255});
  if (!text) return;
  const float height = radius * (digits.size() > 2 ? 1.2f : digits.size() > 1 ? 1.55f : 1.9f);
  r.Stamp(text, centre, height);
  SDL_FreeSurface(text);
}

SDL_Surface* Art::Paint(const SpriteId& sprite, int pixels) {
  const bool sliced = sprite.kind == SpriteKind::Button || sprite.kind == SpriteKind::Panel ||
                      sprite.kind == SpriteKind::Bar;
  if (sliced) pixels = kSlicedPixels;
  Raster r(pixels, pixels, sliced ? static_cast<float>(kSlicedPixels) : kUnits);
  switch (sprite.kind) {
    case SpriteKind::Car: {
      const int family = (sprite.level - 1) / 5;
      PaintCarBody(r, family, CarColour(sprite.level));
      PaintBadge(r, BadgeCentre(family), 11.0f, sprite.level);
      break;
    }
    case SpriteKind::Number:
      PaintBadge(r, {50, 50}, 44.0f, sprite.level);
      break;
    case SpriteKind::Box:
      PaintBox(r);
      break;
    case SpriteKind::GiftBox:
      PaintGiftBox(r);
      break;
    case SpriteKind::Cell:
      PaintCell(r);
      break;
    case SpriteKind::Button:
      PaintButton(r, Rgba::Hex(sprite.colour));
      break;
    case SpriteKind::Panel:
      PaintPanel(r);
      break;
    case SpriteKind::Bar:
      PaintBar(r);
      break;
    case SpriteKind::Coin:
      PaintCoin(r);
      break;
    case SpriteKind::Diamond:
      PaintDiamond(r);
      break;
    case SpriteKind::Heart:
      PaintHeart(r);
      break;
    case SpriteKind::RedPack:
      PaintRedPack(r);
      break;
    case SpriteKind::Burst:
      PaintBurst(r, Rgba::Hex(sprite.colour));
      break;
    case SpriteKind::Rock:
      PaintRock(r, sprite.level);
      break;
    case SpriteKind::Virus:
      PaintVirus(r, sprite.level);
      break;
    case SpriteKind::Trap:
      PaintTrap(r, sprite.level);
      break;
    case SpriteKind::Boss:
      PaintBoss(r, sprite.level);
      break;
    case SpriteKind::Bullet:
      PaintBullet(r);
      break;
    case SpriteKind::Rocket:
      PaintRocket(r);
      break;
    case SpriteKind::Muzzle:
      PaintMuzzle(r);
      break;
    case SpriteKind::Glow:
      PaintGlow(r);
      break;
    case SpriteKind::Trail:
      PaintTrail(r);
      break;
    case SpriteKind::Disc:
      PaintDisc(r);
      break;
    case SpriteKind::Plain:
      break;
  }
  return r.ToSurface();
}

const SpriteTexture* Art::Get(std::string_view id, float drawnPixels) {
  const SpriteId sprite = ParseSpriteId(id);
  if (sprite.kind == SpriteKind::Plain) return nullptr;
  auto it = textures_.find(id);
  if (it == textures_.end()) it = textures_.emplace(std::string(id), decltype(it->second){}).first;
  const bool sliced = sprite.kind == SpriteKind::Button || sprite.kind == SpriteKind::Panel ||
                      sprite.kind == SpriteKind::Bar;
  std::size_t level = 0;
  while (!sliced && level + 1 < kDetailPixels.size() &&
         static_cast<float>(kDetailPixels[level]) < drawnPixels) {
    ++level;
  }
  SpriteTexture& slot = it->second[level];
  if (!slot.texture) {
    SDL_Surface* surface = Paint(sprite, kDetailPixels[level]);
    if (!surface) return nullptr;
    slot.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    slot.width = surface->w;
    slot.height = surface->h;
    SDL_FreeSurface(surface);
    if (!slot.texture) return nullptr;
    SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    if (sliced) {
      slot.borderPixels = kSlicedBorderPixels;
      slot.borderPoints = kSlicedBorderPoints;
    }
  }
  return &slot;
}

Art::~Art() {
  for (auto& [id, levels] : textures_) {
    for (auto& slot : levels) {
      if (slot.texture) SDL_DestroyTexture(slot.texture);
    }
  }
}

}  // namespace frontend

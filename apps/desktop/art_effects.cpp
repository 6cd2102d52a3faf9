// The small effects of the board and the windows: bursts, the firework, the merge's
// sunshine, the flower of a tap, rings, the level-up arrow and the speed-up banner's rays.
#include <cmath>
#include <vector>

#include "art_paint.h"

namespace frontend::paint {

// A star burst: rays of the colour round a white heart.
void PaintBurst(Raster& r, Rgba colour) {
  const P2 c{50, 50};
  r.Halo([&](P2 p) { return sdf::Circle(p, c, 10); }, colour.WithAlpha(0.5f), 30.0f);
  for (int i = 0; i < 10; ++i) {
    const float turns = static_cast<float>(i) / 10.0f;
    const float reach = i % 2 == 0 ? 46.0f : 30.0f;
    const std::vector<P2> ray{OnCircle(c, 8, turns - 0.04f), OnCircle(c, reach, turns),
                              OnCircle(c, 8, turns + 0.04f)};
    r.Fill([&](P2 p) { return sdf::Polygon(p, ray); }, colour.WithAlpha(0.9f));
  }
  r.Fill([&](P2 p) { return sdf::Circle(p, c, 11); }, Rgba::Hex(0xffffff, 0.95f));
}

// Sparks on trails in the colours of a party.
void PaintFirework(Raster& r) {
  const P2 c{50, 50};
  static constexpr unsigned kColours[] = {0xff5a5a, 0xffd54a, 0x6fd3ff,
                                          0x9dff7a, 0xff8fc8, 0xffa630};
  for (int i = 0; i < 12; ++i) {
    const float turns = static_cast<float>(i) / 12.0f;
    const Rgba colour = Rgba::Hex(kColours[i % 6]);
    r.Fill(
        [&](P2 p) { return sdf::Segment(p, OnCircle(c, 16, turns), OnCircle(c, 38, turns), 1.6f); },
        colour.WithAlpha(0.6f));
    const P2 spark = OnCircle(c, 42, turns);
    r.Halo([&](P2 p) { return sdf::Circle(p, spark, 2); }, colour, 5.0f);
  }
  Twinkle(r, c, 14, Rgba::Hex(0xffffff));
}

// Soft rays turning round a bright middle.
void PaintSunshine(Raster& r) {
  const P2 c{50, 50};
  for (int i = 0; i < 12; ++i) {
    const float turns = static_cast<float>(i) / 12.0f;
    const std::vector<P2> ray{c, OnCircle(c, 50, turns - 0.03f), OnCircle(c, 50, turns + 0.03f)};
    r.Fill([&](P2 p) { return sdf::Polygon(p, ray); },
           [&](P2 p) {
             const float d = std::hypot(p.x - c.x, p.y - c.y) / 50.0f;
             return Rgba::Hex(0xfff3b0, 0.6f * (1.0f - d));
           });
  }
  r.Halo([&](P2 p) { return sdf::Circle(p, c, 10); }, Rgba::Hex(0xffffff, 0.9f), 18.0f);
}

// Five petals round a yellow heart.
void PaintFlower(Raster& r) {
  const P2 c{50, 50};
  for (int i = 0; i < 5; ++i) {
    const P2 petal = OnCircle(c, 22, static_cast<float>(i) / 5.0f);
    Outlined(
        r, [&](P2 p) { return sdf::Circle(p, petal, 17); }, Rgba::Hex(0xff8fc8), 2.0f);
  }
  for (int i = 0; i < 5; ++i) {
    const P2 petal = OnCircle(c, 22, static_cast<float>(i) / 5.0f);
    r.Fill([&](P2 p) { return sdf::Circle(p, petal, 9); }, Rgba::Hex(0xffc2e2));
  }
  Outlined(
      r, [&](P2 p) { return sdf::Circle(p, c, 12); }, Rgba::Hex(0xffd54a), 2.0f);
}

// An expanding ring with a few sparkles, for taps on coins, diamonds and cars.
void PaintRing(Raster& r, Rgba colour) {
  const P2 c{50, 50};
  r.Halo([&](P2 p) { return std::abs(sdf::Circle(p, c, 36)) - 2.0f; }, colour.WithAlpha(0.7f),
         8.0f);
  r.Fill([&](P2 p) { return std::abs(sdf::Circle(p, c, 36)) - 2.5f; }, colour);
  for (int i = 0; i < 4; ++i) {
    Twinkle(r, OnCircle(c, 36, static_cast<float>(i) / 4.0f + 0.125f), 8, Rgba::Hex(0xffffff));
  }
}

// A green arrow in a burst of light.
void PaintLevelUp(Raster& r) {
  PaintSunshine(r);
  Outlined(
      r,
      [](P2 p) {
        return std::min(sdf::Polygon(p, {{50, 12}, {80, 44}, {20, 44}}),
                        sdf::RoundBox(p, {50, 62}, {12, 20}, 3));
      },
      Rgba::Hex(0x6fe05a), 4.0f);
  r.Fill([](P2 p) { return sdf::Polygon(p, {{50, 20}, {64, 36}, {50, 36}}); }, Rgba::Hex(0xc8ffb8));
}

// Orange speed streaks and a lightning bolt.
void PaintSpeedUp(Raster& r) {
  for (int i = 0; i < 6; ++i) {
    const float y = 18.0f + 13.0f * static_cast<float>(i);
    const float x0 = 6.0f + 8.0f * static_cast<float>(i % 3);
    r.Fill(
        [&](P2 p) {
          return sdf::Segment(p, {x0, y}, {x0 + 30, y}, 2.5f);
        },
        Rgba::Hex(0xffa630, 0.7f));
  }
  PaintLightning(r);
}

}  // namespace frontend::paint

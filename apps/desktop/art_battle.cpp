// The battle's art: a bullet for every bullet row (warmer, longer and brighter as the row's
// level rises), rockets, the muzzle flash, the hit flash, explosions, the shards of a broken
// enemy, and the field itself: the road the enemies come down and the barrier they must not
// cross.
#include <cmath>
#include <vector>

#include "art_paint.h"

namespace frontend::paint {
namespace {

// The colour of a bullet row: yellow shots at first, through orange and red to violet.
Rgba ShotColour(int level) {
  const float t = static_cast<float>(std::clamp(level, 1, 30) - 1) / 29.0f;
  return Rgba::Hsv(std::fmod(50.0f - 110.0f * t + 360.0f, 360.0f), 0.85f, 1.0f);
}

}  // namespace

void PaintBullet(Raster& r, int level) {
  const Rgba colour = ShotColour(level);
  // Later rows are slimmer and longer, with a brighter glow.
  const float half = 34.0f - 0.5f * static_cast<float>(level);
  r.Halo(
      [&](P2 p) {
        return sdf::RoundBox(p, {50, 50}, {half - 8, 40}, half - 8);
      },
      colour.WithAlpha(0.5f + 0.015f * static_cast<float>(level)), 10.0f);
  r.Fill([&](P2 p) { return sdf::RoundBox(p, {50, 50}, {half, 44}, half); }, colour);
  r.Fill(
      [&](P2 p) {
        return sdf::RoundBox(p, {50, 42}, {half * 0.5f, 30}, half * 0.5f);
      },
      Rgba::Hex(0xfffbe6));
  if (level >= 10) {
    r.Fill(
        [&](P2 p) {
          return sdf::Polygon(p, {{50, 2}, {50 + half, 30}, {50 - half, 30}});
        },
        colour.Shade(1.4f).WithAlpha(0.8f));
  }
}

void PaintRocket(Raster& r, int level) {
  const Rgba fin = ShotColour(level);
  r.Halo(
      [](P2 p) {
        return sdf::Polygon(p, {{50, 98}, {38, 80}, {62, 80}});
      },
      Rgba::Hex(0xff9a20, 0.7f), 6.0f);
  r.Fill([](P2 p) { return sdf::Polygon(p, {{50, 98}, {40, 80}, {60, 80}}); }, Rgba::Hex(0xfff3b0));
  Outlined(
      r,
      [](P2 p) {
        return sdf::Polygon(p, {{18, 84}, {34, 56}, {34, 80}});
      },
      fin, 3.0f);
  Outlined(
      r,
      [](P2 p) {
        return sdf::Polygon(p, {{82, 84}, {66, 56}, {66, 80}});
      },
      fin, 3.0f);
  Shaded(
      r,
      [](P2 p) {
        return sdf::Polygon(p, {{50, 4}, {68, 30}, {68, 80}, {32, 80}, {32, 30}});
      },
      Rgba::Hex(0xd9dde3), 4, 80, 3.0f);
  r.Fill([&](P2 p) { return sdf::Polygon(p, {{50, 4}, {62, 22}, {38, 22}}); }, fin);
  r.Fill([](P2 p) { return sdf::Circle(p, {50, 42}, 7); }, Rgba::Hex(0x49b6ff));
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 66}, {18, 3}, 1); }, fin.Shade(0.7f));
}

// A star-shaped flame with a white heart, pointing up the road.
void PaintMuzzle(Raster& r) {
  r.Halo([](P2 p) { return sdf::Circle(p, {50, 58}, 14); }, Rgba::Hex(0xffa630, 0.6f), 30.0f);
  for (int i = 0; i < 5; ++i) {
    const float a = -1.5708f + (static_cast<float>(i) - 2.0f) * 0.42f;
    const float reach = i == 2 ? 54.0f : 40.0f;
    const P2 tip{50 + reach * std::cos(a), 58 + reach * std::sin(a)};
    r.Fill([&](P2 p) { return sdf::Segment(p, {50, 60}, tip, 8.0f); }, Rgba::Hex(0xffc040, 0.9f));
  }
  r.Fill([](P2 p) { return sdf::Circle(p, {50, 58}, 16); }, Rgba::Hex(0xfffbe0));
}

// A soft disc, brightest in the middle (the damage-up glow, tinted by the game).
void PaintGlow(Raster& r) {
  r.Fill(
      [](P2 p) {
        return sdf::Circle(p, {50, 50}, 48);
      },
      [](P2 p) {
        const float d = std::hypot(p.x - 50.0f, p.y - 50.0f) / 48.0f;
        return Rgba::Hex(0xff4d6d, 0.75f * (1.0f - d) * (1.0f - d));
      });
}

// A streak that fades downwards.
void PaintTrail(Raster& r) {
  r.Fill(
      [](P2 p) {
        return sdf::RoundBox(p, {50, 50}, {22, 48}, 20);
      },
      [](P2 p) { return Rgba::Hex(0xff4d6d, 0.8f * std::clamp(1.0f - p.y / 100.0f, 0.0f, 1.0f)); });
  r.Fill(
      [](P2 p) {
        return sdf::RoundBox(p, {50, 40}, {8, 38}, 8);
      },
      [](P2 p) { return Rgba::Hex(0xffffff, 0.7f * std::clamp(1.0f - p.y / 80.0f, 0.0f, 1.0f)); });
}

// The flash where a bullet strikes: a white core, a ring and short sparks.
void PaintHit(Raster& r) {
  const P2 c{50, 50};
  r.Halo([&](P2 p) { return sdf::Circle(p, c, 12); }, Rgba::Hex(0xffe08a, 0.7f), 24.0f);
  r.Fill([&](P2 p) { return std::abs(sdf::Circle(p, c, 30)) - 3.0f; }, Rgba::Hex(0xfff3c0, 0.8f));
  for (int i = 0; i < 6; ++i) {
    const float turns = (static_cast<float>(i) + 0.25f) / 6.0f;
    r.Fill(
        [&](P2 p) { return sdf::Segment(p, OnCircle(c, 34, turns), OnCircle(c, 46, turns), 3.0f); },
        Rgba::Hex(0xffffff, 0.9f));
  }
  r.Fill([&](P2 p) { return sdf::Circle(p, c, 13); }, Rgba::Hex(0xffffff));
}

// A fireball: a jagged outer flame, a hotter middle, smoke puffs round it.
void PaintExplosion(Raster& r, Rgba colour) {
  const P2 c{50, 50};
  for (int i = 0; i < 7; ++i) {
    const float turns = static_cast<float>(i) / 7.0f + 0.05f;
    const P2 puff = OnCircle(c, 36, turns);
    r.Fill([&](P2 p) { return sdf::Circle(p, puff, 11); }, Rgba::Hex(0x5a5560, 0.55f));
  }
  const std::vector<P2> outer = StarCorners(c, 46, 30, 11, 0.02f);
  r.Fill([&](P2 p) { return sdf::Polygon(p, outer); }, colour);
  const std::vector<P2> middle = StarCorners(c, 32, 20, 9, 0.07f);
  r.Fill([&](P2 p) { return sdf::Polygon(p, middle); }, Rgba::Hex(0xffd54a));
  r.Halo([&](P2 p) { return sdf::Circle(p, c, 8); }, Rgba::Hex(0xffffff, 0.95f), 14.0f);
}

// Pieces flying apart from a broken enemy.
void PaintShards(Raster& r, Rgba colour) {
  const P2 c{50, 50};
  r.Halo([&](P2 p) { return sdf::Circle(p, c, 6); }, colour.Shade(1.5f).WithAlpha(0.8f), 20.0f);
  for (int i = 0; i < 8; ++i) {
    const float turns = static_cast<float>(i) / 8.0f + 0.03f * static_cast<float>(i % 3);
    const P2 at = OnCircle(c, 30.0f + 8.0f * static_cast<float>(i % 2), turns);
    const std::vector<P2> shard{OnCircle(at, 9, turns), OnCircle(at, 6, turns + 0.3f),
                                OnCircle(at, 7, turns + 0.65f)};
    Outlined(
        r, [&](P2 p) { return sdf::Polygon(p, shard); }, colour, 2.0f);
  }
  for (int i = 0; i < 5; ++i) {
    const P2 dot = OnCircle(c, 44, static_cast<float>(i) / 5.0f + 0.1f);
    r.Fill([&](P2 p) { return sdf::Circle(p, dot, 3); }, colour.Shade(1.3f));
  }
}

// The road enemies come down: thin grass verges, kerbs, an asphalt band with lane marks, a
// fading horizon where they appear, and chevrons pointing at the barrier below. The guns' fans
// reach the sides of the view, so the road spans nearly the whole field and no shot flies
// over the grass.
void PaintField(Raster& r) {
  constexpr float kHeight = 178.0f;
  constexpr float kRoadHalfWidth = 46.5f;
  constexpr float kKerbX = 50.0f - kRoadHalfWidth - 1.0f;
  r.Fill([](P2) { return -1.0f; },
         [](P2 p) {
           const float t = std::clamp(p.y / kHeight, 0.0f, 1.0f);
           return Rgba::Hex(0x2e5a3a).Shade(0.7f + 0.35f * t);
         });
  // Tufts of grass on the verges.
  for (int i = 0; i < 24; ++i) {
    const float y = 6.0f + 7.3f * static_cast<float>(i);
    const float x = (i % 2 == 0) ? 0.6f : 99.4f;
    r.Fill([&](P2 p) { return sdf::Circle(p, {x, y}, 0.9f); }, Rgba::Hex(0x4f8a56, 0.8f));
  }
  const auto road = [](P2 p) { return std::abs(p.x - 50.0f) - kRoadHalfWidth; };
  r.Fill([&](P2 p) { return road(p) - 2.0f; }, Rgba::Hex(0xd8d8d8));
  r.Fill(road, [](P2 p) {
    const float t = std::clamp(p.y / kHeight, 0.0f, 1.0f);
    return Rgba::Hex(0x3a4150).Shade(0.75f + 0.3f * t);
  });
  // Kerb blocks in red and white.
  for (int i = 0; i < 30; ++i) {
    const float y = 6.0f * static_cast<float>(i);
    const Rgba block = Rgba::Hex(i % 2 == 0 ? 0xd9483b : 0xf2f2f2);
    for (const float x : {kKerbX, 100.0f - kKerbX}) {
      r.Fill([&](P2 p) { return sdf::RoundBox(p, {x, y + 3}, {1.4f, 2.6f}, 0.5f); }, block);
    }
  }
  // Three dashed lane lines: one lane per column of cars.
  for (const float x : {30.0f, 50.0f, 70.0f}) {
    for (int i = 0; i < 12; ++i) {
      const float y = 8.0f + 14.0f * static_cast<float>(i);
      r.Fill(
          [&](P2 p) {
            return sdf::RoundBox(p, {x, y}, {0.8f, 4.0f}, 0.8f);
          },
          Rgba::Hex(0xffffff, 0.35f + 0.25f * (y / kHeight)));
    }
  }
  // Chevrons low on the road: the way the enemies go.
  for (int i = 0; i < 3; ++i) {
    const float y = 140.0f + 9.0f * static_cast<float>(i);
    r.Fill(
        [&](P2 p) {
          return std::min(sdf::Segment(p, {40, y}, {50, y + 5}, 1.2f),
                          sdf::Segment(p, {60, y}, {50, y + 5}, 1.2f));
        },
        Rgba::Hex(0xffd54a, 0.1f + 0.06f * static_cast<float>(i)));
  }
  // A misty horizon where they come from.
  r.Fill(
      [](P2 p) { return p.y - 26.0f; },
      [](P2 p) { return Rgba::Hex(0x9ec9ff, 0.45f * std::clamp(1.0f - p.y / 26.0f, 0.0f, 1.0f)); });
}

// A barrier of red and white blocks with a red glow: cross it and the cars lose a heart.
void PaintDeathLine(Raster& r) {
  r.Halo([](P2 p) { return std::abs(p.y - 5.0f) - 1.5f; }, Rgba::Hex(0xff3b3b, 0.45f), 4.0f);
  for (int i = 0; i < 10; ++i) {
    const float x = 5.0f + 10.0f * static_cast<float>(i);
    r.Fill(
        [&](P2 p) {
          return sdf::RoundBox(p, {x, 5}, {4.6f, 1.8f}, 0.8f);
        },
        Rgba::Hex(i % 2 == 0 ? 0xe53935 : 0xf5f5f5));
  }
}

}  // namespace frontend::paint

// The four enemy kinds and their variants: boulders, germs, spiked mines and the boss.
// Every one faces down the road towards the cars, with a shadow under it.
#include <cmath>
#include <vector>

#include "art_paint.h"

namespace frontend::paint {
namespace {

void PaintEyes(Raster& r, P2 left, P2 right, float size, Rgba iris) {
  for (const P2 eye : {left, right}) {
    Outlined(
        r, [&](P2 p) { return sdf::Circle(p, eye, size); }, Rgba::Hex(0xffffff), 2.0f);
    r.Fill([&](P2 p) { return sdf::Circle(p, {eye.x, eye.y + size * 0.2f}, size * 0.5f); }, iris);
  }
}

void Shadow(Raster& r, float halfWidth) {
  r.Fill(
      [&](P2 p) {
        return sdf::RoundBox(p, {50, 93}, {halfWidth, 4}, 4);
      },
      Rgba::Hex(0x000000, 0.28f));
}

}  // namespace

// A boulder: a lumpy grey-brown polygon with cracks; the variants darken and warm it.
void PaintRock(Raster& r, int variant) {
  Shadow(r, 36);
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
  // A grumpy face: heavy brows over small eyes.
  PaintEyes(r, {36, 60}, {62, 60}, 6.5f, Rgba::Hex(0x2b2b33));
  r.Fill([](P2 p) { return sdf::Segment(p, {28, 50}, {42, 54}, 2.6f); }, crack);
  r.Fill([](P2 p) { return sdf::Segment(p, {70, 50}, {56, 54}, 2.6f); }, crack);
}

// A germ: a round body with knobbed spikes and two eyes; each variant its own hue.
void PaintVirus(Raster& r, int variant) {
  Shadow(r, 26);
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
  Shadow(r, 28);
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
  Shadow(r, 38);
  const Rgba skins[] = {Rgba::Hex(0xb3261e), Rgba::Hex(0x7b3fb0), Rgba::Hex(0x1f6e8c)};
  const Rgba skin = skins[(variant - 1) % 3];
  // An angry aura marks the boss out from the crowd.
  r.Halo(
      [](P2 p) {
        return sdf::RoundBox(p, {50, 56}, {38, 34}, 26);
      },
      skin.Shade(1.4f).WithAlpha(0.5f), 10.0f);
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

}  // namespace frontend::paint

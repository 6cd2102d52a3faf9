// The 30 cars, side views facing right. Six body families of five levels (compact, sedan,
// pickup, sports car, racer, tank) come in that order, so a merge always lands on a bigger,
// faster-looking kind; inside a family each level is a size up and adds trim: a stripe,
// chrome hubs and lamps, a spoiler or light bar, gold trim. From the sports cars on the
// paint shines, racers glow, and the tanks of the last levels stand in a golden halo.
#include <cmath>
#include <functional>
#include <vector>

#include "art_paint.h"

namespace frontend::paint {
namespace {

using Shape = std::function<float(P2)>;

const Rgba kGlass = Rgba::Hex(0xbfe6ff);
const Rgba kTyre = Rgba::Hex(0x26262b);
const Rgba kSteel = Rgba::Hex(0x9aa0a8);
const Rgba kChrome = Rgba::Hex(0xe8edf3);
const Rgba kGold = Rgba::Hex(0xffc933);

// Body colours: each family its own five hues, the later families deeper and brighter.
Rgba CarColour(int family, int tier) {
  static constexpr unsigned kPalette[6][5] = {
      {0x8fb3c9, 0xc9a78f, 0x9fc98f, 0xc98fb8, 0xd6c36b},  // compacts: soft pastels
      {0x4f8fd6, 0xd65f4f, 0x49b07a, 0x8f6fd6, 0xe0a030},  // sedans
      {0x2f7f5f, 0xc0502a, 0x3f6fb0, 0xb03a6a, 0xe2b71f},  // pickups
      {0xe53935, 0x1e88e5, 0xfdd835, 0x8e24aa, 0x00c8a0},  // sports cars
      {0xff3d6e, 0x00b0ff, 0x76ff03, 0xff9100, 0xd500f9},  // racers
      {0x6b8e23, 0x8d6e63, 0x546e7a, 0x37474f, 0xffb300},  // tanks, the last one gold
  };
  return Rgba::Hex(kPalette[family][tier]);
}

float Intersect(float a, float b) { return std::max(a, b); }

void Wheel(Raster& r, P2 c, float radius, int tier) {
  r.Fill([&](P2 p) { return sdf::Circle(p, c, radius + 2.0f); }, kOutline);
  r.Fill([&](P2 p) { return sdf::Circle(p, c, radius); }, kTyre);
  const bool chrome = tier >= 2;
  const Rgba hub = chrome ? kChrome : kSteel;
  r.Fill([&](P2 p) { return sdf::Circle(p, c, radius * 0.55f); }, hub);
  if (chrome) {
    for (int i = 0; i < 5; ++i) {
      const P2 tip = OnCircle(c, radius * 0.5f, static_cast<float>(i) / 5.0f);
      r.Fill([&](P2 p) { return sdf::Segment(p, c, tip, radius * 0.08f); }, kSteel.Shade(0.8f));
    }
  }
  r.Fill([&](P2 p) { return sdf::Circle(p, c, radius * 0.18f); },
         tier >= 4 ? kGold : kSteel.Shade(0.6f));
}

template <class Distance>
void Glass(Raster& r, Distance d) {
  r.Fill(d, [](P2 p) { return kGlass.Shade(1.15f - 0.006f * p.y); });
  // A bright diagonal glint across the pane.
  r.Fill([&](P2 p) { return Intersect(d(p), std::abs(p.x - p.y * 0.6f - 20.0f) - 2.0f); },
         Rgba::Hex(0xffffff, 0.55f));
}

// Trim that every family shares, clipped to the body where it lies on it.
struct Trim {
  Shape body;
  float stripeY;  // design y of the stripe's middle
  P2 lamp;        // the headlamp
  P2 spoiler;     // where a spoiler or light bar stands (its foot)
  bool lightBar;  // a roof light bar rather than a rear spoiler
};

void PaintTrim(Raster& r, const Trim& t, Rgba body, int family, int tier) {
  if (tier >= 1) {
    const Rgba stripe = tier >= 4 ? kGold : body.Shade(1.6f);
    r.Fill([&](P2 p) { return Intersect(t.body(p), std::abs(p.y - t.stripeY) - 2.6f); }, stripe);
  }
  // The paint shines from the sports cars on: a soft band along the top.
  if (family >= 3) {
    r.Fill(
        [&](P2 p) { return Intersect(t.body(p) + 3.0f, std::abs(p.y - t.stripeY + 9.0f) - 1.6f); },
        Rgba::Hex(0xffffff, 0.45f));
  }
  if (tier >= 2) {
    r.Halo([&](P2 p) { return sdf::Circle(p, t.lamp, 2.5f); }, Rgba::Hex(0xfff3b0, 0.8f), 7.0f);
    Outlined(
        r, [&](P2 p) { return sdf::Circle(p, t.lamp, 3.2f); }, Rgba::Hex(0xfffbe0), 1.5f);
  }
  if (tier >= 3) {
    const P2 s = t.spoiler;
    if (t.lightBar) {
      Outlined(
          r,
          [&](P2 p) {
            return sdf::RoundBox(p, {s.x, s.y - 3}, {9, 2.6f}, 2);
          },
          kSteel, 1.8f);
      r.Fill(
          [&](P2 p) {
            return sdf::Circle(p, {s.x - 4.5f, s.y - 3}, 2.2f);
          },
          Rgba::Hex(0xff5252));
      r.Fill(
          [&](P2 p) {
            return sdf::Circle(p, {s.x + 4.5f, s.y - 3}, 2.2f);
          },
          Rgba::Hex(0x40a0ff));
    } else {
      const Rgba wing = tier >= 4 ? kGold : body.Shade(0.7f);
      Outlined(
          r,
          [&](P2 p) {
            return sdf::Segment(p, {s.x, s.y}, {s.x + 2, s.y - 9}, 1.8f);
          },
          wing, 1.8f);
      Outlined(
          r,
          [&](P2 p) {
            return sdf::RoundBox(p, {s.x + 1, s.y - 10}, {9, 2.4f}, 1.5f);
          },
          wing, 1.8f);
    }
  }
  if (tier >= 4) {
    const std::vector<P2> star = StarCorners({t.lamp.x - 30, t.stripeY}, 5.5f, 2.4f, 5);
    Outlined(
        r, [&](P2 p) { return sdf::Polygon(p, star); }, kGold, 1.5f);
  }
}

void Compact(Raster& r, Rgba c, int tier) {
  const Shape body = [](P2 p) {
    return std::min(sdf::RoundBox(p, {50, 62}, {40, 13}, 11),
                    sdf::RoundBox(p, {46, 45}, {24, 15}, 12));
  };
  Shaded(r, body, c, 30, 76);
  Glass(r, [](P2 p) { return sdf::RoundBox(p, {37, 44}, {8, 8}, 4); });
  Glass(r, [](P2 p) { return sdf::RoundBox(p, {57, 44}, {8, 8}, 4); });
  PaintTrim(r, {body, 63, {88, 58}, {30, 32}, true}, c, 0, tier);
  Wheel(r, {27, 75}, 10, tier);
  Wheel(r, {73, 75}, 10, tier);
}

void Sedan(Raster& r, Rgba c, int tier) {
  const std::vector<P2> cabin{{22, 54}, {34, 33}, {62, 33}, {78, 54}};
  const Shape body = [cabin](P2 p) {
    return std::min(sdf::Polygon(p, cabin) - 3, sdf::RoundBox(p, {50, 62}, {45, 11}, 8));
  };
  Shaded(r, body, c, 30, 74);
  const std::vector<P2> back{{31, 52}, {38, 38}, {47, 38}, {47, 52}};
  const std::vector<P2> front{{52, 52}, {52, 38}, {61, 38}, {70, 52}};
  Glass(r, [&](P2 p) { return sdf::Polygon(p, back); });
  Glass(r, [&](P2 p) { return sdf::Polygon(p, front); });
  r.Fill([](P2 p) { return sdf::Segment(p, {50, 56}, {50, 70}, 0.8f); }, c.Shade(0.6f));
  PaintTrim(r, {body, 63, {92, 59}, {10, 52}, false}, c, 1, tier);
  Wheel(r, {25, 74}, 10, tier);
  Wheel(r, {76, 74}, 10, tier);
}

void Pickup(Raster& r, Rgba c, int tier) {
  const Shape body = [](P2 p) {
    return std::min(sdf::RoundBox(p, {68, 42}, {17, 16}, 6),
                    sdf::RoundBox(p, {50, 62}, {46, 12}, 5));
  };
  Shaded(r, body, c, 26, 74);
  // The open bed's rim and a roll bar.
  Outlined(
      r,
      [](P2 p) {
        return sdf::RoundBox(p, {27, 49}, {21, 2.5f}, 1.5f);
      },
      c.Shade(0.7f), 2.0f);
  Outlined(
      r,
      [](P2 p) {
        return sdf::Segment(p, {46, 50}, {46, 34}, 1.8f);
      },
      kSteel, 1.5f);
  Glass(r, [](P2 p) { return sdf::RoundBox(p, {72, 40}, {9, 9}, 3); });
  PaintTrim(r, {body, 64, {94, 58}, {68, 26}, true}, c, 2, tier);
  Wheel(r, {25, 75}, 12, tier);
  Wheel(r, {75, 75}, 12, tier);
}

void Sports(Raster& r, Rgba c, int tier) {
  const std::vector<P2> wedge{{5, 70},  {6, 55},  {28, 48}, {42, 38},
                              {64, 37}, {80, 48}, {97, 55}, {97, 70}};
  const Shape body = [wedge](P2 p) { return sdf::Polygon(p, wedge) - 2; };
  Shaded(r, body, c, 36, 72);
  const std::vector<P2> glass{{40, 48}, {47, 41}, {63, 41}, {74, 50}};
  Glass(r, [&](P2 p) { return sdf::Polygon(p, glass); });
  // A side intake behind the door.
  r.Fill([](P2 p) { return sdf::Polygon(p, {{30, 58}, {40, 55}, {40, 62}}); }, kOutline);
  PaintTrim(r, {body, 60, {93, 57}, {9, 50}, false}, c, 3, tier);
  Wheel(r, {24, 71}, 11, tier);
  Wheel(r, {78, 71}, 11, tier);
}

// An open-wheel racer: a needle body, a cockpit with its driver, wings at both ends.
void Racer(Raster& r, Rgba c, int tier) {
  const std::vector<P2> needle{{8, 66},  {10, 54}, {34, 50}, {46, 44},
                               {62, 44}, {70, 52}, {98, 60}, {98, 66}};
  const Shape body = [needle](P2 p) { return sdf::Polygon(p, needle) - 1.5f; };
  r.Halo(body, c.WithAlpha(0.55f), 14.0f);
  Shaded(r, body, c, 42, 68);
  // Rear wing on its post, front wing at the nose.
  Outlined(
      r,
      [](P2 p) {
        return sdf::Segment(p, {12, 52}, {12, 38}, 1.8f);
      },
      kOutline.Shade(1.6f), 1.0f);
  Outlined(
      r,
      [&](P2 p) {
        return sdf::RoundBox(p, {12, 36}, {10, 3}, 1.5f);
      },
      tier >= 4 ? kGold : c.Shade(0.6f), 2.0f);
  Outlined(
      r,
      [&](P2 p) {
        return sdf::RoundBox(p, {92, 68}, {7, 2}, 1);
      },
      tier >= 4 ? kGold : c.Shade(0.6f), 1.8f);
  // The driver's helmet.
  Outlined(
      r,
      [](P2 p) {
        return sdf::Circle(p, {54, 41}, 7);
      },
      Rgba::Hex(0xffffff), 2.0f);
  r.Fill([](P2 p) { return sdf::RoundBox(p, {57, 41}, {4.5f, 2.2f}, 1.5f); }, Rgba::Hex(0x263238));
  PaintTrim(r, {body, 58, {95, 62}, {30, 46}, true}, c, 4, std::min(tier, 2));
  if (tier >= 1) {
    r.Fill([&](P2 p) { return Intersect(body(p), std::abs(p.x - 40.0f) - 3.0f); },
           Rgba::Hex(0xffffff, 0.85f));
  }
  if (tier >= 3) {
    for (int i = 0; i < 3; ++i) {
      const float y = 54.0f + 4.0f * static_cast<float>(i);
      r.Fill(
          [y](P2 p) {
            return sdf::Segment(p, {0, y}, {6, y}, 1.0f);
          },
          Rgba::Hex(0xffffff, 0.7f - 0.15f * static_cast<float>(i)));
    }
  }
  Wheel(r, {26, 70}, 13, tier);
  Wheel(r, {80, 70}, 12, tier);
}

// A tank: tracks, a hull and a turret with its gun forward; later ones carry two guns.
void Tank(Raster& r, Rgba c, int tier) {
  const bool twin = tier >= 2;
  for (int gun = 0; gun < (twin ? 2 : 1); ++gun) {
    const float y = twin ? 32.0f + 7.0f * static_cast<float>(gun) : 35.0f;
    Outlined(
        r,
        [y](P2 p) {
          return sdf::RoundBox(p, {80, y}, {19, 2.8f}, 2);
        },
        tier >= 4 ? kGold : kSteel, 2.0f);
  }
  const Shape turret = [](P2 p) { return sdf::RoundBox(p, {50, 38}, {23, 12}, 10); };
  Shaded(r, turret, c, 26, 50);
  const Shape hull = [](P2 p) { return sdf::Polygon(p, {{4, 52}, {96, 52}, {90, 66}, {10, 66}}); };
  Shaded(r, hull, c.Shade(0.9f), 50, 66);
  // The hatch and, from the second tank on, armour plates.
  Outlined(
      r,
      [](P2 p) {
        return sdf::RoundBox(p, {44, 27}, {8, 2.5f}, 2);
      },
      c.Shade(0.7f), 1.8f);
  if (tier >= 1) {
    for (int i = 0; i < 4; ++i) {
      const float x = 22.0f + 19.0f * static_cast<float>(i);
      r.Fill([x](P2 p) { return sdf::Circle(p, {x, 58}, 1.8f); }, kChrome);
    }
  }
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 76}, {46, 11}, 11) - 2; }, kOutline);
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 76}, {46, 11}, 11); }, kTyre);
  for (int i = 0; i < 6; ++i) {
    const float x = 13.0f + 14.8f * static_cast<float>(i);
    r.Fill([x](P2 p) { return sdf::Circle(p, {x, 76}, 5.5f); }, tier >= 2 ? kChrome : kSteel);
    r.Fill(
        [x](P2 p) {
          return sdf::Circle(p, {x, 76}, 2);
        },
        tier >= 4 ? kGold : kSteel.Shade(0.6f));
  }
  PaintTrim(r, {turret, 39, {73, 40}, {36, 26}, true}, c, 5, tier);
}

}  // namespace

void PaintCar(Raster& r, int level) {
  const int family = (level - 1) / 5;
  const int tier = (level - 1) % 5;
  const Rgba colour = CarColour(family, tier);
  // The top cars stand in a golden halo with twinkles round it.
  if (level >= 28) {
    r.Halo(
        [](P2 p) {
          return sdf::Circle(p, {50, 55}, 28);
        },
        Rgba::Hex(level == 30 ? 0xffd54a : 0xffe9a0, 0.7f), 22.0f);
  }
  // Cars grow with their level about the middle of their bodies, so the middle of the
  // sprite is always paint.
  r.SetZoom({50, 60}, 0.78f + 0.22f * static_cast<float>(level - 1) / 29.0f);
  // A soft shadow under every car.
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 86}, {42, 3}, 3); }, Rgba::Hex(0x000000, 0.25f));
  switch (family) {
    case 0:
      Compact(r, colour, tier);
      break;
    case 1:
      Sedan(r, colour, tier);
      break;
    case 2:
      Pickup(r, colour, tier);
      break;
    case 3:
      Sports(r, colour, tier);
      break;
    case 4:
      Racer(r, colour, tier);
      break;
    default:
      Tank(r, colour, tier);
      break;
  }
  r.SetZoom({50, 50}, 1.0f);
  if (level >= 28) {
    Twinkle(r, {12, 20}, 7, Rgba::Hex(0xfff6c0));
    Twinkle(r, {88, 16}, 9, Rgba::Hex(0xffffff));
    if (level == 30) Twinkle(r, {84, 84}, 6, Rgba::Hex(0xfff6c0));
  }
  // The last car wears a crown.
  if (level == 30) {
    const std::vector<P2> crown{{38, 14}, {41, 3}, {46, 10}, {50, 1}, {54, 10}, {59, 3}, {62, 14}};
    Outlined(
        r, [&](P2 p) { return sdf::Polygon(p, crown); }, kGold, 2.0f);
  }
}

}  // namespace frontend::paint

// The board and the interface: parking cells, the car boxes and the gift box, buttons,
// panels and bars (nine-sliced, so corners keep their radius), the wheel's disc, and the
// shapes every family shares.
#include <cmath>
#include <vector>

#include "art_paint.h"

namespace frontend::paint {

P2 OnCircle(P2 centre, float radius, float turns) {
  const float a = turns * 6.2831853f;
  return {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)};
}

std::vector<P2> StarCorners(P2 centre, float outer, float inner, int points, float turns) {
  std::vector<P2> corners;
  corners.reserve(static_cast<std::size_t>(points) * 2);
  for (int i = 0; i < points * 2; ++i) {
    const float t = turns + static_cast<float>(i) / static_cast<float>(points * 2);
    corners.push_back(OnCircle(centre, i % 2 == 0 ? outer : inner, t));
  }
  return corners;
}

void Twinkle(Raster& r, P2 c, float size, Rgba colour) {
  const std::vector<P2> star{{c.x, c.y - size}, {c.x + size * 0.22f, c.y - size * 0.22f},
                             {c.x + size, c.y}, {c.x + size * 0.22f, c.y + size * 0.22f},
                             {c.x, c.y + size}, {c.x - size * 0.22f, c.y + size * 0.22f},
                             {c.x - size, c.y}, {c.x - size * 0.22f, c.y - size * 0.22f}};
  r.Halo([&](P2 p) { return sdf::Circle(p, c, size * 0.15f); }, colour.WithAlpha(0.6f),
         size * 0.6f);
  r.Fill([&](P2 p) { return sdf::Polygon(p, star); }, colour);
}

// A parking bay: a rounded pad with painted corner marks.
void PaintCell(Raster& r) {
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 50}, {47, 47}, 14); }, Rgba::Hex(0x0d141d, 0.55f));
  r.Fill(
      [](P2 p) {
        return sdf::RoundBox(p, {50, 49}, {45, 45}, 12);
      },
      [](P2 p) { return Rgba::Hex(0x4a5668, 0.95f).Shade(1.08f - 0.002f * p.y); });
  r.Fill(
      [](P2 p) {
        return std::abs(sdf::RoundBox(p, {50, 49}, {45, 45}, 12)) - 1.2f;
      },
      Rgba::Hex(0xffffff, 0.35f));
  for (const float x : {18.0f, 82.0f}) {
    for (const float y : {18.0f, 80.0f}) {
      const float dx = x < 50 ? 10.0f : -10.0f;
      const float dy = y < 50 ? 10.0f : -10.0f;
      r.Fill(
          [&](P2 p) {
            return std::min(sdf::Segment(p, {x, y}, {x + dx, y}, 1.6f),
                            sdf::Segment(p, {x, y}, {x, y + dy}, 1.6f));
          },
          Rgba::Hex(0xffe08a, 0.55f));
    }
  }
}

// A white ring with a soft glow inside and out, tinted by the game.
void PaintOutline(Raster& r) {
  const auto ring = [](P2 p) { return std::abs(sdf::RoundBox(p, {50, 50}, {44, 44}, 14)) - 2.5f; };
  r.Halo(ring, Rgba::Hex(0xffffff, 0.45f), 5.0f);
  r.Fill(ring, Rgba::Hex(0xffffff));
}

// A cardboard car box; the kinds differ by their tape and the mark on the front.
void PaintBox(Raster& r, int kind) {
  static constexpr unsigned kCard[] = {0xc8914f, 0x7e57c2, 0x3f9d5a, 0x3a7bd5};
  const Rgba card = Rgba::Hex(kCard[kind % 4]);
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 93}, {36, 4}, 4); }, Rgba::Hex(0x000000, 0.25f));
  Shaded(
      r,
      [](P2 p) {
        return sdf::RoundBox(p, {50, 58}, {38, 32}, 5);
      },
      card, 24, 90, 3);
  Outlined(
      r,
      [](P2 p) {
        return sdf::RoundBox(p, {50, 28}, {42, 8}, 4);
      },
      card.Shade(1.15f), 3);
  const Rgba tape = kind == 0 ? Rgba::Hex(0xe9cf9c) : Rgba::Hex(0xffd54a);
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 58}, {8, 32}, 1); }, tape);
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 28}, {8, 8}, 1); }, tape.Shade(1.1f));
  // The mark: a question for the random box, a star for the reward, a coin for the shop.
  const P2 mark{28, 62};
  switch (kind) {
    case 1:
      r.Fill(
          [&](P2 p) {
            const float hook = std::max(std::abs(sdf::Circle(p, {mark.x, mark.y - 6}, 7)) - 2.4f,
                                        -(p.y - (mark.y - 8)) + (p.x < mark.x ? 20.0f : 0.0f));
            return std::min({hook,
                             sdf::Segment(p, {mark.x + 1, mark.y - 1}, {mark.x, mark.y + 6}, 2.4f),
                             sdf::Circle(p, {mark.x, mark.y + 13}, 2.6f)});
          },
          Rgba::Hex(0xffffff));
      break;
    case 2: {
      const std::vector<P2> star = StarCorners(mark, 11, 5, 5);
      r.Fill([&](P2 p) { return sdf::Polygon(p, star); }, Rgba::Hex(0xffffff));
      break;
    }
    case 3:
      r.Fill([&](P2 p) { return std::abs(sdf::Circle(p, mark, 9)) - 2.4f; }, Rgba::Hex(0xffd54a));
      break;
    default:
      // Fragile arrows of a plain shipping box.
      r.Fill(
          [&](P2 p) {
            return std::min(sdf::Segment(p, {mark.x, mark.y + 10}, {mark.x, mark.y - 8}, 2),
                            sdf::Polygon(p, {{mark.x - 6, mark.y - 6},
                                             {mark.x + 6, mark.y - 6},
                                             {mark.x, mark.y - 13}}));
          },
          card.Shade(0.6f));
      break;
  }
}

void PaintGiftBox(Raster& r) {
  const Rgba paper = Rgba::Hex(0xe0393e);
  const Rgba ribbon = Rgba::Hex(0xffd23f);
  r.Halo(
      [](P2 p) {
        return sdf::RoundBox(p, {50, 60}, {34, 30}, 6);
      },
      Rgba::Hex(0xfff3b0, 0.45f), 10.0f);
  // The bow sits on the lid: two loops and a knot.
  for (const float x : {36.0f, 64.0f}) {
    Outlined(
        r,
        [&](P2 p) {
          return std::abs(sdf::Circle(p, {x, 17}, 9)) - 3.0f;
        },
        ribbon, 2.5f);
  }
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
  // White polka dots on the paper.
  for (const P2 dot : {P2{28, 52}, P2{72, 52}, P2{30, 78}, P2{70, 80}}) {
    r.Fill([&](P2 p) { return sdf::Circle(p, dot, 3.5f); }, Rgba::Hex(0xffffff, 0.7f));
  }
  Outlined(
      r,
      [](P2 p) {
        return sdf::Circle(p, {50, 21}, 6);
      },
      ribbon.Shade(0.9f), 2.5f);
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
  r.Fill([](P2 p) { return sdf::RoundBox(p, {48, 30}, {40, 10}, 10); }, Rgba::Hex(0xffffff, 0.4f));
}

// A white disc filling the sprite, tinted by the image colour (the lucky wheel's segments
// cut it with a radial fill).
void PaintDisc(Raster& r) {
  r.Fill([](P2 p) { return sdf::Circle(p, {50, 50}, 49); }, Rgba::Hex(0xffffff));
}

// An opaque band whose lower rim darkens to a thin light edge, so the field seems to pass
// beneath it; nothing of the field shows through, since the hearts sit near its lower edge.
void PaintTopBand(Raster& r) {
  r.Fill([](P2 p) { return p.y - 26.0f; },
         [](P2 p) {
           const float shade = 1.0f - 0.3f * std::clamp((p.y - 19.0f) / 5.0f, 0.0f, 1.0f);
           return Rgba{shade, shade, shade, 1.0f};
         });
  r.Fill([](P2 p) { return std::abs(p.y - 24.3f) - 0.4f; }, Rgba{0.85f, 0.85f, 0.85f, 1.0f});
}

}  // namespace frontend::paint

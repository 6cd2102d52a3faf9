// Icons of the currencies, rewards, abilities and missions, and the board's helpers (the
// hint hand, the trash bin). Each reads at 40 points: one bold shape, a dark outline, a
// highlight.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art_paint.h"

namespace frontend::paint {
namespace {

// Namespace colours shared by the icons below. Some icons repeat the same values as literals, such
// as the damage shells (0xf5b921) and the mission plate (0x3a8ee6), so a change here does not
// reach those.
const Rgba kGold = Rgba::Hex(0xf5b921);
const Rgba kGoldLight = Rgba::Hex(0xffe27a);
const Rgba kWhite = Rgba::Hex(0xffffff);
const Rgba kGreen = Rgba::Hex(0x4cbf4c);
const Rgba kRed = Rgba::Hex(0xe5484d);
const Rgba kBlue = Rgba::Hex(0x3a8ee6);

// Each measure is a fraction of `radius`, so one drawing serves the full coin at 44 and the pile
// coins at 22. Later layers paint over earlier ones, so the order below is from the disc up to the
// highlight.
void CoinAt(Raster& r, P2 c, float radius) {
  Outlined(
      r, [&](P2 p) { return sdf::Circle(p, c, radius); }, kGold, radius * 0.09f);
  // Taking the absolute distance to a circle and subtracting a half width gives a band instead of
  // a disc. With radius 44 the band is centred at 31.68 and reaches 2.64 to either side, from
  // about 29 to 34.3.
  r.Fill([&](P2 p) { return std::abs(sdf::Circle(p, c, radius * 0.72f)) - radius * 0.06f; },
         kGoldLight);
  // A car wheel stamped on the face.
  r.Fill([&](P2 p) { return std::abs(sdf::Circle(p, c, radius * 0.36f)) - radius * 0.09f; },
         Rgba::Hex(0xc98a10));
  r.Fill([&](P2 p) { return sdf::Circle(p, c, radius * 0.1f); }, Rgba::Hex(0xc98a10));
  r.Fill(
      [&](P2 p) {
        return sdf::Circle(p, {c.x - radius * 0.45f, c.y - radius * 0.45f}, radius * 0.16f);
      },
      Rgba::Hex(0xffffff, 0.7f));
}

void DiamondAt(Raster& r, P2 c, float s) {
  // Facets are laid out round (0, 0) with y growing downwards, then scaled by `s` and moved to
  // `c`. At scale 1 and centre (50, 52) the stone runs from x 8 to 92 and from y 12 to 96.
  const auto at = [&](float x, float y) { return P2{c.x + x * s, c.y + y * s}; };
  Outlined(
      r,
      [&](P2 p) {
        return sdf::Polygon(p, {at(-42, -16), at(-22, -40), at(22, -40), at(42, -16), at(0, 44)});
      },
      Rgba::Hex(0x49b6ff), 4.0f * s);
  // Darkens everything below the widest line at y -16, which leaves the base blue showing only in
  // the upper part.
  r.Fill(
      [&](P2 p) {
        return sdf::Polygon(p, {at(-42, -16), at(42, -16), at(0, 44)});
      },
      Rgba::Hex(0x2f8fe0));
  r.Fill(
      [&](P2 p) {
        return sdf::Polygon(p, {at(-22, -40), at(0, -16), at(-42, -16)});
      },
      Rgba::Hex(0xbfe9ff));
  // A narrow glint inside the dark lower part, so it has to be painted after that part or it would
  // be covered.
  r.Fill(
      [&](P2 p) {
        return sdf::Polygon(p, {at(0, -16), at(-14, -16), at(0, 30)});
      },
      Rgba::Hex(0x9fdcff));
}

// An arrow pointing up, its tip at `tip`.
void UpArrow(Raster& r, P2 tip, float size, Rgba colour) {
  // The head is 40 units wide before scaling, so `size` is its width in the icon. The whole arrow
  // is a little taller, 42 * s: size 44 gives s = 1.1 and a height of 46.2. The outline width
  // stays 3 whatever the size.
  const float s = size / 40.0f;
  Outlined(
      r,
      [&](P2 p) {
        // The shaft begins 18 * s below the tip while the head ends at 20 * s, and that overlap
        // joins the two into one outlined shape.
        return std::min(sdf::Polygon(p, {{tip.x, tip.y},
                                         {tip.x + 20 * s, tip.y + 20 * s},
                                         {tip.x - 20 * s, tip.y + 20 * s}}),
                        sdf::RoundBox(p, {tip.x, tip.y + 30 * s}, {8 * s, 12 * s}, 2 * s));
      },
      colour, 3.0f);
}

// Bold white characters on the icon, with a dark rim.
void Lettering(Raster& r, P2 c, float height, const std::string& glyphs);

}  // namespace

void PaintCoin(Raster& r) { CoinAt(r, {50, 50}, 44); }

void PaintCoinPile(Raster& r, int coins) {
  // Piles grow with what they hold: a stack for a handful, a heap for the most.
  const int shown = std::clamp(coins, 1, 6);
  // Slots fill in order: a base of three, two above it, then one on top, with later coins
  // overlapping earlier ones. The upper clamp limit must match the number of slots here. A count
  // of zero or less still shows one coin.
  const P2 at[] = {{50, 62}, {30, 68}, {70, 68}, {40, 46}, {62, 44}, {50, 28}};
  for (int i = 0; i < shown; ++i) CoinAt(r, at[i], 22);
}

void PaintDiamond(Raster& r) { DiamondAt(r, {50, 52}, 1.0f); }

void PaintDiamondPile(Raster& r) {
  DiamondAt(r, {30, 62}, 0.55f);
  DiamondAt(r, {70, 62}, 0.55f);
  // The larger stone goes last so that it stands in front of the two small ones.
  DiamondAt(r, {50, 40}, 0.7f);
}

// A soda bottle with a red label: the coca currency.
void PaintCoca(Raster& r) {
  // Body, neck and shoulders are joined by taking the smallest distance. The shape is kept as a
  // lambda because the label below is cut from the same silhouette.
  const auto bottle = [](P2 p) {
    return std::min({sdf::RoundBox(p, {50, 64}, {22, 32}, 12),
                     sdf::RoundBox(p, {50, 26}, {9, 14}, 4),
                     sdf::Polygon(p, {{41, 36}, {59, 36}, {72, 44}, {28, 44}})});
  };
  Outlined(r, bottle, Rgba::Hex(0x5a2a1a), 3.5f);
  // The larger of two distances keeps only what lies in both shapes: the bottle and a band 11
  // units either side of y 64. The label therefore runs from y 53 to 75 and follows the bottle's
  // sides.
  r.Fill([&](P2 p) { return std::max(bottle(p), std::abs(p.y - 64.0f) - 11.0f); }, kRed);
  r.Fill([](P2 p) { return sdf::Segment(p, {34, 62}, {66, 66}, 2.4f); }, kWhite);
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 11}, {11, 4}, 2); }, kRed.Shade(0.8f));
  r.Fill([](P2 p) { return sdf::RoundBox(p, {38, 74}, {3, 14}, 3); }, Rgba::Hex(0xffffff, 0.4f));
}

// A golden key, bow up-left and bit down-right.
void PaintKey(Raster& r) {
  // The shaft starts inside the bow and both bits start on the shaft, so the union has no gaps.
  // Outlining the parts one by one would draw dark seams where they meet.
  const auto key = [](P2 p) {
    const float bow = sdf::Circle(p, {32, 32}, 20);
    const float shaft = sdf::Segment(p, {42, 42}, {84, 84}, 7);
    const float bit1 = sdf::Segment(p, {68, 68}, {58, 78}, 6);
    const float bit2 = sdf::Segment(p, {78, 78}, {70, 86}, 6);
    return std::min({bow, shaft, bit1, bit2});
  };
  Outlined(r, key, kGold, 4.0f);
  // The hole is painted on in the outline colour, not cut out, so whatever lies behind the icon
  // does not show through it.
  r.Fill([](P2 p) { return sdf::Circle(p, {32, 32}, 8); }, kOutline);
  r.Fill([](P2 p) { return sdf::Segment(p, {22, 24}, {28, 18}, 2.5f); }, Rgba::Hex(0xffffff, 0.7f));
}

void PaintStar(Raster& r, Rgba colour) {
  // The corners are computed once, outside the lambda, because the lambda is evaluated for many
  // points.
  const std::vector<P2> star = StarCorners({50, 54}, 46, 20, 5);
  // Adding 2 to a distance pulls the edge inwards by two units, which makes room for the outline
  // round the star.
  Outlined(
      r, [&](P2 p) { return sdf::Polygon(p, star) + 2.0f; }, colour, 4.0f);
  const std::vector<P2> shine = StarCorners({50, 54}, 26, 11, 5);
  r.Fill([&](P2 p) { return sdf::Polygon(p, shine); }, colour.Shade(1.35f));
}

// A red envelope sealed with a gold coin.
void PaintRedPack(Raster& r) {
  Outlined(
      r,
      [](P2 p) {
        return sdf::RoundBox(p, {50, 52}, {32, 42}, 7);
      },
      Rgba::Hex(0xe5383b), 4.0f);
  r.Fill(
      [](P2 p) {
        return sdf::Polygon(p, {{18, 14}, {82, 14}, {82, 30}, {50, 46}, {18, 30}});
      },
      Rgba::Hex(0xc21f2a));
  // The seal covers the flap's lower point at (50, 46), so it must follow the flap.
  Outlined(
      r,
      [](P2 p) {
        return sdf::Circle(p, {50, 44}, 12);
      },
      Rgba::Hex(0xffd54a), 2.5f);
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 44}, {4, 4}, 0.5f); }, Rgba::Hex(0xc98a10));
}

// A green banknote: the cash prize.
void PaintCash(Raster& r) {
  for (int i = 0; i < 2; ++i) {
    // The first note is darker and sits at (50, 44). The second moves 10 left and 10 down to (40,
    // 54) and covers part of it. The frame, disc and sign that follow are centred on this front
    // note, so they must move with it.
    const float dy = 10.0f * static_cast<float>(i);
    Outlined(
        r,
        [&](P2 p) {
          return sdf::RoundBox(p, {50 - dy, 44 + dy}, {40, 22}, 4);
        },
        Rgba::Hex(i == 0 ? 0x3fa34d : 0x56c465), 3.0f);
  }
  r.Fill(
      [](P2 p) {
        return std::abs(sdf::RoundBox(p, {40, 54}, {34, 16}, 3)) - 1.2f;
      },
      Rgba::Hex(0xd8f5d0, 0.8f));
  Outlined(
      r,
      [](P2 p) {
        return sdf::Circle(p, {40, 54}, 10);
      },
      Rgba::Hex(0xd8f5d0), 1.5f);
  Lettering(r, {40, 54}, 13, "¥");
}

// White, so that the image colour tints it: red for a heart left, grey for one lost.
void PaintHeart(Raster& r) {
  Outlined(
      r,
      [](P2 p) {
        // The two lobes overlap between x 47 and 53, and their lower crossing lies below the
        // triangle's top edge at y 44. That closes the middle and leaves only the notch at the
        // top.
        const float lobes = std::min(sdf::Circle(p, {32, 36}, 21), sdf::Circle(p, {68, 36}, 21));
        return std::min(lobes, sdf::Polygon(p, {{12, 44}, {88, 44}, {50, 88}}));
      },
      kWhite, 4.0f);
  r.Fill([](P2 p) { return sdf::Circle(p, {30, 32}, 7); }, Rgba::Hex(0xffffff, 0.6f));
}

// PaintSpeedUp calls this last to lay the bolt over its streaks, so it must not clear or fill the
// raster outside the bolt.
void PaintLightning(Raster& r) {
  Outlined(
      r,
      [](P2 p) {
        return sdf::Polygon(p, {{58, 4}, {22, 56}, {46, 56}, {38, 96}, {80, 38}, {54, 38}});
      },
      Rgba::Hex(0xffc933), 4.0f);
  r.Fill([](P2 p) { return sdf::Polygon(p, {{54, 14}, {32, 50}, {42, 50}}); }, Rgba::Hex(0xfff3b0));
}

// A circular arrow: one more turn.
void PaintSpinArrow(Raster& r) {
  const P2 c{50, 52};
  const auto arc = [&](P2 p) {
    // A band 8 units either side of radius 32, so the arc covers radii 24 to 40.
    const float ring = std::abs(sdf::Circle(p, c, 32)) - 8.0f;
    // Open at the upper right, where the head sits.
    const float gap = sdf::Polygon(p, {c, {c.x + 10, c.y - 60}, {c.x + 60, c.y - 20}});
    // Negating the wedge's distance swaps its inside and outside, so the larger value keeps the
    // part of the ring that lies outside the wedge.
    return std::max(ring, -gap);
  };
  Outlined(r, arc, kBlue, 3.5f);
  Outlined(
      r,
      [&](P2 p) {
        return sdf::Polygon(p, {{62, 4}, {84, 34}, {52, 34}});
      },
      kBlue, 3.5f);
}

void PaintTimes(Raster& r, int times, Rgba colour) {
  Outlined(
      r,
      [](P2 p) {
        return sdf::Circle(p, {50, 50}, 44);
      },
      colour, 4.0f);
  r.Fill(
      [](P2 p) {
        return std::abs(sdf::Circle(p, {50, 50}, 36)) - 1.5f;
      },
      Rgba::Hex(0xffffff, 0.5f));
  // At this height characters sit 22 apart, so "x12" is centred on x 28, 50 and 72 and spans about
  // 14 to 86 with its rim. A third digit would start the row near x 3, beyond the plate's edge at
  // 6.
  Lettering(r, {50, 52}, 40, "x" + std::to_string(times));
}

void PaintLock(Raster& r) {
  // The shackle is a closed band reaching down to y 66. The body, painted next from y 36 down,
  // hides its lower part, so swapping the two would show the whole loop.
  Outlined(
      r,
      [](P2 p) {
        return std::abs(sdf::RoundBox(p, {50, 36}, {20, 24}, 18)) - 6.0f;
      },
      Rgba::Hex(0xb8bcc4), 3.0f);
  Outlined(
      r,
      [](P2 p) {
        return sdf::RoundBox(p, {50, 64}, {34, 28}, 6);
      },
      kGold, 3.5f);
  r.Fill(
      [](P2 p) {
        return std::min(sdf::Circle(p, {50, 58}, 7), sdf::RoundBox(p, {50, 70}, {3, 9}, 2));
      },
      kOutline);
}

// A player without a picture of their own: a head and shoulders on a rounded tile.
void PaintAvatar(Raster& r) {
  const auto tile = [](P2 p) { return sdf::RoundBox(p, {50, 50}, {46, 46}, 18); };
  Outlined(r, tile, Rgba::Hex(0x5b7390), 3.0f);
  const Rgba light = Rgba::Hex(0xe3eaf2);
  // The shoulders are the top of a large circle centred below the canvas, starting at y 64. The
  // tile's distance plus 3 clips them three units inside its edge. The head ends at y 60, which
  // leaves a gap of four units between the two.
  r.Fill([&](P2 p) { return std::max(sdf::Circle(p, {50, 104}, 40), tile(p) + 3.0f); }, light);
  r.Fill([](P2 p) { return sdf::Circle(p, {50, 42}, 18); }, light);
}

// A play button on a screen: watch an advert.
void PaintVideo(Raster& r) {
  Outlined(
      r,
      [](P2 p) {
        return sdf::RoundBox(p, {50, 50}, {42, 32}, 10);
      },
      Rgba::Hex(0x9b59d0), 4.0f);
  r.Fill([](P2 p) { return sdf::Polygon(p, {{40, 32}, {68, 50}, {40, 68}}); }, kWhite);
}

void PaintGarage(Raster& r) {
  Outlined(
      r,
      [](P2 p) {
        return sdf::Polygon(p, {{6, 44}, {50, 8}, {94, 44}, {86, 92}, {14, 92}});
      },
      Rgba::Hex(0x8d6e63), 3.5f);
  r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 68}, {26, 22}, 2); }, Rgba::Hex(0xd7ccc8));
  // The slats fall at y 52, 62, 72 and 82, inside the door's span of 46 to 90.
  for (int i = 0; i < 4; ++i) {
    const float y = 52.0f + 10.0f * static_cast<float>(i);
    r.Fill([y](P2 p) { return sdf::Segment(p, {26, y}, {74, y}, 1.0f); }, Rgba::Hex(0x8d6e63));
  }
}

// An hourglass on a coin heap: a boost of coins worth `days` of earnings.
void PaintHourglass(Raster& r, int days) {
  // The heap grows in steps: under 7 days shows 2 coins, from 7 shows 4, from 14 shows 5 and from
  // 30 shows 6. Ten days therefore give 4 coins. It is painted first so that the hourglass stands
  // in front.
  PaintCoinPile(r, days >= 30 ? 6 : days >= 14 ? 5 : days >= 7 ? 4 : 2);
  // Two triangles touching at (74, 30) form the bulbs and the neck.
  const auto glass = [](P2 p) {
    return std::min(sdf::Polygon(p, {{58, 8}, {90, 8}, {74, 30}}),
                    sdf::Polygon(p, {{74, 30}, {90, 52}, {58, 52}}));
  };
  Outlined(r, glass, Rgba::Hex(0xd9f1ff), 3.0f);
  r.Fill([](P2 p) { return sdf::Polygon(p, {{64, 52}, {84, 52}, {74, 40}}); }, Rgba::Hex(0xf5c542));
  // The end plates come after glass and sand because they cover the bulbs' flat edges at y 8 and
  // 52.
  Outlined(
      r,
      [](P2 p) {
        return std::min(sdf::RoundBox(p, {74, 6}, {20, 3}, 1.5f),
                        sdf::RoundBox(p, {74, 54}, {20, 3}, 1.5f));
      },
      Rgba::Hex(0x8d6e63), 2.0f);
}

void PaintAbility(Raster& r, Ability ability) {
  // There is no default case, so a value outside the enumeration draws nothing, and a new ability
  // needs its own case here.
  switch (ability) {
    case Ability::DiscountBuy:
    case Ability::DiscountUpgrade: {
      // A price tag with a percent sign; the upgrade discount carries an up arrow.
      Outlined(
          r,
          [](P2 p) {
            return sdf::Polygon(p, {{8, 50}, {34, 18}, {88, 18}, {88, 82}, {34, 82}}) + 2.0f;
          },
          Rgba::Hex(0xff8a3d), 4.0f);
      r.Fill([](P2 p) { return sdf::Circle(p, {30, 50}, 6); }, kOutline);
      Lettering(r, {64, 50}, 44, "%");
      // The arrow covers the lower right of the percent sign, so it is painted after the
      // lettering.
      if (ability == Ability::DiscountUpgrade) UpArrow(r, {84, 52}, 30, kGreen);
      break;
    }
    case Ability::CritAmount: {
      const std::vector<P2> blast = StarCorners({50, 50}, 46, 26, 9, 0.03f);
      Outlined(
          r, [&](P2 p) { return sdf::Polygon(p, blast); }, Rgba::Hex(0xff5a36), 3.5f);
      const std::vector<P2> core = StarCorners({50, 50}, 28, 16, 9, 0.08f);
      r.Fill([&](P2 p) { return sdf::Polygon(p, core); }, Rgba::Hex(0xffd54a));
      Lettering(r, {50, 52}, 40, "!");
      break;
    }
    case Ability::CritRate: {
      // A target with a bullet hole in the bull's eye.
      Outlined(
          r,
          [](P2 p) {
            return sdf::Circle(p, {50, 50}, 42);
          },
          kWhite, 3.5f);
      // The band spans radii 27 to 39, which leaves white both outside it and between it and the
      // red centre.
      r.Fill([](P2 p) { return std::abs(sdf::Circle(p, {50, 50}, 33)) - 6.0f; }, kRed);
      r.Fill([](P2 p) { return sdf::Circle(p, {50, 50}, 12); }, kRed);
      // Four marks a quarter turn apart, running from radius 18 to 48 and so past the target's own
      // edge at 42.
      for (const float a : {0.0f, 0.25f, 0.5f, 0.75f}) {
        r.Fill(
            [&](P2 p) {
              return sdf::Segment(p, OnCircle({50, 50}, 18, a), OnCircle({50, 50}, 48, a), 2.2f);
            },
            kOutline);
      }
      break;
    }
    case Ability::Damage: {
      // Two crossed shells with a flash: more damage per hit.
      r.Halo([](P2 p) { return sdf::Circle(p, {50, 50}, 16); }, Rgba::Hex(0xffa630, 0.6f), 24.0f);
      for (const float side : {-1.0f, 1.0f}) {
        // `side` mirrors the shell about x 50. For 1 it runs from (24, 82) to (70, 16), for -1
        // from (76, 82) to (30, 16), and the shell of the second pass lies on top.
        const P2 a{50 - 26 * side, 82};
        const P2 b{50 + 20 * side, 16};
        Outlined(
            r, [&](P2 p) { return sdf::Segment(p, a, b, 9); }, Rgba::Hex(0xf5b921), 3.0f);
        // Recolours the first 30 percent of the shell from its lower end. For side 1 that part
        // ends at about (37.8, 62.2).
        r.Fill(
            [&](P2 p) {
              return sdf::Segment(p, a, {a.x + (b.x - a.x) * 0.3f, a.y + (b.y - a.y) * 0.3f}, 9);
            },
            Rgba::Hex(0xc98a10));
      }
      break;
    }
    case Ability::Earning: {
      // Four coins leave the upper right free for the arrow. A fifth would sit at (62, 44), partly
      // under it.
      PaintCoinPile(r, 4);
      UpArrow(r, {80, 6}, 34, kGreen);
      break;
    }
  }
}

void PaintMission(Raster& r, Mission mission) {
  // Every mission on a round blue plate, its task drawn in white.
  Outlined(
      r,
      [](P2 p) {
        return sdf::Circle(p, {50, 50}, 44);
      },
      Rgba::Hex(0x3a8ee6), 4.0f);
  // The lighter disc is smaller and six units higher than the plate, so a darker crescent remains
  // along the bottom, 14 units deep at its lowest point.
  r.Fill([](P2 p) { return sdf::Circle(p, {50, 44}, 36); }, Rgba::Hex(0x5aa5f0));
  // The plate is already painted when the mission is chosen, so a value without a case shows as a
  // bare plate.
  switch (mission) {
    case Mission::Buy: {
      // A shopping cart.
      r.Fill(
          [](P2 p) {
            return std::min({sdf::Segment(p, {18, 28}, {28, 28}, 3),
                             sdf::Polygon(p, {{28, 32}, {80, 32}, {72, 58}, {34, 58}}),
                             sdf::Circle(p, {38, 70}, 6), sdf::Circle(p, {68, 70}, 6)});
          },
          kWhite);
      break;
    }
    case Mission::Bonus: {
      r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 60}, {24, 18}, 3); }, kWhite);
      r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 38}, {28, 6}, 3); }, kWhite);
      // The ribbon uses the plate's darker blue and crosses both lid and box, from y 32 to 80, so
      // both must already be painted.
      r.Fill([](P2 p) { return sdf::RoundBox(p, {50, 56}, {4, 24}, 0); }, Rgba::Hex(0x3a8ee6));
      r.Fill(
          [](P2 p) {
            return std::min(sdf::Circle(p, {42, 26}, 6), sdf::Circle(p, {58, 26}, 6));
          },
          kWhite);
      break;
    }
    case Mission::Merge: {
      // Two arrows meeting in a plus.
      r.Fill(
          [](P2 p) {
            return std::min({sdf::Polygon(p, {{14, 34}, {34, 50}, {14, 66}}),
                             sdf::Polygon(p, {{86, 34}, {66, 50}, {86, 66}}),
                             sdf::Segment(p, {50, 36}, {50, 64}, 5),
                             sdf::Segment(p, {36, 50}, {64, 50}, 5)});
          },
          kWhite);
      break;
    }
    // The two tap missions differ only in the target. It goes first so that the shared finger
    // overlaps it.
    case Mission::TapBox:
    case Mission::TapItem: {
      if (mission == Mission::TapBox) {
        r.Fill([](P2 p) { return sdf::RoundBox(p, {40, 40}, {20, 18}, 3); }, Rgba::Hex(0xe9cf9c));
      } else {
        r.Fill([](P2 p) { return std::abs(sdf::Circle(p, {40, 36}, 16)) - 3.0f; }, kWhite);
      }
      // A pointing finger.
      Outlined(
          r,
          [](P2 p) {
            return std::min(sdf::RoundBox(p, {44, 52}, {5, 16}, 5),
                            sdf::RoundBox(p, {56, 74}, {16, 14}, 8));
          },
          kWhite, 2.5f);
      break;
    }
    case Mission::Upgrade:
      UpArrow(r, {50, 14}, 44, kWhite);
      break;
    case Mission::Own: {
      // A little car.
      r.Fill(
          [](P2 p) {
            return std::min(
                {sdf::RoundBox(p, {50, 56}, {30, 10}, 6), sdf::RoundBox(p, {48, 42}, {16, 10}, 7)});
          },
          kWhite);
      // The wheels overlap the car's lower edge at y 66 and need the dark colour to stand out from
      // the white body.
      r.Fill(
          [](P2 p) {
            return std::min(sdf::Circle(p, {32, 68}, 7), sdf::Circle(p, {68, 68}, 7));
          },
          kOutline);
      break;
    }
  }
}

// The tutorial's hand: a white glove with its index finger pointing up-left at the target,
// whose tip is the sprite's top-left quarter.
void PaintHand(Raster& r) {
  // All parts form one distance function, so the glove gets a single outline and its shadow can
  // reuse the exact same shape.
  const auto hand = [](P2 p) {
    const float finger = sdf::Segment(p, {26, 20}, {46, 48}, 8);
    const float palm = sdf::RoundBox(p, {62, 68}, {22, 20}, 14);
    const float thumb = sdf::Segment(p, {42, 66}, {36, 52}, 7);
    const float knuckles = sdf::Segment(p, {58, 48}, {82, 56}, 9);
    return std::min({finger, palm, thumb, knuckles});
  };
  // Sampling the shape 3 left and 4 up of each point moves the drawn shadow 3 right and 4 down. It
  // goes first so that the glove covers most of it.
  r.Fill([&](P2 p) { return hand({p.x - 3, p.y - 4}); }, Rgba::Hex(0x000000, 0.3f));
  Outlined(r, hand, Rgba::Hex(0xfff7ee), 4.0f);
  r.Fill([](P2 p) { return sdf::Segment(p, {60, 90}, {84, 82}, 5); }, Rgba::Hex(0x3a8ee6));
  r.Fill([](P2 p) { return sdf::Circle(p, {28, 22}, 3.5f); }, Rgba::Hex(0xffd0c0));
}

// A trash can with a lid and ribs: drop a car here to sell it.
void PaintBin(Raster& r) {
  const auto can = [](P2 p) { return sdf::Polygon(p, {{20, 30}, {80, 30}, {72, 94}, {28, 94}}); };
  // 30 and 94 are the can's top and bottom edges, so they should change together with the polygon.
  Shaded(r, can, Rgba::Hex(0x6d7b8a), 30, 94, 3.5f);
  for (const float x : {38.0f, 50.0f, 62.0f}) {
    r.Fill(
        [x](P2 p) {
          return sdf::Segment(p, {x, 40}, {x + (x - 50) * 0.12f, 84}, 2.5f);
        },
        Rgba::Hex(0x46525e));
  }
  // The lid is wider than the can, from x 12 to 88 against 20 to 80, which gives it an overhang on
  // both sides.
  Outlined(
      r,
      [](P2 p) {
        return sdf::RoundBox(p, {50, 24}, {38, 5}, 3);
      },
      Rgba::Hex(0x8d9aa8), 3.0f);
  Outlined(
      r,
      [](P2 p) {
        return std::abs(sdf::RoundBox(p, {50, 14}, {10, 6}, 4)) - 2.5f;
      },
      Rgba::Hex(0x8d9aa8), 2.0f);
  r.Fill([](P2 p) { return sdf::RoundBox(p, {30, 60}, {3, 24}, 3); }, Rgba::Hex(0xffffff, 0.25f));
}

namespace {

// The few characters icons carry are drawn from strokes, so the icons need no font.
void Lettering(Raster& r, P2 c, float height, const std::string& glyphs) {
  // Strokes are laid out for a height of 40: digits reach 16 above and below the centre, and the
  // stroke radius of 3.6 brings them to about 39. A height of 13 gives a scale of 0.325.
  const float s = height / 40.0f;
  std::vector<std::pair<P2, P2>> strokes;
  // Counts characters, not bytes: in UTF-8 '¥' is the two bytes 0xC2 0xA5, so its lead byte is
  // left out. The cast matters because plain char may be signed, and a negative value would never
  // equal 0xC2.
  const auto count = static_cast<float>(std::count_if(
      glyphs.begin(), glyphs.end(), [](char g) { return static_cast<unsigned char>(g) != 0xC2; }));
  // Characters are 22 units apart before scaling, so the first moves left by half that for each
  // further character. One character sits exactly on `c.x`.
  float x = c.x - 11.0f * (count - 1.0f) * s;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const unsigned char g = static_cast<unsigned char>(glyphs[i]);
    // Captures `x` by reference, so strokes land at the position of the character being drawn,
    // while heights are measured from `c.y`.
    const auto add = [&](float x0, float y0, float x1, float y1) {
      strokes.push_back({{x + x0 * s, c.y + y0 * s}, {x + x1 * s, c.y + y1 * s}});
    };
    switch (g) {
      case 'x':
        add(-8, -4, 8, 14);
        add(8, -4, -8, 14);
        break;
      case '%':
        // Only the slash is a stroke; the rings are added after the strokes have been painted.
        add(-10, 16, 10, -16);
        break;
      case '!':
        add(0, -18, 0, 6);
        // The dot is a stroke of no length, so it relies on sdf::Segment accepting equal end
        // points.
        add(0, 16, 0, 16);
        break;
      case 0xC2:  // the lead byte of '¥'
        // Goes straight to the next byte and skips the advance at the end of the loop. A break
        // would leave an empty cell before the '¥'.
        continue;
      case 0xA5:  // '¥'
        add(-9, -16, 0, -2);
        add(9, -16, 0, -2);
        add(0, -2, 0, 16);
        add(-8, 2, 8, 2);
        add(-8, 9, 8, 9);
        break;
      default: {
        // Digits as seven-segment strokes.
        static constexpr unsigned char kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                                        0x6d, 0x7d, 0x07, 0x7f, 0x6f};
        // This check keeps the table index between 0 and 9. Other characters draw nothing but
        // still advance `x`, so they leave a blank cell.
        if (g < '0' || g > '9') break;
        // Each set bit adds one stroke, so the table and the tests below must agree on the order
        // of the bits.
        const unsigned char on = kSegments[g - '0'];
        if (on & 0x01) add(-8, -16, 8, -16);
        if (on & 0x02) add(8, -16, 8, 0);
        if (on & 0x04) add(8, 0, 8, 16);
        if (on & 0x08) add(-8, 16, 8, 16);
        if (on & 0x10) add(-8, 0, -8, 16);
        if (on & 0x20) add(-8, -16, -8, 0);
        if (on & 0x40) add(-8, 0, 8, 0);
        break;
      }
    }
    x += 22 * s;
  }
  const auto shape = [&](P2 p) {
    // Starts far outside any shape, so an empty text, which has no strokes, paints nothing.
    float d = 1e9f;
    for (const auto& [a, b] : strokes) d = std::min(d, sdf::Segment(p, a, b, 3.6f * s));
    return d;
  };
  // The dark rim is the same shape grown by 2.5 * s. It is painted for the whole text before any
  // white, so one character's rim cannot cover its neighbour.
  r.Fill([&](P2 p) { return shape(p) - 2.5f * s; }, kOutline);
  r.Fill(shape, kWhite);
  // The percent sign's two rings.
  if (glyphs == "%") {
    // The rings are placed round `c`, which is the character's centre only when the text is a lone
    // percent sign. At height 44 the scale is 1.1 and the upper left ring sits 8.8 left of and 11
    // above `c`.
    for (const P2 o : {P2{-8 * s, -10 * s}, P2{8 * s, 10 * s}}) {
      Outlined(
          r,
          [&](P2 p) {
            return std::abs(sdf::Circle(p, {c.x + o.x, c.y + o.y}, 5 * s)) - 2.2f * s;
          },
          kWhite, 2.0f * s);
    }
  }
}

}  // namespace

}  // namespace frontend::paint

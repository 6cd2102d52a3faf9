// Shared pieces of the program's art and the painters of each sprite family (cars, enemies,
// battle, icons, board and interface, effects; one file each). Every design is 100 units
// across, y pointing down; a painter only draws, the vocabulary in art.cpp picks it.
#pragma once

#include <vector>

#include "raster.h"

namespace frontend::paint {

inline const Rgba kOutline = Rgba::Hex(0x2b2b33);

// A shape with a dark outline of `outline` units around it.
template <class Distance>
void Outlined(Raster& r, Distance d, Rgba fill, float outline = 2.5f) {
  r.Fill([&](P2 p) { return d(p) - outline; }, kOutline);
  r.Fill(d, fill);
}

// An outlined shape with a top-lit vertical gradient between `top` and `bottom` (design y).
template <class Distance>
void Shaded(Raster& r, Distance d, Rgba base, float top, float bottom, float outline = 2.5f) {
  r.Fill([&](P2 p) { return d(p) - outline; }, kOutline);
  r.Fill(d, [&](P2 p) {
    const float t = std::clamp((p.y - top) / std::max(bottom - top, 1.0f), 0.0f, 1.0f);
    return base.Shade(1.25f - 0.45f * t);
  });
}

// A point `radius` from `centre` at `turns` of a full circle (0 is up, clockwise).
P2 OnCircle(P2 centre, float radius, float turns);
// The corners of a star of `points` tips, the first one at `turns`.
std::vector<P2> StarCorners(P2 centre, float outer, float inner, int points, float turns = 0.0f);
// A four-pointed twinkle.
void Twinkle(Raster& r, P2 centre, float size, Rgba colour);

// Cars, levels 1..30.
void PaintCar(Raster& r, int level);

// Enemies: the variant number of their kind.
void PaintRock(Raster& r, int variant);
void PaintVirus(Raster& r, int variant);
void PaintTrap(Raster& r, int variant);
void PaintBoss(Raster& r, int variant);

// The battle: bullets of each bullet row, rockets, flashes, explosions, the field.
void PaintBullet(Raster& r, int level);
void PaintRocket(Raster& r, int level);
void PaintMuzzle(Raster& r);
void PaintGlow(Raster& r);
void PaintTrail(Raster& r);
void PaintHit(Raster& r);
void PaintExplosion(Raster& r, Rgba colour);
void PaintShards(Raster& r, Rgba colour);
// 100 x 178 units: the road enemies come down, ending at the board's barrier.
void PaintField(Raster& r);
// 100 x 10 units: the line enemies must not cross.
void PaintDeathLine(Raster& r);

// Icons.
void PaintCoin(Raster& r);
void PaintCoinPile(Raster& r, int coins);
void PaintDiamond(Raster& r);
void PaintDiamondPile(Raster& r);
void PaintCoca(Raster& r);
void PaintKey(Raster& r);
void PaintStar(Raster& r, Rgba colour);
void PaintRedPack(Raster& r);
void PaintCash(Raster& r);
void PaintHeart(Raster& r);
void PaintLightning(Raster& r);
void PaintSpinArrow(Raster& r);
void PaintTimes(Raster& r, int times, Rgba colour);
void PaintLock(Raster& r);
void PaintAvatar(Raster& r);
void PaintVideo(Raster& r);
void PaintGarage(Raster& r);
void PaintHourglass(Raster& r, int days);
enum class Ability { DiscountBuy, DiscountUpgrade, CritAmount, CritRate, Damage, Earning };
void PaintAbility(Raster& r, Ability ability);
enum class Mission { Buy, Bonus, Merge, TapBox, TapItem, Upgrade, Own };
void PaintMission(Raster& r, Mission mission);
void PaintHand(Raster& r);
void PaintBin(Raster& r);

// Board and interface.
void PaintCell(Raster& r);
void PaintOutline(Raster& r);
void PaintBox(Raster& r, int kind);  // 0 plain, 1 random, 2 reward, 3 shop
void PaintGiftBox(Raster& r);
void PaintButton(Raster& r, Rgba base);
void PaintPanel(Raster& r);
void PaintBar(Raster& r);
void PaintDisc(Raster& r);
// 100 x 25 units.
void PaintTopBand(Raster& r);

// Effects.
void PaintBurst(Raster& r, Rgba colour);
void PaintFirework(Raster& r);
void PaintSunshine(Raster& r);
void PaintFlower(Raster& r);
void PaintRing(Raster& r, Rgba colour);
void PaintLevelUp(Raster& r);
void PaintSpeedUp(Raster& r);

}  // namespace frontend::paint

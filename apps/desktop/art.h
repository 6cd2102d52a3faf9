// The program's own art: the sprite ids the game names ("car_7", "number_7", "box_gift",
// "button_green", ...) and how each is drawn. Textures are painted on first use and kept.
#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "font.h"
#include "raster.h"

namespace frontend {

struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;  // texture pixels
  int height = 0;
  // Nine-slice borders: the texture pixels of each edge kept unstretched, and the size in
  // reference points they are drawn at. Zero for sprites that stretch whole.
  float borderPixels = 0.0f;
  float borderPoints = 0.0f;
};

// What an id draws; unknown ids draw a plain white rectangle.
enum class SpriteKind {
  Plain,
  Car,
  Number,
  Box,
  GiftBox,
  Cell,
  Button,
  Panel,
  Heart,
  Bar,
  Coin,
  Diamond,
  RedPack,
  Burst,
  // Enemies: `level` is the variant number of the kind.
  Rock,
  Virus,
  Trap,
  Boss,
  Bullet,
  Rocket,
  Muzzle,
  Glow,
  Trail,
  Disc,
};

struct SpriteId {
  SpriteKind kind = SpriteKind::Plain;
  int level = 0;        // cars: 1..30; enemies: the variant
  unsigned colour = 0;  // buttons and bursts: the base colour
};

// Parses an id of the vocabulary; anything else is Plain.
SpriteId ParseSpriteId(std::string_view id);

class Art {
 public:
  Art(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~Art();
  Art(const Art&) = delete;
  Art& operator=(const Art&) = delete;

  // The texture of `id` for drawing about `drawnPixels` across (a detail level is picked from
  // it), or null for a plain rectangle.
  const SpriteTexture* Get(std::string_view id, float drawnPixels);

  // The painted image of a sprite at one detail level (for tests and tools); caller frees it.
  SDL_Surface* Paint(const SpriteId& sprite, int pixels);

 private:
  // A white disc with `number` on it.
  void PaintBadge(Raster& r, P2 centre, float radius, int number);

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  // Detail levels of each id, smallest first; a null texture is not painted yet.
  static constexpr std::array<int, 3> kDetailPixels{64, 128, 256};
  std::map<std::string, std::array<SpriteTexture, kDetailPixels.size()>, std::less<>> textures_;
};

}  // namespace frontend

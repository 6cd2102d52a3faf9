// The program's own art: the sprite ids the game names ("car_7", "number_7", "box_gift",
// "button_green", ...) and how each is drawn. Textures are painted on first use and kept.
#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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
  // The board.
  Car,
  Number,
  Box,  // `level`: 0 plain, 1 random, 2 reward, 3 shop
  GiftBox,
  Cell,
  Outline,  // the glowing ring round a cell a held car can go to (white: tinted)
  Hand,
  Bin,
  // The interface.
  Button,
  Panel,
  Bar,
  Disc,
  TopBand,  // the HUD's backing along the top of the screen (white: tinted)
  // Icons.
  Heart,
  Coin,
  CoinPile,  // `level`: how many coins
  Diamond,
  DiamondPile,
  Coca,
  Key,
  Star,
  RedPack,
  Cash,
  Lightning,
  SpinArrow,
  Times,  // `level`: the factor
  Lock,
  Avatar,  // a player without a picture of their own
  Video,
  Garage,
  Boost,    // `level`: the days of earnings it gives
  Ability,  // `level`: the ability's index
  Mission,  // `level`: the mission's index
  // Effects.
  Burst,
  Firework,
  Sunshine,
  Flower,
  Ring,
  LevelUp,
  SpeedUp,
  // Enemies: `level` is the variant number of the kind.
  Rock,
  Virus,
  Trap,
  Boss,
  // The battle: bullets and rockets of each bullet row (`level`).
  Bullet,
  Rocket,
  Muzzle,
  Glow,
  Trail,
  Hit,
  Explosion,
  Shards,
  Field,
  DeathLine,
};

struct SpriteId {
  SpriteKind kind = SpriteKind::Plain;
  int level = 0;        // cars: 1..30; enemies: the variant; see the kinds
  unsigned colour = 0;  // buttons, bursts, stars, rings, explosions: the base colour
};

// Every sprite id the art draws, family by family, in the order a contact sheet shows them.
struct SpriteFamily {
  const char* title;
  std::vector<std::string> ids;
};
const std::vector<SpriteFamily>& SpriteCatalogue();

// Height over width of a sprite's design (1 for all but the battle field and its line).
float AspectOf(SpriteKind kind);

// Parses an id of the vocabulary; anything else is Plain.
SpriteId ParseSpriteId(std::string_view id);

class Art {
 public:
  Art(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~Art();
  Art(const Art&) = delete;
  Art& operator=(const Art&) = delete;

  // The texture of `id` for drawing about `drawnPixels` across (a detail level is picked from
  // it), or null for a plain rectangle. A run-time picture's id draws its pixels.
  const SpriteTexture* Get(std::string_view id, float drawnPixels);

  // The painted image of a sprite `pixels` wide (for tests and tools); caller frees it.
  SDL_Surface* Paint(const SpriteId& sprite, int pixels);

  // A small white texture that plain rectangles are drawn as, tinted.
  SpriteTexture Plain();

 private:
  // A white disc with `number` on it.
  void PaintBadge(Raster& r, P2 centre, float radius, int number);
  SpriteTexture MakeTexture(SDL_Surface* surface);
  // The texture of a run-time picture, made on first use; null once the picture is gone.
  const SpriteTexture* PictureTexture(std::string_view id);

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  // Detail levels of each id (texture widths), smallest first; a null texture is not painted
  // yet. A sprite is drawn from the smallest level at least its drawn size, scaled down.
  static constexpr std::array<int, 8> kDetailPixels{32, 48, 64, 96, 128, 192, 256, 384};
  std::map<std::string, std::array<SpriteTexture, kDetailPixels.size()>, std::less<>> textures_;
  SpriteTexture plain_;
  std::map<std::string, SpriteTexture, std::less<>> pictures_;
};

}  // namespace frontend

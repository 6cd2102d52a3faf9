// The sprite vocabulary: which painter draws each id the game names, the contact sheet's
// catalogue of them, and the texture cache. Each family's painters live in art_<family>.cpp.
#include "art.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "art_paint.h"
#include "platform/picture.h"
#include "raster.h"

namespace frontend {
namespace {

constexpr float kUnits = 100.0f;  // every design is 100 units across

// Nine-sliced sprites: a 96-pixel texture whose 40-pixel edges are drawn 20 points wide.
constexpr int kSlicedPixels = 96;
// Two 40-pixel edges leave 96 - 80 = 16 pixels of stretchable middle, so the border must stay
// below half of kSlicedPixels or there is no centre to stretch.
constexpr float kSlicedBorderPixels = 40.0f;
constexpr float kSlicedBorderPoints = 20.0f;
// The battle field is one smooth picture drawn across the whole view: it is painted at
// this width and scaled, rather than at the width of a window.
constexpr int kFieldPixels = 384;

// A button colour as 0xRRGGBB, looked up by the text that follows "button_" in an id.
struct NamedColour {
  std::string_view name;
  unsigned rgb;
};
constexpr NamedColour kButtonColours[] = {
    {"green", 0x4cbf4c}, {"yellow", 0xf5b921}, {"orange", 0xf58a21},
    {"blue", 0x3a8ee6},  {"red", 0xe5484d},    {"purple", 0x9b59d0},
    {"grey", 0x9aa0a6},  {"gray", 0x9aa0a6},   {"white", 0xf4f4f4},
};
// The same value as "blue": a button id with an unlisted colour is still drawn, in blue.
constexpr unsigned kDefaultButton = 0x3a8ee6;

// Ids that name one fixed sprite.
struct Fixed {
  std::string_view id;
  // The kind picks the painter in Art::Paint. The second value is a variant, count or factor
  // depending on the kind, and the third is a colour that many painters ignore.
  SpriteId sprite;
};
// ParseSpriteId matches these whole ids before it tries any prefix, and SpriteCatalogue lists
// icons and effects in this order. Several ids may share one sprite ("coin" and "currency_cash"),
// but Art caches by id, so they get separate textures.
const Fixed kFixed[] = {
    // The board.
    {"box", {SpriteKind::Box, 0, 0}},
    {"box_random", {SpriteKind::Box, 1, 0}},
    {"box_reward", {SpriteKind::Box, 2, 0}},
    {"box_shop", {SpriteKind::Box, 3, 0}},
    {"box_gift", {SpriteKind::GiftBox, 0, 0}},
    {"cell", {SpriteKind::Cell, 0, 0}},
    {"cell_outline", {SpriteKind::Outline, 0, 0}},
    {"tutorial_hand", {SpriteKind::Hand, 0, 0}},
    {"trash_bin", {SpriteKind::Bin, 0, 0}},
    // The interface.
    {"panel", {SpriteKind::Panel, 0, 0}},
    {"bar", {SpriteKind::Bar, 0, 0}},
    {"wheel_disc", {SpriteKind::Disc, 0, 0}},
    {"hud_top_band", {SpriteKind::TopBand, 0, 0}},
    {"heart", {SpriteKind::Heart, 0, 0}},
    // Currencies: the HUD's, the currency table's and the shops'.
    {"coin", {SpriteKind::Coin, 0, 0}},
    {"currency_cash", {SpriteKind::Coin, 0, 0}},
    {"item_coins", {SpriteKind::CoinPile, 3, 0}},
    {"bonus_cash", {SpriteKind::CoinPile, 3, 0}},
    {"bonus_cash_video", {SpriteKind::CoinPile, 5, 0}},
    {"diamond", {SpriteKind::Diamond, 0, 0}},
    {"currency_diamonds", {SpriteKind::Diamond, 0, 0}},
    {"item_diamonds", {SpriteKind::DiamondPile, 0, 0}},
    {"bonus_diamonds", {SpriteKind::DiamondPile, 0, 0}},
    {"reward_diamonds", {SpriteKind::DiamondPile, 0, 0}},
    {"coca", {SpriteKind::Coca, 0, 0}},
    {"currency_coca", {SpriteKind::Coca, 0, 0}},
    {"currency_ads", {SpriteKind::Video, 0, 0}},
    {"currency_lock", {SpriteKind::Lock, 0, 0}},
    {"avatar_default", {SpriteKind::Avatar, 0, 0}},
    {"currency_garage", {SpriteKind::Garage, 0, 0}},
    {"key", {SpriteKind::Key, 0, 0}},
    {"star", {SpriteKind::Star, 0, 0xffd54a}},
    {"red_pack", {SpriteKind::RedPack, 0, 0}},
    {"reward_red_pack", {SpriteKind::RedPack, 0, 0}},
    {"reward_cash", {SpriteKind::Cash, 0, 0}},
    // Rewards of the login calendar and the wheels.
    {"reward_box", {SpriteKind::Box, 2, 0}},
    {"bonus_box", {SpriteKind::Box, 1, 0}},
    {"reward_x5_coins", {SpriteKind::Times, 5, 0xf5b921}},
    {"bonus_x5_coins", {SpriteKind::Times, 5, 0xf5b921}},
    {"reward_speed_up", {SpriteKind::Lightning, 0, 0}},
    {"reward_wheel_double", {SpriteKind::Times, 2, 0xff6fa8}},
    {"reward_wheel_turn", {SpriteKind::SpinArrow, 0, 0}},
    // Abilities of the upgrade shop.
    {"equipment_icon_discount_buy", {SpriteKind::Ability, 0, 0}},
    {"equipment_icon_discount_upgrade_items", {SpriteKind::Ability, 1, 0}},
    {"equipment_icon_increase_crit_amount", {SpriteKind::Ability, 2, 0}},
    {"equipment_icon_increase_crit_rate", {SpriteKind::Ability, 3, 0}},
    {"equipment_icon_increase_damage", {SpriteKind::Ability, 4, 0}},
    {"equipment_icon_increase_earn_coins", {SpriteKind::Ability, 5, 0}},
    // Missions.
    {"mission_buy_item", {SpriteKind::Mission, 0, 0}},
    {"mission_get_bonus", {SpriteKind::Mission, 1, 0}},
    {"mission_merge", {SpriteKind::Mission, 2, 0}},
    {"mission_tap_box", {SpriteKind::Mission, 3, 0}},
    {"mission_tap_item", {SpriteKind::Mission, 4, 0}},
    {"mission_upgrade_item", {SpriteKind::Mission, 5, 0}},
    {"mission_own_item", {SpriteKind::Mission, 6, 0}},
    // Effects.
    {"fx_firework", {SpriteKind::Firework, 0, 0}},
    {"fx_sunshine", {SpriteKind::Sunshine, 0, 0}},
    {"fx_flower", {SpriteKind::Flower, 0, 0}},
    {"fx_star", {SpriteKind::Star, 0, 0xfff27a}},
    {"fx_tap", {SpriteKind::Ring, 0, 0xffffff}},
    {"fx_tap_coins", {SpriteKind::Ring, 0, 0xffc83d}},
    {"fx_tap_diamonds", {SpriteKind::Ring, 0, 0x6fd3ff}},
    {"fx_level_up", {SpriteKind::LevelUp, 0, 0}},
    {"fx_speed_up", {SpriteKind::SpeedUp, 0, 0}},
    // The battle.
    {"fx_muzzle", {SpriteKind::Muzzle, 0, 0}},
    {"bullet_glow", {SpriteKind::Glow, 0, 0}},
    {"bullet_trail", {SpriteKind::Trail, 0, 0}},
    {"fx_hit", {SpriteKind::Hit, 0, 0}},
    {"fx_rocket_explode", {SpriteKind::Explosion, 0, 0xff7a1a}},
    // Enemies breaking: traps blow up, viruses burst.
    {"fx_trap_explode", {SpriteKind::Explosion, 0, 0xff5a2e}},
    {"fx_virus_explode", {SpriteKind::Shards, 0, 0x8fe36b}},
    {"battle_field", {SpriteKind::Field, 0, 0}},
    {"death_line", {SpriteKind::DeathLine, 0, 0}},
};

// Ids with a number: a prefix and the highest number it takes.
struct Numbered {
  std::string_view prefix;
  SpriteKind kind;
  // Inclusive; the lowest number accepted is 1 for every prefix.
  int highest;
};
// The first matching prefix decides, so "car_lane_" must stand before "car_". The other way round,
// "car_lane_5" would match "car_", leave "lane_5" as its number and be refused.
constexpr Numbered kNumbered[] = {
    {"car_lane_", SpriteKind::Car, 30},  // a car on its lane: the car itself
    {"car_", SpriteKind::Car, 30},         {"number_", SpriteKind::Number, 999},
    {"bullet_", SpriteKind::Bullet, 30},   {"rocket_", SpriteKind::Rocket, 30},
    {"enemy_rock_", SpriteKind::Rock, 3},  {"enemy_virus_", SpriteKind::Virus, 8},
    {"enemy_trap_", SpriteKind::Trap, 14}, {"enemy_boss_", SpriteKind::Boss, 3},
};

// Reads the whole of `digits` as a number from 1 to `highest`, or gives nothing. With a highest of
// 30, "12" gives 12, while "0", "31", "12a" and an empty string all give nothing.
std::optional<int> ParseNumber(std::string_view digits, int highest) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops quietly at the first character that is not a digit, so the end has to be
  // compared to refuse "12a". Overflow and empty input arrive here as an error code.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value < 1 || value > highest) return std::nullopt;
  return value;
}

// Whether every pixel of an RGBA32 surface is fully opaque.
bool Opaque(SDL_Surface* surface) {
  // The loop below relies on four bytes per pixel with alpha last, which RGBA32 guarantees on
  // either byte order. Another format counts as not opaque, which merely costs blending.
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  SDL_LockSurface(surface);
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    // Rows are stepped by pitch, since SDL may pad a row beyond width * 4 bytes.
    const auto* row = static_cast<const Uint8*>(surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      // One translucent pixel settles the answer. The flag also ends the outer loop, so the
      // surface is still unlocked on the way out.
      if (row[std::ptrdiff_t{x} * 4 + 3] != 255) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

// The kinds drawn as nine slices. Paint gives them a fixed size and pixel units, and Get keeps
// them at one detail level and fills in their borders, so a new sliced kind belongs here and its
// painter must work in those units.
bool Sliced(SpriteKind kind) {
  return kind == SpriteKind::Button || kind == SpriteKind::Panel || kind == SpriteKind::Bar;
}

}  // namespace

// Turns a game id into the sprite to paint, trying exact ids, then numbered prefixes, then boost
// offers, then buttons. An id that nothing matches gives a default SpriteId. It keeps no state, so
// Get can call it on every lookup.
SpriteId ParseSpriteId(std::string_view id) {
  for (const auto& fixed : kFixed) {
    if (id == fixed.id) return fixed.sprite;
  }
  for (const auto& numbered : kNumbered) {
    if (!id.starts_with(numbered.prefix)) continue;
    if (const auto n = ParseNumber(id.substr(numbered.prefix.size()), numbered.highest)) {
      return {numbered.kind, *n, 0};
    }
    // Once a prefix has matched, a bad number ends the search: "car_31" is refused here and later
    // rows are not tried.
    return {};
  }
  // The boost shop's offers ("boost_1_day" ... "boost_30_day") give coins worth those days.
  if (id.starts_with("boost_") && id.ends_with("_day")) {
    // Ten is the length of "boost_" plus "_day": "boost_30_day" has 12 characters, so 2 are taken
    // from position 6, giving "30". In "boost_day" the two parts share an underscore and 9 - 10
    // wraps to a huge count; substr then cuts it to "day", which is not a number.
    if (const auto days = ParseNumber(id.substr(6, id.size() - 10), 365)) {
      return {SpriteKind::Boost, *days, 0};
    }
    return {};
  }
  if (id.starts_with("button_")) {
    // Seven is the length of "button_".
    const std::string_view suffix = id.substr(7);
    for (const auto& named : kButtonColours) {
      if (suffix == named.name) return {SpriteKind::Button, 0, named.rgb};
    }
    return {SpriteKind::Button, 0, kDefaultButton};
  }
  return {};
}

// Builds the families on the first call and returns the same list afterwards, so the reference
// stays valid for the rest of the program. Ids are kept as strings in the game's own spelling,
// ready for Art::Get.
const std::vector<SpriteFamily>& SpriteCatalogue() {
  static const std::vector<SpriteFamily> catalogue = [] {
    std::vector<SpriteFamily> families;
    const auto numbered = [](const std::string& prefix, int first, int last) {
      std::vector<std::string> ids;
      for (int i = first; i <= last; ++i) ids.push_back(prefix + std::to_string(i));
      return ids;
    };
    families.push_back({"车辆 1-30", numbered("car_", 1, 30)});
    families.push_back({"箱子", {"box", "box_random", "box_reward", "box_shop", "box_gift"}});
    std::vector<std::string> enemies = numbered("enemy_rock_", 1, 3);
    for (auto& more : {numbered("enemy_virus_", 1, 8), numbered("enemy_trap_", 1, 14),
                       numbered("enemy_boss_", 1, 3)}) {
      enemies.insert(enemies.end(), more.begin(), more.end());
    }
    families.push_back({"敌人", enemies});
    // ParseSpriteId accepts 1 to 30 for both bullets and rockets; the sheet shows one shot per
    // number, 19 bullets followed by 11 rockets.
    std::vector<std::string> shots = numbered("bullet_", 1, 19);
    for (auto& more : numbered("rocket_", 20, 30)) shots.push_back(more);
    families.push_back({"子弹", shots});
    std::vector<std::string> icons;
    for (const auto& fixed : kFixed) {
      const SpriteKind k = fixed.sprite.kind;
      // These comparisons depend on the declaration order of SpriteKind. Moving an enumerator, or
      // adding one inside the range, changes which fixed ids appear on the sheet.
      const bool icon = k >= SpriteKind::Heart && k <= SpriteKind::Mission;
      if (icon || (k >= SpriteKind::Cell && k <= SpriteKind::Bin)) {
        icons.emplace_back(fixed.id);
      }
    }
    // Boost ids carry a number and so are not in kFixed; a few lengths are listed by hand.
    for (const char* boost : {"boost_1_day", "boost_7_day", "boost_14_day", "boost_30_day"}) {
      icons.emplace_back(boost);
    }
    families.push_back({"图标", icons});
    std::vector<std::string> effects;
    for (const auto& fixed : kFixed) {
      const SpriteKind k = fixed.sprite.kind;
      // Two ranges of SpriteKind, again by declaration order; the kinds between them are left out
      // of this family.
      if ((k >= SpriteKind::Burst && k <= SpriteKind::SpeedUp) ||
          (k >= SpriteKind::Muzzle && k <= SpriteKind::Shards)) {
        effects.emplace_back(fixed.id);
      }
    }
    families.push_back({"特效", effects});
    families.push_back({"界面",
                        {"button_green", "button_yellow", "button_blue", "button_red",
                         "button_purple", "button_grey", "panel", "bar", "wheel_disc", "number_7",
                         "death_line", "hud_top_band", "battle_field"}});
    return families;
  }();
  return catalogue;
}

// Height divided by width. Paint multiplies the pixel width by it, so a field 384 pixels wide is
// 683 high (683.52 cut down).
float AspectOf(SpriteKind kind) {
  if (kind == SpriteKind::Field) return 1.78f;
  if (kind == SpriteKind::DeathLine) return 0.1f;
  if (kind == SpriteKind::TopBand) return 0.25f;
  return 1.0f;
}

// Draws a white disc with a dark number on it. Every size is a fraction of `radius`, so the badge
// keeps its proportions wherever it is placed.
void Art::PaintBadge(Raster& r, P2 centre, float radius, int number) {
  paint::Outlined(
      r, [&](P2 p) { return sdf::Circle(p, centre, radius); }, Rgba::Hex(0xffffff), radius * 0.18f);
  // Rendered large and scaled down by the painter, so small detail levels stay legible.
  TTF_Font* font =
      fonts_.At(std::max(8, static_cast<int>(radius * 2.0f * r.pixelsPerUnit())), true);
  // Without a font, or if the text cannot be rendered, the disc stays and just lacks its number.
  if (!font) return;
  const std::string digits = std::to_string(number);
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, digits.c_str(), SDL_Color{40, 40, 48, 255});
  if (!text) return;
  // More digits make a wider text, so it is set lower to fit the disc. At radius 44, "7" is 83.6
  // units high, "12" is 68.2 and "999" is 52.8.
  const float height = radius * (digits.size() > 2 ? 1.2f : digits.size() > 1 ? 1.55f : 1.9f);
  r.Stamp(text, centre, height);
  // SDL_ttf hands the rendered text to the caller, so it is freed once stamped. The font belongs
  // to fonts_ and is left alone.
  SDL_FreeSurface(text);
}

// Paints one sprite at the given pixel width into a new surface that the caller owns; Get passes
// it straight to MakeTexture, which frees it. The width is a request: sliced kinds replace it with
// 96 and the field caps it at 384.
SDL_Surface* Art::Paint(const SpriteId& sprite, int pixels) {
  using namespace paint;
  const bool sliced = Sliced(sprite.kind);
  if (sliced) pixels = kSlicedPixels;
  if (sprite.kind == SpriteKind::Field) pixels = std::min(pixels, kFieldPixels);
  // The floor of 1 matters for flat sprites: a death line less than 10 pixels wide would otherwise
  // be cut to a height of 0.
  const int high =
      std::max(1, static_cast<int>(static_cast<float>(pixels) * AspectOf(sprite.kind)));
  // Sliced painters work in a space of 96 units over 96 pixels, one unit per pixel, so their edges
  // line up with the 40-pixel border. The other painters use 100 units at any resolution.
  Raster r(pixels, high, sliced ? static_cast<float>(kSlicedPixels) : kUnits);
  // Used by the button, star, times, burst, ring, explosion and shards painters; the other kinds
  // ignore it.
  const Rgba colour = Rgba::Hex(sprite.colour);
  // There is no default case, so a new SpriteKind without a case here compiles but paints nothing.
  switch (sprite.kind) {
    case SpriteKind::Car:
      PaintCar(r, sprite.level);
      break;
    case SpriteKind::Number:
      // Centred in the 100-unit square; a radius of 44 leaves 6 units of margin on each side.
      PaintBadge(r, {50, 50}, 44.0f, sprite.level);
      break;
    // Here level is a variant rather than a rank: kFixed uses 0 for the ordinary box, 1 for
    // random, 2 for reward and 3 for shop.
    case SpriteKind::Box:
      PaintBox(r, sprite.level);
      break;
    case SpriteKind::GiftBox:
      PaintGiftBox(r);
      break;
    case SpriteKind::Cell:
      PaintCell(r);
      break;
    case SpriteKind::Outline:
      PaintOutline(r);
      break;
    case SpriteKind::Hand:
      PaintHand(r);
      break;
    case SpriteKind::Bin:
      PaintBin(r);
      break;
    case SpriteKind::Button:
      PaintButton(r, colour);
      break;
    case SpriteKind::Panel:
      PaintPanel(r);
      break;
    case SpriteKind::Bar:
      PaintBar(r);
      break;
    case SpriteKind::Disc:
      PaintDisc(r);
      break;
    case SpriteKind::TopBand:
      PaintTopBand(r);
      break;
    case SpriteKind::Heart:
      PaintHeart(r);
      break;
    case SpriteKind::Coin:
      PaintCoin(r);
      break;
    case SpriteKind::CoinPile:
      PaintCoinPile(r, sprite.level);
      break;
    case SpriteKind::Diamond:
      PaintDiamond(r);
      break;
    case SpriteKind::DiamondPile:
      PaintDiamondPile(r);
      break;
    case SpriteKind::Coca:
      PaintCoca(r);
      break;
    case SpriteKind::Key:
      PaintKey(r);
      break;
    case SpriteKind::Star:
      PaintStar(r, colour);
      break;
    case SpriteKind::RedPack:
      PaintRedPack(r);
      break;
    case SpriteKind::Cash:
      PaintCash(r);
      break;
    case SpriteKind::Lightning:
      PaintLightning(r);
      break;
    case SpriteKind::SpinArrow:
      PaintSpinArrow(r);
      break;
    case SpriteKind::Times:
      PaintTimes(r, sprite.level, colour);
      break;
    case SpriteKind::Lock:
      PaintLock(r);
      break;
    case SpriteKind::Avatar:
      PaintAvatar(r);
      break;
    case SpriteKind::Video:
      PaintVideo(r);
      break;
    case SpriteKind::Garage:
      PaintGarage(r);
      break;
    // Level holds the number of days, from 1 to 365.
    case SpriteKind::Boost:
      PaintHourglass(r, sprite.level);
      break;
    // The number comes from kFixed (0 to 5) and is cast unchecked, so the order of the Ability
    // enumerators and the numbers in that table must change together.
    case SpriteKind::Ability:
      PaintAbility(r, static_cast<Ability>(sprite.level));
      break;
    // The same bond as for abilities, here between Mission and the numbers 0 to 6 in kFixed.
    case SpriteKind::Mission:
      PaintMission(r, static_cast<Mission>(sprite.level));
      break;
    case SpriteKind::Burst:
      PaintBurst(r, colour);
      break;
    case SpriteKind::Firework:
      PaintFirework(r);
      break;
    case SpriteKind::Sunshine:
      PaintSunshine(r);
      break;
    case SpriteKind::Flower:
      PaintFlower(r);
      break;
    case SpriteKind::Ring:
      PaintRing(r, colour);
      break;
    case SpriteKind::LevelUp:
      PaintLevelUp(r);
      break;
    case SpriteKind::SpeedUp:
      PaintSpeedUp(r);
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
      PaintBullet(r, sprite.level);
      break;
    case SpriteKind::Rocket:
      PaintRocket(r, sprite.level);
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
    case SpriteKind::Hit:
      PaintHit(r);
      break;
    case SpriteKind::Explosion:
      PaintExplosion(r, colour);
      break;
    case SpriteKind::Shards:
      PaintShards(r, colour);
      break;
    case SpriteKind::Field:
      PaintField(r);
      break;
    case SpriteKind::DeathLine:
      PaintDeathLine(r);
      break;
    // Get returns before painting this kind; the white texture for it comes from Art::Plain.
    case SpriteKind::Plain:
      break;
  }
  return r.ToSurface();
}

// Takes over `surface` and frees it whether or not the upload works, so callers must not touch it
// afterwards. A null surface gives an empty SpriteTexture, which lets callers pass on a failed
// allocation unchecked.
SpriteTexture Art::MakeTexture(SDL_Surface* surface) {
  SpriteTexture made;
  if (!surface) return made;
  made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  made.width = surface->w;
  made.height = surface->h;
  // Must come before the surface is freed, because it reads the pixels.
  const bool opaque = Opaque(surface);
  SDL_FreeSurface(surface);
  // Returns a fresh value so that the width and height set above do not survive without a texture.
  if (!made.texture) return {};
  // Opaque art (the battle field) is copied without blending, which is far cheaper.
  SDL_SetTextureBlendMode(made.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Sprites are drawn scaled down from the next larger detail level: filtered, not picked.
  SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
  return made;
}

// A small all-white texture, made on first use. The returned copy shares the texture handle, which
// Art still owns and destroys. If making it failed, the next call tries again.
SpriteTexture Art::Plain() {
  if (!plain_.texture) {
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    if (white) SDL_FillRect(white, nullptr, 0xffffffff);
    plain_ = MakeTexture(white);
    // Overrides the linear filtering that MakeTexture has just set.
    if (plain_.texture) SDL_SetTextureScaleMode(plain_.texture, SDL_ScaleModeNearest);
  }
  return plain_;
}

// Gives the texture of a picture held by platform::Pictures, uploading it on first use. The
// picture is looked up again on every call, which is how a removal is noticed; its texture is then
// freed the next time that id is asked for, or by the destructor.
const SpriteTexture* Art::PictureTexture(std::string_view id) {
  const platform::Picture* picture = platform::Pictures::Find(id);
  auto it = pictures_.find(id);
  if (!picture) {
    // Its ids are never reused, so a texture left by a removed picture is only freed.
    if (it != pictures_.end()) {
      SDL_DestroyTexture(it->second.texture);
      pictures_.erase(it);
    }
    return nullptr;
  }
  // A cached texture is returned without comparing pixels, so new pixels under the same id would
  // not show.
  if (it != pictures_.end()) return &it->second;
  // Copied, so the texture does not depend on the kept pixels living on.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture->width, picture->height, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_LockSurface(surface);
  // The picture's rows are packed at width * 4 bytes (200 for a width of 50), while the surface's
  // rows are pitch bytes apart. That is why rows are copied one by one instead of as one block.
  const std::size_t row = static_cast<std::size_t>(picture->width) * 4;
  for (int y = 0; y < picture->height; ++y) {
    std::memcpy(
        static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
        picture->rgba.data() + row * static_cast<std::size_t>(y), row);
  }
  SDL_UnlockSurface(surface);
  SpriteTexture made = MakeTexture(surface);
  // Failures are not cached, so the next request tries the upload again.
  if (!made.texture) return nullptr;
  return &pictures_.emplace(std::string(id), made).first->second;
}

// Finds or paints the texture for an id at a detail level that suits `drawnPixels`, its width on
// screen. Null means that there is no such sprite or that the texture could not be made. The
// pointer leads into Art's cache: the caller must not destroy the texture.
const SpriteTexture* Art::Get(std::string_view id, float drawnPixels) {
  if (platform::Pictures::IsPictureSprite(id)) return PictureTexture(id);
  const SpriteId sprite = ParseSpriteId(id);
  if (sprite.kind == SpriteKind::Plain) return nullptr;
  auto it = textures_.find(id);
  // Adds a row of empty slots, one per detail level; painting waits until a level is needed. The
  // key is a copy, because the view may not outlive the call.
  if (it == textures_.end()) it = textures_.emplace(std::string(id), decltype(it->second){}).first;
  const bool sliced = Sliced(sprite.kind);
  std::size_t level = 0;
  // Picks the smallest level at least as wide as the drawing, or the last one if none is. If the
  // sizes were 64, 128 and 256, then 100 would take 128, 128 would take 128 and 300 would take
  // 256. This needs kDetailPixels in ascending order. Sliced sprites stay at level 0, as their
  // size is fixed.
  while (!sliced && level + 1 < kDetailPixels.size() &&
         static_cast<float>(kDetailPixels[level]) < drawnPixels) {
    ++level;
  }
  SpriteTexture& slot = it->second[level];
  if (!slot.texture) {
    slot = MakeTexture(Paint(sprite, kDetailPixels[level]));
    // The slot stays empty after a failure, so a later call paints it again.
    if (!slot.texture) return nullptr;
    if (sliced) {
      slot.borderPixels = kSlicedBorderPixels;
      slot.borderPoints = kSlicedBorderPoints;
    }
  }
  return &slot;
}

// Has to run while the SDL renderer still exists, since destroying a renderer also frees its
// textures and these calls would then use dead handles.
Art::~Art() {
  for (auto& [id, levels] : textures_) {
    for (auto& slot : levels) {
      // Levels that were never drawn have no texture.
      if (slot.texture) SDL_DestroyTexture(slot.texture);
    }
  }
  // No null check is needed, as PictureTexture stores an entry only once its texture exists.
  for (auto& [id, picture] : pictures_) SDL_DestroyTexture(picture.texture);
  if (plain_.texture) SDL_DestroyTexture(plain_.texture);
}

}  // namespace frontend

// The bullet manager, the battle pools and their placeholder art.
#include "game/BattleBuilder.h"

#include <string>

#include "battle/BulletsManager.h"
#include "battle/FxTextDamage.h"
#include "battle/NormalBullet.h"
#include "battle/RockBullet.h"
#include "core/PoolComponent.h"
#include "core/PoolRegister.h"
#include "platform/widgets.h"

namespace {

using PoolId = PoolEnums::PoolId;

// Above the cars (5), under their level badges (12) and the reward effects (20).
constexpr int kBulletOrder = 8;
constexpr int kFlashOrder = 9;
constexpr int kHitOrder = 10;

// Bullets per template at start: a row of four twin-gun cars firing three-bullet volleys
// keeps about this many of one level in the air; more are made when needed.
constexpr int kBulletCopies = 12;
constexpr platform::Vec2 kBulletSize{0.26f, 0.52f};
constexpr platform::Vec2 kRocketSize{0.36f, 0.8f};
constexpr float kExplosionRadius = 1.5f;

platform::SpriteRenderer& AddSprite(platform::Node& node, const char* sprite, platform::Vec2 size,
                                    int order) {
  node.SetSize(size);
  auto& renderer = node.Add<platform::SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.sortingOrder = order;
  return renderer;
}

PoolTemplate BulletTemplate(const BulletsData& row) {
  const bool rocket = row.Level >= BattleBuilder::kFirstRocketLevel;
  return [row, rocket](platform::Node& node) {
    const platform::Vec2 size = rocket ? kRocketSize : kBulletSize;
    // The glow and the trail sit under the bullet, in the tree before it.
    platform::Node& glow = node.AddChild("boost");
    auto& glowSprite = AddSprite(glow, "bullet_glow", size * 2.0f, kBulletOrder - 1);
    glow.SetActive(false);
    platform::Node& trail = node.AddChild("DamageEffect");
    trail.SetLocalPosition({0.0f, -size.y, 0.0f});
    AddSprite(trail, "bullet_trail", {size.x, size.y * 1.5f}, kBulletOrder - 1);
    trail.SetActive(false);
    // Each bullet row has its own look: "bullet_3", "rocket_24".
    const std::string look = (rocket ? "rocket_" : "bullet_") + std::to_string(row.Level);
    auto& sprite = AddSprite(node, look.c_str(), size, kBulletOrder);
    BulletsBehaviour* bullet = nullptr;
    if (rocket) {
      auto& rock = node.Add<RockBullet>();
      rock.size_explode = kExplosionRadius;
      bullet = &rock;
    } else {
      bullet = &node.Add<NormalBullet>();
    }
    bullet->BulletsProperty = row;
    bullet->sprite_renderer = &sprite;
    bullet->SpriteRenderer = &glowSprite;
    bullet->box_cast_size_renderer = {size.y, size.x};  // turned by the cast's 90 degrees
  };
}

// A flash that shows for `duration` and returns itself.
PoolTemplate FlashTemplate(PoolId poolID, const char* sprite, float size, int order,
                           float duration) {
  return [poolID, sprite, size, order, duration](platform::Node& node) {
    AddSprite(node, sprite, {size, size}, order);
    auto& timer = node.Add<PoolComponent>();
    timer.poolID = poolID;
    timer.duration = duration;
  };
}

PoolTemplate DamageTextTemplate(PoolId poolID, float fontSize, platform::Color colour) {
  return [poolID, fontSize, colour](platform::Node& node) {
    node.SetSize({240, fontSize * 1.5f});
    auto& text = node.Add<platform::Text>();
    text.fontSize = fontSize;
    text.color = colour;
    text.bold = true;
    // Room for any amount text, so that showing one never grows the string.
    text.text.reserve(32);
    auto& fx = node.Add<FxTextDamage>();
    fx.text_damage = &text;
    fx.PoolId = poolID;
  };
}

}  // namespace

void BattleBuilder::Build(platform::Scene& scene, const GameData& gameData) {
  scene.world().AddChild("BulletsManager").Add<BulletsManager>();

  auto& world = scene.world().AddChild("PoolRegister-Battle").Add<PoolRegister>();
  for (const BulletsData& row : gameData.BulletsData.BulletsProperties) {
    world.poolData.push_back({row.BulletId, BulletTemplate(row), kBulletCopies, true});
  }
  BuildHitEffects(scene, world);
}

void BattleBuilder::BuildHitEffects(platform::Scene& scene, PoolRegister& world) {
  world.poolData.push_back({PoolId::Muzzle,
                            FlashTemplate(PoolId::Muzzle, "fx_muzzle", 0.7f, kFlashOrder, 0.08f),
                            16, true});
  world.poolData.push_back(
      {PoolId::FxExplodeNormalBullet,
       FlashTemplate(PoolId::FxExplodeNormalBullet, "fx_hit", 0.9f, kHitOrder, 0.2f), 32, true});
  world.poolData.push_back({PoolId::FxRocketExplode,
                            FlashTemplate(PoolId::FxRocketExplode, "fx_rocket_explode",
                                          kExplosionRadius * 2.0f, kHitOrder, 0.35f),
                            10, true});

  // Damage numbers are interface texts placed over the world point they belong to.
  auto& texts = scene.canvas().AddChild("PoolRegister-DamageTexts").Add<PoolRegister>();
  texts.poolData = {
      {PoolId::FxTextDamage,
       DamageTextTemplate(PoolId::FxTextDamage, 24.0f, platform::Color::Hex(0xffffff)), 48, true},
      {PoolId::FxTextCritDamage,
       DamageTextTemplate(PoolId::FxTextCritDamage, 36.0f, platform::Color::Hex(0xff5a36)), 24,
       true},
  };
}

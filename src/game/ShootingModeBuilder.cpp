// The shooting mode's scene: managers, car, pools, boundary and HUD, from its design table.
#include "game/ShootingModeBuilder.h"

#include <cmath>
#include <string>

#include "battle/EnemyBehaviour.h"
#include "core/PoolComponent.h"
#include "core/PoolManager.h"
#include "core/PoolRegister.h"
#include "game/BattleBuilder.h"
#include "game/SoundBuilder.h"
#include "game/WidgetBuild.h"
#include "mode/BoundaryManager.h"
#include "mode/DirectMoving.h"
#include "mode/Enemy.h"
#include "mode/GameMODActionManager.h"
#include "mode/GameModeManager.h"
#include "mode/ModeTags.h"
#include "mode/PlayerCar.h"
#include "mode/PlayerCarMoving.h"
#include "mode/PlayerCarShooting.h"
#include "mode/Projectile.h"
#include "mode/ShootingRound.h"
#include "mode/StarField.h"
#include "mode/UIShootingMode.h"
#include "platform/physics.h"
#include "platform/widgets.h"
#include "ui/ApplicationLanguage.h"

namespace {

using PoolId = PoolEnums::PoolId;
using widget_build::AddButton;
using widget_build::AddLabel;
using widget_build::AddNode;

// The enemies' shots and the enemies' break take ids that no other template of this scene uses.
constexpr PoolId kEnemyShotPool = PoolId::Enemy;
constexpr PoolId kEnemyBreakPool = EnemyBehaviour::FxVirusEnemyExplode;
constexpr const char* kManager = "UIShootingMode";

// Higher orders draw over lower ones: backdrop -10, stars -9, car 5, enemies 7, shots 8, breaks
// 11. The stars need to stay above the backdrop, which is opaque and fills the view.
constexpr int kBackgroundOrder = -10;
constexpr int kCarOrder = 5;
constexpr int kEnemyOrder = 7;
constexpr int kShotOrder = 8;
constexpr int kBreakOrder = 11;
constexpr float kBreakSeconds = 0.45f;
constexpr platform::Vec2 kCarSize{1.3f, 1.3f};
// The car's hit box is smaller than its drawing, and an enemy's a little smaller than its own,
// so that only a real hit counts.
constexpr platform::Vec2 kCarHitBox{0.6f, 0.8f};
// A share of the full drawn size, used as a radius. Half the size would be 0.5, so an enemy of
// size 2 gets a radius of 0.84 where its drawing reaches 1.0.
constexpr float kEnemyHitShare = 0.42f;
constexpr platform::Vec2 kShotSize{0.2f, 0.45f};
constexpr platform::Vec2 kEnemyShotSize{0.26f, 0.4f};
// The two guns sit at the car's front corners, turned a little outwards.
constexpr float kGunX = 0.3f;
constexpr float kGunY = 0.55f;
constexpr float kGunTurnDegrees = 2.0f;
// Copies at start; every pool may grow.
constexpr int kShotCopies = 24;
constexpr int kEnemyShotCopies = 12;
constexpr int kEnemyCopies = 6;
constexpr int kBreakCopies = 8;
constexpr int kStars = 28;
constexpr int kStarOrder = -9;

platform::SpriteRenderer& AddSprite(platform::Node& node, const std::string& sprite,
                                    platform::Vec2 size, int order, platform::Color colour) {
  node.SetSize(size);
  auto& renderer = node.Add<platform::SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.sortingOrder = order;
  renderer.color = colour;
  return renderer;
}

// A shot of this mode: drawn, flying along its up axis, hitting what its collider touches.
PoolTemplate ShotTemplate(PoolId poolID, const char* sprite, platform::Vec2 size,
                          platform::Color colour) {
  // The captures are copies because the pool runs the template later, whenever it needs another
  // node, and by then this call has returned. Only the pointer of `sprite` is copied, so pass a
  // string literal or something that lives as long.
  return [poolID, sprite, size, colour](platform::Node& node) {
    node.SetTag(std::string(ModeTags::Projectile));
    AddSprite(node, sprite, size, kShotOrder, colour);
    // No speed is set here. The car's shot speed is given to GameMODActionManager and the enemies'
    // to each Enemy.
    node.Add<DirectMoving>();
    auto& shot = node.Add<Projectile>();
    shot.poolID = poolID;
    // Carries the pool id for the boundary; a duration of 0 never returns it by itself.
    node.Add<PoolComponent>().poolID = poolID;
    auto& collider = node.Add<platform::BoxCollider2D>();
    collider.size = size;
    // Capturing the component by reference works because the shot and its collider belong to the
    // same node.
    collider.onTriggerEnter = [&shot](platform::Collider2D& other) { shot.OnTriggerEnter(other); };
  };
}

PoolTemplate EnemyTemplate(const ShootingModeData::EnemyKind& kind, PoolId poolID,
                           float shotSpeed) {
  // `kind` is copied into the template, so nodes made later do not depend on the table row passed
  // in here.
  return [kind, poolID, shotSpeed](platform::Node& node) {
    node.SetTag(std::string(ModeTags::Enemy));
    AddSprite(node, kind.Sprite, {kind.size, kind.size}, kEnemyOrder, platform::Color::White());
    // The hit flash: the same drawing in white over it.
    platform::Node& flash = node.AddChild("hitEffect");
    AddSprite(flash, kind.Sprite, {kind.size, kind.size}, kEnemyOrder,
              platform::Color::Hex(0xffffff, 0.55f));
    // The flash starts switched off; Enemy gets its node as hitEffect below.
    flash.SetActive(false);
    node.Add<DirectMoving>();
    auto& enemy = node.Add<Enemy>();
    enemy.kind = kind.Kind;
    enemy.poolID = poolID;
    enemy.health = kind.health;
    enemy.shotChance = kind.shotChance;
    enemy.shotTimeMin = kind.shotTimeMin;
    enemy.shotTimeMax = kind.shotTimeMax;
    enemy.score = kind.score;
    // All kinds draw their shots from one pool and their breaks from another, so the start copies
    // of those two pools are shared by the whole wave.
    enemy.Projectile = kEnemyShotPool;
    enemy.shotSpeed = shotSpeed;
    enemy.destructionVFX = kEnemyBreakPool;
    enemy.hitEffect = &flash;
    auto& collider = node.Add<platform::CircleCollider2D>();
    collider.radius = kind.size * kEnemyHitShare;
    collider.onTriggerEnter = [&enemy](platform::Collider2D& other) {
      enemy.OnTriggerEnter(other);
    };
  };
}

PoolTemplate BreakTemplate(PoolId poolID, const char* sprite, float size) {
  return [poolID, sprite, size](platform::Node& node) {
    AddSprite(node, sprite, {size, size}, kBreakOrder, platform::Color::White());
    auto& timer = node.Add<PoolComponent>();
    timer.poolID = poolID;
    timer.duration = kBreakSeconds;
  };
}

// Stars of three sizes drifting at speeds to match: the small ones seem further away.
void BuildStars(platform::Scene& scene) {
  platform::Node& field = scene.world().AddChild("StarField");
  auto& stars = field.Add<StarField>();
  // Set before the loop, because the stars' start heights below are worked out from it.
  stars.halfHeight = ShootingModeData::kViewHeight * 0.5f;
  for (int i = 0; i < kStars; ++i) {
    platform::Node& star = field.AddChild("star");
    // The depth runs 0, 1, 2 and repeats. It gives sizes of 0.08, 0.14 and 0.20, opacities of
    // 0.35, 0.55 and 0.75, and speeds of 0.6, 1.5 and 2.4, so a larger star is also brighter and
    // faster.
    const int depth = i % 3;
    const float size = 0.08f + 0.06f * static_cast<float>(depth);
    // Spread evenly by two irrational steps, without drawing from the game's random source.
    const float across = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
    // Both fractions stay in 0 to 1 and are then centred on the field. Star 1 gets across 0.618
    // and up 0.514, which puts it 0.118 of the width right of the middle and just above
    // mid-height. The layout is the same on each run.
    const float up = std::fmod(static_cast<float>(i) * 0.414214f + 0.1f, 1.0f);
    star.SetLocalPosition({(across - 0.5f) * ShootingModeData::kViewWidth,
                           (up - 0.5f) * 2.0f * stars.halfHeight, 0.0f});
    // DirectMoving flies along the node's up axis, so a half turn makes the stars drift down the
    // screen with a positive speed.
    star.SetLocalRotation(180.0f);
    AddSprite(star, "fx_star", {size, size}, kStarOrder,
              platform::Color::Hex(0xbfd4ff, 0.35f + 0.2f * static_cast<float>(depth)));
    star.Add<DirectMoving>().speed = 0.6f + 0.9f * static_cast<float>(depth);
  }
}

// Everything goes into one register on `field`. The ids must differ from each other, and each
// template must carry the same id as the entry it is registered under, since that is the id its
// nodes give when they go back.
void BuildPools(platform::Scene& scene, const GameTables& tables, platform::Node& field) {
  const ShootingModeData& mode = tables.ShootingModeData;
  auto& pools = field.Add<PoolRegister>();
  // Only the bullet of the round's weapon level gets a pool. If the table has no row for that
  // level the lookup gives null and the scene is built without a bullet pool.
  const BulletsData* bullet = tables.BulletsData.GetBullets(mode._Round.weaponLevel);
  if (bullet) {
    pools.poolData.push_back(
        {bullet->BulletId,
         ShotTemplate(bullet->BulletId, "bullet", kShotSize, platform::Color::White()), kShotCopies,
         true});
  }
  pools.poolData.push_back(
      {kEnemyShotPool,
       ShotTemplate(kEnemyShotPool, "bullet", kEnemyShotSize, platform::Color::Hex(0xff5a36)),
       kEnemyShotCopies, true});
  for (const ShootingModeData::EnemyKind& kind : mode._EnemyKinds) {
    // Kinds count from 1: kind 1 gives Enemy_1 itself and kind 3 the id two places after it. This
    // needs the enemy ids to follow one another in PoolId, and a kind may appear only once in the
    // table or two pools would share an id.
    const auto poolID = static_cast<PoolId>(static_cast<int>(PoolId::Enemy_1) + kind.Kind - 1);
    pools.poolData.push_back(
        {poolID, EnemyTemplate(kind, poolID, mode._Round.enemyBulletSpeed), kEnemyCopies, true});
  }
  pools.poolData.push_back({kEnemyBreakPool,
                            BreakTemplate(kEnemyBreakPool, "fx_virus_explode", 1.6f), kBreakCopies,
                            true});
  BattleBuilder::BuildHitEffects(scene, pools);
}

void BuildCar(platform::Scene& scene, const ShootingModeData::Round& round) {
  platform::Node& car = scene.world().AddChild("PlayerCar");
  car.SetTag(std::string(ModeTags::Player));
  car.SetPosition(ShootingModeBuilder::kCarStart);
  car.SetSize(kCarSize);
  // The drawing is a child of its own, while the collider and the guns hang on the car. The tap
  // effect played on each shot is given the body alone, so it does not act on the hit box or the
  // muzzles.
  platform::Node& body = car.AddChild("body");
  // The weapon level picks the drawing, so level 3 shows "car_3". The same level picks the bullet
  // pool in BuildPools and is handed to PlayerCar below; the three must agree, because no other
  // level's bullets are registered.
  AddSprite(body, "car_" + std::to_string(round.weaponLevel), kCarSize, kCarOrder,
            platform::Color::White());
  car.Add<platform::BoxCollider2D>().size = kCarHitBox;

  auto& shooting = car.Add<PlayerCarShooting>();
  shooting.fireRate = round.fireRate;
  // Side -1 gives the left gun at x -0.3 turned by +2 degrees, side 1 the right gun at 0.3 turned
  // by -2. The shots spread slowly: 10 units up, each has drifted about 0.35 outwards, so a pair
  // that left 0.6 apart is about 1.3 apart.
  for (const float side : {-1.0f, 1.0f}) {
    platform::Node& gun = car.AddChild(side < 0 ? "gun_left" : "gun_right");
    gun.SetLocalPosition({side * kGunX, kGunY, 0.0f});
    gun.SetLocalRotation(-side * kGunTurnDegrees);
    shooting.guns.transform_holder.push_back(&gun);
  }
  // The manager is looked up at each shot instead of being captured, and a shot fired while there
  // is none simply plays no tap effect.
  shooting.OnShooter = [&body] {
    if (GameModeManager* input = GameModeManager::Instance) input->FxTapNode(body);
  };
  auto& moving = car.Add<PlayerCarMoving>();
  moving.minXOffset = round.minXOffset;
  moving.maxXOffset = round.maxXOffset;
  moving.minYOffset = round.minYOffset;
  moving.maxYOffset = round.maxYOffset;
  auto& player = car.Add<PlayerCar>();
  player.shooting = &shooting;
  player.weaponLevel = round.weaponLevel;
  player.destructionFX = PoolId::FxRocketExplode;
}

// The score, the best score, the hint and the dialog all hang under one root node of 720 by 1280
// that carries the view. The view gets pointers to them and fills in the changing texts.
void BuildHud(platform::Scene& scene) {
  platform::Node& canvas = scene.canvas();
  platform::Node& root = AddNode(canvas, kManager, {0, 0}, {720, 1280});
  auto& view = root.Add<UIShootingMode>();
  const std::string name(kManager);
  view._TextScore = &AddLabel(root, name + "._TextScore", {-170, 580}, {320, 64}, 42, 0xffffff);
  view._TextBest = &AddLabel(root, name + "._TextBest", {170, 580}, {320, 64}, 34, 0xffd34d);
  // The view keeps the hint's node and not its text component, so the hint can be shown or hidden
  // as a whole.
  view.hint = &AddLabel(root, name + ".hint", {0, -90}, {640, 56}, 32, 0xc9d6e3,
                        ApplicationLanguage::Text_shooting_hint)
                   .node();

  const auto dialog = widget_build::AddDialog(root, name, "panel_game_over", {560, 520});
  view.panel_game_over = dialog.hud;
  view.Transform_Panel = dialog.panel;
  AddLabel(*dialog.panel, name + ".title", {0, 170}, {500, 80}, 52, 0xff5a36,
           ApplicationLanguage::Text_shooting_over_title);
  view._TextFinalScore =
      &AddLabel(*dialog.panel, name + "._TextFinalScore", {0, 60}, {500, 70}, 44, 0xffffff);
  view._TextNewBest = &AddLabel(*dialog.panel, name + "._TextNewBest", {0, -20}, {500, 60}, 38,
                                0xffd34d, ApplicationLanguage::Text_shooting_new_best);
  // No handler is attached here; the view receives the button itself.
  view.button_restart = &AddButton(*dialog.panel, name + ".button_restart", {0, -150}, {300, 100},
                                   "green", ApplicationLanguage::Text_shooting_restart);
}

}  // namespace

// The order matters: the managers come before the pools, and the field node has to exist before
// the boundary and the round can be pointed at it.
void ShootingModeBuilder::Build(platform::Scene& scene, const GameTables& tables) {
  const ShootingModeData& mode = tables.ShootingModeData;
  platform::Node& backdrop = scene.world().AddChild("Background");
  AddSprite(backdrop, "white", {ShootingModeData::kViewWidth, ShootingModeData::kViewHeight},
            kBackgroundOrder, platform::Color::Hex(0x1b2a3a));
  BuildStars(scene);

  platform::Node& managers = scene.world().AddChild("Managers");
  // GameData holds its own copy of the tables. The round below points into that copy and not into
  // the `tables` argument, so it does not depend on how long the caller keeps its tables.
  auto& data = managers.AddChild("GameData").Add<GameData>(tables);
  managers.AddChild("PoolManager").Add<PoolManager>();
  SoundBuilder::Build(managers);
  managers.AddChild("GameModeManager").Add<GameModeManager>();
  managers.AddChild("GameMODActionManager").Add<GameMODActionManager>().bulletSpeed =
      mode._Round.bulletSpeed;

  // One node plays four parts: it carries the pool register, is the parent given for enemies and
  // for shots, and is what the boundary watches. A root moved elsewhere would have to be added to
  // the boundary's list too.
  platform::Node& field = scene.world().AddChild("PoolRegister-Mode");
  BuildPools(scene, tables, field);
  auto& boundary = scene.world().AddChild("BoundaryManager").Add<BoundaryManager>();
  boundary.watched.push_back(&field);

  auto& round = managers.AddChild("ShootingRound").Add<ShootingRound>();
  round.data = &data.ShootingModeData;
  round.enemyRoot = &field;
  round.shotRoot = &field;
  // The view is centred on the world's origin, so its edges lie at half the height and half the
  // width to either side.
  round.topY = ShootingModeData::kViewHeight * 0.5f;
  // An enemy is gone once its whole drawing has passed the bottom edge.
  round.bottomY = -ShootingModeData::kViewHeight * 0.5f - 2.0f;
  round.halfWidth = ShootingModeData::kViewWidth * 0.5f;

  BuildCar(scene, mode._Round);
  BuildHud(scene);
}

// The enemy manager, the enemy and break-effect pools and their placeholder art.
#include "game/EnemyBuilder.h"

#include <string>

#include "battle/BossEnemy.h"
#include "battle/EnemyLabels.h"
#include "battle/EnemyManager.h"
#include "battle/RockEnemy.h"
#include "battle/TagEnums.h"
#include "battle/TrapEnemy.h"
#include "battle/VirusEnemy.h"
#include "board/GameManager.h"
#include "core/PoolComponent.h"
#include "game/BoardBuilder.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/widgets.h"
#include "ui/UIGameManager.h"

namespace {

using PoolId = PoolEnums::PoolId;
using EnemyId = EnemyEnums::EnemyId;

// Under the bullets (8) and the hit flashes, over the cars (5) and their badges.
constexpr int kEnemyOrder = 7;
// The battle field lies under everything of the world: the road, then its barrier.
constexpr int kFieldOrder = -100;
constexpr float kFieldWidth = 2.0f * BoardBuilder::kViewHalfHeight *
                              platform::Input::kReferenceSize.x / platform::Input::kReferenceSize.y;
constexpr int kBreakOrder = 11;
constexpr float kBreakSeconds = 0.45f;
// Copies made at start per enemy template; a pool grows when a run of one variant needs more.
// Kept low on purpose: every copy's collider, live or pooled, is looked at by each frame's
// contact pass and every bullet's cast, which made idle copies the larger part of a battle
// frame's cost.
constexpr int kEnemyCopies = 1;
constexpr int kBreakCopies = 10;
// The collider is a little smaller than the drawing, so that a graze does not count.
constexpr float kColliderShare = 0.42f;
constexpr float kLabelFontSize = 22.0f;
// The HUD's battle elements: the boss bar in the top band beside the income, the level banner
// at the right edge just under the band (slid out until a wave is announced).
constexpr platform::Vec2 kBossBarAt{-40.0f, HudLayout::BelowTop(150.0f)};
constexpr platform::Vec2 kBossBarSize{200.0f, 30.0f};
constexpr platform::Vec2 kBannerAnchorAt{250.0f, HudLayout::BelowTop(215.0f)};
constexpr platform::Vec2 kBannerSize{200.0f, 52.0f};

// The variant number (from 1) of a pool within its kind's pools.
int VariantOf(PoolId poolID, PoolId first) {
  return static_cast<int>(poolID) - static_cast<int>(first) + 1;
}

// The kind's behaviour on `node`, with its variant id; returns its drawing size.
EnemyBehaviour& AddKind(platform::Node& node, PoolId poolID, EnemyId kind, float& size,
                        std::string& sprite) {
  switch (kind) {
    case EnemyId::Rock: {
      auto& rock = node.Add<RockEnemy>();
      const int variant = VariantOf(poolID, PoolId::Rock_Enemy_1);
      rock._RockEnemyId = static_cast<EnemyEnums::RockEnemyId>(variant - 1);
      size = 2.0f;
      sprite = "enemy_rock_" + std::to_string(variant);
      return rock;
    }
    case EnemyId::Boss: {
      auto& boss = node.Add<BossEnemy>();
      const bool second = poolID == PoolId::Boss_2;
      boss._BossEnemyId =
          second ? EnemyEnums::BossEnemyId::Boss_2 : EnemyEnums::BossEnemyId::Boss_1;
      size = 3.6f;
      sprite = second ? "enemy_boss_2" : "enemy_boss_1";
      return boss;
    }
    case EnemyId::Trap: {
      auto& trap = node.Add<TrapEnemy>();
      // The trap pools skip one id (an effect's) after the tenth.
      int variant = VariantOf(poolID, PoolId::TrapEnemy_1);
      if (poolID >= PoolId::TrapEnemy_11) variant = VariantOf(poolID, PoolId::TrapEnemy_11) + 10;
      trap._TrapEnemyId = static_cast<EnemyEnums::TrapEnemyId>(variant - 1);
      size = 2.0f;
      sprite = "enemy_trap_" + std::to_string(variant);
      return trap;
    }
    default: {
      auto& virus = node.Add<VirusEnemy>();
      const int variant = poolID == PoolId::Enemy ? 1 : VariantOf(poolID, PoolId::Enemy_1);
      virus._VirusEnemyId = static_cast<EnemyEnums::VirusEnemyId>(variant - 1);
      size = 1.8f;
      sprite = "enemy_virus_" + std::to_string(variant);
      return virus;
    }
  }
}

// A rounded bar sprite of the interface: the boss bar and its track, a label's plate.
platform::Image& AddBar(platform::Node& parent, const std::string& name, platform::Vec2 at,
                        platform::Vec2 size, platform::Color colour) {
  platform::Node& node = parent.AddChild(name);
  node.SetLocalPosition({at.x, at.y, 0.0f});
  node.SetSize(size);
  auto& image = node.Add<platform::Image>();
  image.sprite = "bar";
  image.color = colour;
  image.raycastTarget = false;
  return image;
}

// A dark plate with the amount on it, so that the hit points read apart from the white
// damage numbers rising over the enemy and from a bright explosion behind them.
platform::Text& AddLabel(platform::Node& labels, const std::string& name) {
  platform::Node& plate =
      AddBar(labels, name, {0.0f, 0.0f}, EnemyLabels::BoxOf("0", kLabelFontSize),
             platform::Color::Hex(0x0e141c, 0.72f))
          .node();
  plate.SetActive(false);
  platform::Node& node = plate.AddChild("value");
  node.SetSize({160, kLabelFontSize * 1.4f});
  auto& text = node.Add<platform::Text>();
  text.fontSize = kLabelFontSize;
  text.bold = true;
  text.color = platform::Color::White();
  // Room for any amount text, so that a new hit-point count never grows the string.
  text.text.reserve(24);
  return text;
}

PoolTemplate BreakTemplate(PoolId poolID, const char* sprite, float size) {
  return [poolID, sprite, size](platform::Node& node) {
    node.SetSize({size, size});
    auto& renderer = node.Add<platform::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = kBreakOrder;
    auto& timer = node.Add<PoolComponent>();
    timer.poolID = poolID;
    timer.duration = kBreakSeconds;
  };
}

}  // namespace

PoolTemplate EnemyBuilder::EnemyTemplate(const EnemyDataGroup::EnemyTemplate& row,
                                         platform::Node& labels) {
  return [&row, &labels](platform::Node& node) {
    node.SetTag(std::string(TagEnums::TagKey(TagEnums::TagId::Enemy)));
    float size = 1.0f;
    std::string sprite;
    EnemyBehaviour& enemy = AddKind(node, row.PoolId, row.EnemyData.EnemyId, size, sprite);
    enemy.enemy_data = &row.EnemyData;
    enemy.poolID = row.PoolId;

    platform::Node& drawing = node.AddChild("renderer");
    drawing.SetSize({size, size});
    auto& renderer = drawing.Add<platform::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = kEnemyOrder;
    enemy.transform_renderer = &drawing;

    auto& collider = node.Add<platform::CircleCollider2D>();
    collider.radius = size * kColliderShare;
    enemy.rigidBody2D = &collider;
    enemy.EnemyValue = &AddLabel(labels, node.name());
  };
}

void EnemyBuilder::Build(platform::Scene& scene, const GameData& gameData) {
  platform::Node& world = scene.world();
  platform::Node& labels = scene.canvas().AddChild("EnemyValues");
  labels.SetSize({0, 0});
  // The coin texts of kills and the damage numbers rise over the labels: they are the
  // feedback of a moment.
  for (const char* floating : {"PoolRegister-Texts", "PoolRegister-DamageTexts"}) {
    if (platform::Node* texts = scene.canvas().Find(floating)) texts->SetAsLastSibling();
  }

  auto& pools = world.AddChild("PoolRegister-Enemies").Add<PoolRegister>();
  for (const EnemyDataGroup::EnemyTemplate& row : gameData.EnemyData.EnemyTemplates) {
    const int copies = row.EnemyData.EnemyId == EnemyId::Boss ? 1 : kEnemyCopies;
    pools.poolData.push_back({row.PoolId, EnemyTemplate(row, labels), copies, true});
  }
  pools.poolData.push_back(
      {EnemyBehaviour::FxTrapEnemyExplode,
       BreakTemplate(EnemyBehaviour::FxTrapEnemyExplode, "fx_trap_explode", 1.8f), kBreakCopies,
       true});
  pools.poolData.push_back(
      {EnemyBehaviour::FxVirusEnemyExplode,
       BreakTemplate(EnemyBehaviour::FxVirusEnemyExplode, "fx_virus_explode", 1.6f), kBreakCopies,
       true});

  platform::Node& spawn = world.AddChild("transform_start_instance_enemy");
  spawn.SetPosition(kSpawnCentre);
  platform::Node& middle = world.AddChild("transform_middle_position_enemy");
  middle.SetPosition(kBossMiddle);
  auto& manager = world.AddChild("EnemyManager").Add<EnemyManager>();
  manager._WaveEnemyDataGroup = &gameData.WaveEnemyDataGroup;
  manager.transform_start_instance_enemy = &spawn;
  manager.transform_middle_position_enemy = &middle;
  manager.max_range_x_instance_enemy_position = kSpawnWidth;
  manager.max_range_y_instance_enemy_position = kSpawnHeight;
  manager.range_x_position_change_direction = kBossSpawnMargin;

  // The line enemies lunge at; the board keeps it at the height of its shooting row.
  if (platform::Node* boardNode = world.Find("GameManager")) {
    if (auto* board = boardNode->Get<GameManager>()) {
      platform::Node& line = world.AddChild("DeathBox");
      line.SetTag(std::string(TagEnums::TagKey(TagEnums::TagId::DeathBox)));
      board->trigger_collider_box_death = &line;
      // The road the enemies come down, from the top of the view to a barrier along the top
      // of the shooting row; both move with the line.
      const float barrierY = BoardView::kPadSize * 0.5f;
      platform::Node& road = line.AddChild("battle_field");
      road.SetSize({kFieldWidth, kFieldWidth * 1.78f});
      road.SetLocalPosition({0.0f, barrierY + kFieldWidth * 0.89f, 0.0f});
      auto& roadSprite = road.Add<platform::SpriteRenderer>();
      roadSprite.sprite = "battle_field";
      roadSprite.sortingOrder = kFieldOrder;
      platform::Node& barrier = line.AddChild("death_line");
      barrier.SetSize({kFieldWidth, kFieldWidth * 0.1f});
      barrier.SetLocalPosition({0.0f, barrierY, 0.0f});
      auto& barrierSprite = barrier.Add<platform::SpriteRenderer>();
      barrierSprite.sprite = "death_line";
      barrierSprite.sortingOrder = kFieldOrder + 1;
    }
  }
}

void EnemyBuilder::BuildHud(platform::Scene& scene) {
  platform::Node* hudNode = scene.canvas().Find("UIGameManager");
  UIGameManager* hud = hudNode ? hudNode->Get<UIGameManager>() : nullptr;
  if (!hud) return;
  platform::Node& root = hud->node();

  platform::Image& track =
      AddBar(root, "LevelProgressTrack", kBossBarAt, kBossBarSize, platform::Color::Hex(0x3a4658));
  hud->LevelProgressTrack = &track.node();
  platform::Image& fill =
      AddBar(root, "LevelProgress", kBossBarAt, kBossBarSize, platform::Color::Hex(0xe5484d));
  fill.filled = true;
  fill.fillMethod = platform::FillMethod::Horizontal;
  hud->LevelProgress = &fill;
  platform::Node& bar = fill.node();
  platform::Node& label = root.AddChild("LevelProgressText");
  label.SetLocalPosition({kBossBarAt.x, kBossBarAt.y, 0.0f});
  label.SetSize(kBossBarSize);
  auto& text = label.Add<platform::Text>();
  text.fontSize = 22.0f;
  text.bold = true;
  text.color = platform::Color::White();
  text.text.reserve(24);
  hud->LevelProgressText = &text;
  track.node().SetActive(false);
  bar.SetActive(false);
  label.SetActive(false);

  platform::Node& anchor = root.AddChild("GamelLevelSideBannerAnchor");
  anchor.SetLocalPosition({kBannerAnchorAt.x, kBannerAnchorAt.y, 0.0f});
  anchor.SetSize({0.0f, 0.0f});
  platform::Node& banner = anchor.AddChild("GamelLevelSideBanner");
  banner.SetLocalPosition({UIGameManager::kBannerHiddenX, 0.0f, 0.0f});
  banner.SetSize(kBannerSize);
  auto& plate = banner.Add<platform::Image>();
  plate.sprite = "panel";
  plate.color = platform::Color::Hex(0x1d2b3a, 0.85f);
  plate.raycastTarget = false;
  platform::Node& bannerText = banner.AddChild("GamelLevelSideBannerText");
  bannerText.SetSize(kBannerSize);
  auto& bannerLabel = bannerText.Add<platform::Text>();
  bannerLabel.fontSize = 26.0f;
  bannerLabel.bold = true;
  bannerLabel.color = platform::Color::Hex(0xffd54a);
  hud->GamelLevelSideBanner = &banner;
  hud->GamelLevelSideBannerText = &bannerLabel;
}

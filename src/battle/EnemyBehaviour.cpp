// Set-up, steps, hits, breaking and pool return shared by every enemy kind.
#include "battle/EnemyBehaviour.h"

#include <algorithm>
#include <cmath>

#include "battle/EnemyManager.h"
#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/GameCommonVariable.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "core/PoolExtension.h"
#include "platform/camera.h"
#include "platform/json.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace {

constexpr float kHitPunch = 0.15f;
constexpr float kHitPunchSeconds = 0.2f;
// Share of the drawn body's height a crowded label may move from the centre: it still sits
// on its enemy.
constexpr float kLabelReach = 0.4f;

}  // namespace

// Level 1 gives 1.1 to the power 0, so 1; level 11 gives about 2.59 and level 100 about 12,528.
// Level 101 leaves the curve and takes 13,375,613.
float EnemyBehaviour::LevelFactor(int level_round) {
  if (level_round > kLastGrowingLevel) return kFixedLevelFactor;
  return std::pow(1.1f, static_cast<float>(level_round - 1));
}

// Clears what a pooled object kept from its last use; an enemy still marked IsDead could be hit
// but would not break. Hit points and level_round_enemy are not touched here.
void EnemyBehaviour::Init(platform::Vec3 position_start, float speed) {
  position = position_start;
  IsDead = false;
  // A reused object enters the screen anew before it can be hit, as a new one does.
  IsActiveHit = false;
  node().SetPosition(position);
  IsUpdate = true;
  IsRenderer = false;
  // Without a design row the speed is 0. With SpeedMoving 3 and `speed` 1.5 the draw lies between
  // 1 and 3, so the enemy moves at 1.5 to 4.5 units per second.
  const float top = enemy_data ? enemy_data->SpeedMoving : 0.0f;
  target_speed_moving = platform::Random::Range(top / 3.0f, top) * speed;
  if (rigidBody2D) rigidBody2D->enabled = true;
}

int EnemyBehaviour::RandomLevel() {
  // The upper bound is exclusive: level 7 draws 3 to 6, level 2 gives 1, and level 1 draws 0,
  // which is raised to 1.
  const int L = PlayerData::LevelRound;
  // At least 1: the draw is always 0 at battle level 1, which made its rocks and viruses
  // enemies of 0 hit points that dropped nothing.
  return std::max(1, platform::Random::Range(L / 2, L));
}

float EnemyBehaviour::TemplateHitPoints(int level) const {
  if (!enemy_data) return 0.0f;
  return enemy_data->Hp * enemy_data->HpCoefficient * static_cast<float>(level);
}

// Hit points are a pair, a value and its unit, so both are set together and pass through FixUnit
// before the label shows them.
void EnemyBehaviour::SetHitPoints(float value) {
  hp = static_cast<double>(value);
  hp_unit = enemy_data ? enemy_data->HpUnit : 0;
  Helper::FixUnit(hp, hp_unit);
  RefreshText();
}

EnemyEnums::EnemyId EnemyBehaviour::GetEnemyId() const {
  return enemy_data ? enemy_data->EnemyId : EnemyEnums::EnemyId::None;
}

void EnemyBehaviour::OnHit(double damage, int damageUnit) {
  if (!IsActiveHit) return;
  Helper::FixUnit(hp, hp_unit);
  Helper::MinusValue(hp, hp_unit, damage, damageUnit, hp, hp_unit);
  Helper::FixUnit(hp, hp_unit);
  // Both parts of the pair count: 0.4 in unit 0 breaks the enemy, while 0.4 in a higher unit is
  // still a live amount.
  if (hp < 1.0 && hp_unit == 0 && !IsDead) {
    // Marked first: the break counts the kill, and nothing it sets off may break it again.
    IsDead = true;
    OnBreak();
  }
  RefreshText();
}

void EnemyBehaviour::OnBreak() {
  DropCoins(false);
  AlterDestroy();
}

void EnemyBehaviour::DropCoins(bool flyToCounter) {
  if (!enemy_data) return;
  float drop =
      enemy_data->GoldDrop * enemy_data->GoldCoefficient * static_cast<float>(level_round_enemy);
  // An enemy of level 0 drops nothing, not a "+0".
  if (drop <= 0.0f) return;
  double value = drop;
  int unit = enemy_data->GoldDropUnit;
  Helper::Round(value, unit);
  if (const EarningManager* earnings = EarningManager::Instance) {
    earnings->GetRealEarning(value, unit);
  } else {
    Helper::FixUnit(value, unit);
  }
  // Written for whichever enemy drops coins, not just a boss, and before the board is looked up,
  // so the amount is kept even with no board to show it.
  GameCommonVariable::boss_gold_drop = value;
  GameCommonVariable::boss_gold_unit = unit;
  GameManager* board = GameManager::Instance;
  if (!board) return;
  // Booked as the battle's, not as a tap's or a car's cycle.
  if (flyToCounter) {
    board->FxEarnCoin(value, unit, position, LedgerEnums::Source::Battle);
  } else {
    board->FxDisplayEarnCoin(value, unit, position, LedgerEnums::Source::Battle);
  }
}

// The manager counts only enemies it still lists, so a second report of one end is ignored.
void EnemyBehaviour::AlterDestroy() {
  // Pooled first, because the manager's count may clear the wave level and set up the next one
  // within this call.
  ReturnToPools();
  if (EnemyManager* manager = EnemyManager::Instance) manager->AlterDestroy(*this);
}

// Hands the spawn back to the manager instead of reporting a kill, so the wave can send a
// replacement.
void EnemyBehaviour::AlterRefresh() {
  ReturnToPools();
  if (EnemyManager* manager = EnemyManager::Instance) manager->AlterRefresh(*this);
}

void EnemyBehaviour::ReturnToPools() {
  IsUpdate = false;
  IsRenderer = false;
  platform::Tweens::Kill(&node());
  // A punch stopped midway would leave the drawn part stretched, and the object would come out of
  // the pool with that scale.
  if (transform_renderer) {
    platform::Tweens::Kill(transform_renderer);
    transform_renderer->SetLocalScale({1.0f, 1.0f, 1.0f});
  }
  PoolExtension::SetPool(poolID, node());
}

void EnemyBehaviour::RefreshText() {
  if (!EnemyValue) return;
  ApplicationManager* application = ApplicationManager::Instance;
  if (!application) return;
  const std::string text = application->AppendFromUnit(hp, hp_unit);
  if (EnemyValue->text != text) EnemyValue->text.assign(text);
}

void EnemyBehaviour::IUpdate() {
  if (!IsUpdate) return;
  const GameManager* board = GameManager::Instance;
  // Once set, this holds until the next Init, wherever the enemy moves. With no board the enemy
  // can be hit from its first step.
  if (!IsActiveHit) IsActiveHit = !board || board->IsActiveGetHit(position.y);
  // At 3 units per second a frame of 0.02 s gives a step of 0.06. Move changes the simulated
  // position; the node follows later, in IRenderer.
  speed_moving = platform::Time::deltaTime() * target_speed_moving;
  Move();
  IsRenderer = true;
}

void EnemyBehaviour::IRenderer() {
  if (!IsUpdate) return;
  if (IsBodyFollowing()) node().SetPosition(position);
  IsRenderer = false;
  // The label follows the node rather than `position`, so it stays with a body that a tween is
  // moving.
  PlaceLabel();
  const GameManager* board = GameManager::Instance;
  // Checked last, since a kind may send the enemy back to its pool from here.
  if (board && board->IsOutSiteDown(position.y)) OnOutSiteDown();
}

platform::Node* EnemyBehaviour::LabelNode() const {
  if (!EnemyValue) return nullptr;
  platform::Node& text = EnemyValue->node();
  return text.parent() && text.parent()->Get<platform::Image>() ? text.parent() : &text;
}

void EnemyBehaviour::PlaceLabel() {
  platform::Node* label = LabelNode();
  if (!label) return;
  const platform::Camera* camera = platform::Camera::main();
  const platform::Vec3 at = node().position();
  const platform::Vec2 screen = camera ? camera->WorldToScreenPoint(at) : at.XY();
  label->SetPosition({screen.x, screen.y, 0.0f});
}

bool EnemyBehaviour::LabelEntry(EnemyLabels::Entry& entry) const {
  if (!EnemyValue || !IsUpdate || !node().activeInHierarchy()) return false;
  const platform::Camera* camera = platform::Camera::main();
  const float perUnit = camera ? camera->pointsPerUnit() : 1.0f;
  const float body = transform_renderer ? transform_renderer->size().y : 1.0f;
  entry.label = LabelNode();
  // IRenderer has just put the label back on the body's centre. Without that, the spot chosen in
  // the last frame would be taken as home and the shifts would add up.
  entry.home = entry.label->position().XY();
  entry.size = EnemyLabels::BoxOf(EnemyValue->text, EnemyValue->fontSize);
  // A body 2 units high at 50 points per unit may shift its label by 2 * 50 * 0.4 = 40 points.
  entry.reach = body * perUnit * kLabelReach;
  return true;
}

void EnemyBehaviour::OnEnable() {
  platform::Node* label = LabelNode();
  if (!label) return;
  label->SetActive(true);
  PlaceLabel();
}

void EnemyBehaviour::OnDisable() {
  // LabelEntry leaves inactive enemies out of the layout, so the layout would not hide this label
  // later.
  if (platform::Node* label = LabelNode()) label->SetActive(false);
}

void EnemyBehaviour::PlayHitAnimation() {
  if (!transform_renderer || !IsUpdate) return;
  // Hits can come faster than the punch lasts. Starting again from scale 1 keeps overlapping
  // punches from adding up.
  platform::Tweens::Kill(transform_renderer);
  transform_renderer->SetLocalScale({1.0f, 1.0f, 1.0f});
  platform::Tweens::PunchScale(*transform_renderer, {kHitPunch, kHitPunch, 0.0f}, kHitPunchSeconds);
}

void EnemyBehaviour::PlaceEffect(PoolEnums::PoolId poolID, platform::Vec3 at) {
  if (platform::Node* effect = PoolExtension::GetPool(poolID, true)) effect->SetPosition(at);
}

platform::Json EnemyBehaviour::ToJson() const {
  return {{"kind", EnumName(GetEnemyId())},
          {"hp", hp},
          {"hp_unit", hp_unit},
          {"x", position.x},
          {"y", position.y}};
}

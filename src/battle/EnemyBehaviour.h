// The base of every enemy of the battle: a pooled object with its template's design row, hit
// points that grow with the battle level, a step and a placement driven by the enemy manager,
// bullet hits, and the break that drops coins and counts the kill. The kinds add their
// movement, their hit points and their break effects.
#pragma once

#include "battle/EnemyLabels.h"
#include "battle/IEnemy.h"
#include "battle/IHit.h"
#include "core/PoolEnums.h"
#include "core/tables/EnemyDataGroup.h"
#include "platform/json_fwd.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/physics.h"
#include "platform/widgets.h"

class EnemyBehaviour : public platform::Behaviour, public IEnemy, public IHit {
 public:
  // Break effects named by their pool ids only.
  static constexpr PoolEnums::PoolId FxTrapEnemyExplode = static_cast<PoolEnums::PoolId>(114);
  static constexpr PoolEnums::PoolId FxVirusEnemyExplode = static_cast<PoolEnums::PoolId>(37);
  // Battle levels above this one take a fixed hit-point factor instead of the growth curve.
  static constexpr int kLastGrowingLevel = 100;
  static constexpr float kFixedLevelFactor = 13375613.0f;

  // Template values.
  // The hit-point label; an interface text that follows the enemy over the world, on the
  // plate that is its parent.
  platform::Text* EnemyValue = nullptr;
  platform::Collider2D* rigidBody2D = nullptr;
  // The drawn part, which hit animations shake.
  platform::Node* transform_renderer = nullptr;
  const EnemyData* enemy_data = nullptr;
  // The pool the object goes back to.
  PoolEnums::PoolId poolID = PoolEnums::PoolId::None;

  // State.
  platform::Vec3 position;
  bool IsUpdate = false;
  bool IsRenderer = false;
  double hp = 0.0;
  int hp_unit = 0;
  // Distance of the current frame, and world units per second.
  float speed_moving = 0.0f;
  float target_speed_moving = 0.0f;
  bool IsActiveHit = false;
  int level_round_enemy = 0;
  bool IsDead = false;

  // Places the enemy at `position_start` and draws its speed (times `speed`) and hit points.
  virtual void Init(platform::Vec3 position_start, float speed);
  void OnHit(double damage, int damageUnit) override;
  // Coins, then the kill is counted.
  virtual void OnBreak();
  // Back to the pool, counted as killed.
  void AlterDestroy();
  // Back to the pool, to be spawned again.
  void AlterRefresh();
  void Remove() override { ReturnToPools(); }
  void ReturnToPools();
  EnemyEnums::EnemyId GetEnemyId() const override;
  void RefreshText();
  // The hit-point label's entry for the crowd's layout; false when the enemy shows none.
  bool LabelEntry(EnemyLabels::Entry& entry) const;

  void IUpdate() override;
  void IRenderer() override;

  void OnEnable() override;
  void OnDisable() override;

  // {"kind", "hp", "hp_unit", "x", "y"}.
  platform::Json ToJson() const;

  // 1.1 to the power L - 1 up to battle level 100, the fixed factor above it.
  static float LevelFactor(int level_round);

 protected:
  // The kind's move by `speed_moving`.
  virtual void Move() = 0;
  // The kind leaves through the bottom of the screen.
  virtual void OnOutSiteDown() {}
  // False while a tween moves the body instead of the simulation.
  virtual bool IsBodyFollowing() const { return true; }
  // RandInt(L / 2, L) of the battle level L, at least 1: the level of the plain kinds.
  static int RandomLevel();
  // The template's hit points at `level`, in single precision as the kinds compute them.
  float TemplateHitPoints(int level) const;
  // Sets the hit points from a single-precision value in the template's unit.
  void SetHitPoints(float value);
  // The coin drop of the kill; the boss's fly to the counter, the others' rise where they
  // broke.
  void DropCoins(bool flyToCounter);
  // A short shake of the drawn part of a live enemy.
  void PlayHitAnimation();
  static void PlaceEffect(PoolEnums::PoolId poolID, platform::Vec3 at);

 private:
  void PlaceLabel();
  // What places and shows the label: its plate, or the text itself when it has none.
  platform::Node* LabelNode() const;
};

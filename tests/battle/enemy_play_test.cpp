// Enemies in a running game, placed by hand while the spawn clock is held: coins paid once per
// kill, what leaving through the bottom does per kind, the virus turning at the edges, the
// boss's lunge and its bar, and the hit-point labels, alone and in a crowd.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/BossEnemy.h"
#include "battle/EnemyLabels.h"
#include "battle/EnemyManager.h"
#include "battle/RockEnemy.h"
#include "battle/TrapEnemy.h"
#include "battle/VirusEnemy.h"
#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "core/GameCommonVariable.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "core/PoolExtension.h"
#include "platform/camera.h"
#include "platform/json.h"
#include "support/game_session.h"
#include "ui/UIGameManager.h"

namespace {

using testing_support::GameSession;
using EnemyId = EnemyEnums::EnemyId;
using PoolId = PoolEnums::PoolId;

// A new player's game: the battle is not running, so nothing spawns unless the test does.
class EnemyPlayTest : public ::testing::Test {
 protected:
  // The body runs after session_ has been built, so the instances read here are those of the
  // running game. SetUp checks them, since a constructor cannot use the fatal assertions.
  EnemyPlayTest() {
    manager_ = EnemyManager::Instance;
    board_ = GameManager::Instance;
  }

  void SetUp() override {
    ASSERT_NE(manager_, nullptr);
    ASSERT_NE(board_, nullptr);
    // Set up as the battle start does; steps run, the clock spawns nothing.
    manager_->RefreshData_Delay();
    manager_->RefreshSateGame(true);
    // A limit of zero stops the clock from spawning, while Register still accepts the enemies a
    // test places by hand.
    manager_->MaxSizeEnemy = 0;
  }

  // Does by hand what a spawn would do. The enemy is placed and registered before its node is
  // activated, so its first frame already finds both done, and the wave's current kind is set to
  // match it. The reference stays usable after a kill, as the tests go on to read the node's
  // active state.
  template <class Kind>
  Kind& Spawn(PoolId pool, platform::Vec3 at) {
    platform::Node* node = PoolExtension::GetPool(pool, false);
    auto* enemy = node->Get<Kind>();
    enemy->Init(at, 1.0f);
    manager_->Register(enemy);
    node->SetActive(true);
    manager_->current_enemy_id = enemy->GetEnemyId();
    return *enemy;
  }

  // Steps frames until `done` holds, at most `seconds` of game time.
  template <class Done>
  bool StepUntil(Done done, double seconds) {
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the last step.
    for (double t = 0; t < seconds; t += GameHost::kFrameSeconds) {
      if (done()) return true;
      session_.host().Step();
    }
    return done();
  }

  // The coins the ledger booked to the battle.
  static double Battle() {
    const LedgerTally& paid =
        Ledger::Credits(LedgerEnums::Currency::Coins, LedgerEnums::Source::Battle);
    // The unit counts powers of a thousand: a value of 2.5 with unit 2 is 2,500,000. Flattening it
    // lets amounts with different units be compared.
    return paid.value * std::pow(1000.0, paid.unit);
  }
  static double Coins() {
    // FixNumber changes its arguments, so it gets local copies and reading the balance leaves the
    // player's data alone.
    double coins = PlayerData::Coins;
    int unit = PlayerData::CoinUnit;
    Helper::FixNumber(coins, unit);
    return coins * std::pow(1000.0, unit);
  }

  // Owns the running game. The two pointers below only borrow from it and are valid as long as it
  // lives.
  GameSession session_;
  EnemyManager* manager_ = nullptr;
  GameManager* board_ = nullptr;
};

TEST_F(EnemyPlayTest, AKillPaysItsCoinsOnceAndARockOfBattleLevelOneTakesAHit) {
  PlayerData::LevelRound = 3;
  TrapEnemy& trap = Spawn<TrapEnemy>(PoolId::TrapEnemy_1, {0.0f, 5.0f, 0.0f});
  session_.host().Step();
  // Hits count only once the enemy can be hit, which takes a frame after it is spawned; without
  // this check a missing payment would be hard to explain.
  ASSERT_TRUE(trap.IsActiveHit);
  // The expected payment is worked out as drop times coefficient times battle level 3, rounded
  // first and then turned into the real earning.
  double drop = trap.enemy_data->GoldDrop * trap.enemy_data->GoldCoefficient * 3.0f;
  int unit = trap.enemy_data->GoldDropUnit;
  Helper::Round(drop, unit);
  EarningManager::Instance->GetRealEarning(drop, unit);
  const double before = Coins();
  // One with unit 5 is 1e15 points of damage, so the first hit kills. The second meets a dead
  // enemy and must neither pay nor count again.
  trap.OnHit(1.0, 5);
  trap.OnHit(1.0, 5);
  EXPECT_NEAR(Coins() - before, drop * std::pow(1000.0, unit), 1e-6);
  EXPECT_EQ(manager_->current_number_enemy_destroyed, 1);
  EXPECT_NEAR(Battle(), drop * std::pow(1000.0, unit), 1e-6) << "booked as the battle's";
  EXPECT_EQ(Ledger::Credits(LedgerEnums::Currency::Coins, LedgerEnums::Source::IdleEarning).count,
            0)
      << "not as a car's cycle";

  PlayerData::LevelRound = 1;
  RockEnemy& rock = Spawn<RockEnemy>(PoolId::Rock_Enemy_1, {0.0f, 5.0f, 0.0f});
  session_.host().Step();
  ASSERT_EQ(rock.level_round_enemy, 1) << "never level 0, which had no hit points";
  ASSERT_GE(rock.hp, 1.0);
  EXPECT_NE(rock.EnemyValue->text, "0");
  rock.OnHit(1.0, 0);
  // One point of damage kills only a rock with a single point: from 2 it goes to 1 and stays, from
  // 1 it goes to 0 and is gone.
  EXPECT_EQ(rock.node().activeSelf(), rock.hp >= 1.0) << "a weak hit leaves it standing";
}

TEST_F(EnemyPlayTest, TheBossCoinsFlyToTheCounterAndArriveOnce) {
  PlayerData::LevelRound = 1;
  BossEnemy& boss = Spawn<BossEnemy>(PoolId::Boss_1, {0.0f, 4.0f, 0.0f});
  session_.host().Step();
  const double before = Coins();
  boss.OnHit(1.0, 5);
  // The boss is still active during its bounce, so unlike other enemies it can be hit again after
  // dying. That hit must not start a second payment.
  boss.OnHit(1.0, 5);
  EXPECT_TRUE(boss.node().activeSelf()) << "it stays for its bounce";
  EXPECT_EQ(manager_->size, 1);
  // Long enough for the bounce to end and the coins to reach the counter; only then is the boss
  // off the list and counted.
  session_.host().Advance(2.0);
  EXPECT_FALSE(boss.node().activeSelf());
  EXPECT_EQ(manager_->size, 0);
  EXPECT_EQ(manager_->current_number_enemy_destroyed, 1);
  const double paid =
      GameCommonVariable::boss_gold_drop * std::pow(1000.0, GameCommonVariable::boss_gold_unit);
  // Keeps the comparison below from passing with nothing paid and nothing expected.
  EXPECT_GE(paid, 120.0);
  EXPECT_NEAR(Coins() - before, paid, 1e-6);
  EXPECT_NEAR(Battle(), paid, 1e-6) << "booked as the battle's, not as a tap";
}

TEST_F(EnemyPlayTest, LeavingThroughTheBottomCountsARockOutAndBringsTrapsAndVirusesBack) {
  // Just above the lower edge, so the enemy's own way down takes it out of the screen within the
  // time limit.
  const float bottom = -board_->YPosition_Range_Camera + 0.05f;
  struct Case {
    PoolId pool;
    bool countedOut;
  };
  const Case cases[] = {
      {PoolId::Rock_Enemy_1, true}, {PoolId::TrapEnemy_1, false}, {PoolId::Enemy_1, false}};
  for (const Case& c : cases) {
    // The counts are put back for each case as if the wave had spawned exactly this one enemy. A
    // refresh then brings the spawned count from 1 to 0, and a rock counted out leaves it at 1.
    manager_->current_number_enemy_destroyed = 0;
    manager_->current_size_enemy_instanced_during_waves = 1;
    manager_->current_number_enemy_instance_in_a_wave = 1;
    // Fetched through the common base type, so one loop can handle all three kinds.
    EnemyBehaviour& enemy = Spawn<EnemyBehaviour>(c.pool, {1.0f, bottom, 0.0f});
    const double coins = Coins();
    ASSERT_TRUE(StepUntil([&] { return !enemy.node().activeSelf(); }, 2.0));
    EXPECT_EQ(manager_->size, 0);
    EXPECT_EQ(manager_->current_number_enemy_destroyed, c.countedOut ? 1 : 0);
    EXPECT_EQ(manager_->current_size_enemy_instanced_during_waves, c.countedOut ? 1 : 0)
        << "a refreshed enemy is owed to the wave again";
    EXPECT_EQ(Coins(), coins) << "nothing paid for leaving";
  }
}

TEST_F(EnemyPlayTest, AVirusTurnsAtTheScreenEdges) {
  const float edge = board_->XPosition_Range_Camera;
  VirusEnemy& virus = Spawn<VirusEnemy>(PoolId::Enemy_1, {edge - 0.05f, 5.0f, 0.0f});
  // Set by hand so that the virus heads for the near edge whatever direction it started with.
  virus.direction_left_right = DirectionEnums::DirectionId::Right;
  ASSERT_TRUE(StepUntil(
      [&] { return virus.direction_left_right == DirectionEnums::DirectionId::Left; }, 1.0));
  // It turns only after it has passed the edge, not on reaching it.
  EXPECT_GT(virus.position.x, edge);
  // The virus is still heading left, so moving it close to the left edge is enough to test the
  // other turn.
  virus.position.x = -edge + 0.05f;
  ASSERT_TRUE(StepUntil(
      [&] { return virus.direction_left_right == DirectionEnums::DirectionId::Right; }, 1.0));
  EXPECT_LT(virus.position.y, 5.0f) << "and drifts down meanwhile";
}

TEST_F(EnemyPlayTest, TheBossLungesAtTheShootingLineThenClimbsBackTowardsItsBar) {
  const float line = board_->GetTransformStartPosition().y;
  // One unit above the line is close enough for the lunge to begin within half a second.
  BossEnemy& boss = Spawn<BossEnemy>(PoolId::Boss_1, {0.0f, line + 1.0f, 0.0f});
  ASSERT_TRUE(StepUntil([&] { return boss.isAttack; }, 0.5));
  float lowest = boss.node().position().y;
  ASSERT_TRUE(StepUntil(
      [&] {
        // The lowest point lies in the middle of the lunge, so the height is followed frame by
        // frame; at the end only the recoil height could be read.
        lowest = std::min(lowest, boss.node().position().y);
        return !boss.isAttack;
      },
      3.0));
  EXPECT_NEAR(lowest, line, 0.05f) << "down to the line";
  EXPECT_NEAR(boss.position.y, line + BossEnemy::kRecoilHeight, 0.05f) << "and back up";
  EXPECT_FALSE(boss.MoveToCar);
  EXPECT_GT(boss.target_position.y, boss.position.y) << "heading up now";
  const float bar = UIGameManager::Instance->GetPositionLevelProgress().y;
  // MoveToCar is set again when the boss turns down. The limit is generous because the climb
  // covers the whole way up to the bar.
  ASSERT_TRUE(StepUntil([&] { return boss.MoveToCar; }, 60.0));
  EXPECT_NEAR(boss.position.y, bar, BossEnemy::kTurnHeight + 0.05f)
      << "it turns down again at the bar's height";
}

TEST_F(EnemyPlayTest, TheBossBarFillsWhenTheBossComesAndFollowsItsHitPoints) {
  PlayerData::LevelRound = 1;
  manager_->InstanceEnemy(EnemyId::Boss);
  // The boss does not arrive in the call above but some time later, so its registration is
  // awaited.
  ASSERT_TRUE(StepUntil([&] { return manager_->size == 1; }, 4.0));
  auto* boss = dynamic_cast<BossEnemy*>(manager_->IEnemy.front());
  ASSERT_NE(boss, nullptr);
  session_.host().Advance(1.0);
  // The dump is a snapshot taken at the call, so it has to be fetched again after every hit or
  // wait.
  auto hud = session_.host().Dump()["battle"]["hud"];
  EXPECT_EQ(hud["boss_bar"], 1.0);
  EXPECT_EQ(hud["boss_bar_text"], "剩余:100%");
  EXPECT_TRUE(UIGameManager::Instance->LevelProgressTrack->activeInHierarchy())
      << "the bar's track shows with it";
  // Opened by hand so that the hits below count wherever the boss is on its way in.
  boss->IsActiveHit = true;
  const double full = boss->hp;
  // A quarter of the hit points in their own unit, so the label must read 75% whatever the boss
  // started with.
  boss->OnHit(full / 4.0, boss->hp_unit);
  // The label says at once what is left; the bar follows in half a second.
  EXPECT_EQ(session_.host().Dump()["battle"]["hud"]["boss_bar_text"], "剩余:75%");
  session_.host().Advance(1.0);
  hud = session_.host().Dump()["battle"]["hud"];
  EXPECT_NEAR(hud["boss_bar"].get<double>(), 0.75, 1e-3);
  EXPECT_EQ(hud["boss_bar_text"], "剩余:75%");
  // The full amount hits a boss with three quarters left. The label has to stop at 0% and not go
  // to -25%.
  boss->OnHit(full, boss->hp_unit);
  EXPECT_EQ(session_.host().Dump()["battle"]["hud"]["boss_bar_text"], "剩余:0%")
      << "a dead boss has nothing left";
  session_.host().Advance(1.0);
  EXPECT_NEAR(session_.host().Dump()["battle"]["hud"]["boss_bar"].get<double>(), 0.0, 1e-6);
}

TEST_F(EnemyPlayTest, TheHitPointLabelShowsTheHitPointsOverTheEnemy) {
  PlayerData::LevelRound = 2;
  TrapEnemy& trap = Spawn<TrapEnemy>(PoolId::TrapEnemy_1, {2.0f, 3.0f, 0.0f});
  session_.host().Step();
  ASSERT_NE(trap.EnemyValue, nullptr);
  EXPECT_TRUE(trap.EnemyValue->node().activeInHierarchy());
  // 60 hit points times battle level 2 times 1.1.
  EXPECT_EQ(trap.EnemyValue->text, "132");
  // 132 less 32 leaves 100, and the text must change within the hit, as no frame runs in between.
  trap.OnHit(32.0, 0);
  EXPECT_EQ(trap.EnemyValue->text, "100");
  const platform::Vec2 over = platform::Camera::main()->WorldToScreenPoint(trap.node().position());
  EXPECT_NEAR(trap.EnemyValue->node().position().x, over.x, 0.5f);
  EXPECT_NEAR(trap.EnemyValue->node().position().y, over.y, 0.5f);
  // One with unit 3 is 1e9 points of damage, far above the 100 left, so the enemy dies and its
  // label must vanish in the same call.
  trap.OnHit(1.0, 3);
  EXPECT_FALSE(trap.EnemyValue->node().activeInHierarchy()) << "gone with its enemy";
}

TEST_F(EnemyPlayTest, BunchedEnemiesKeepTheirHitPointLabelsApart) {
  PlayerData::LevelRound = 2;
  // The traps stand so close together that labels drawn at their centres would cover each other.
  const std::vector<EnemyBehaviour*> crowd = {
      &Spawn<TrapEnemy>(PoolId::TrapEnemy_1, {0.0f, 3.0f, 0.0f}),
      &Spawn<TrapEnemy>(PoolId::TrapEnemy_2, {0.2f, 3.1f, 0.0f}),
      &Spawn<TrapEnemy>(PoolId::TrapEnemy_3, {-0.2f, 3.2f, 0.0f})};
  session_.host().Step();
  const platform::Camera& camera = *platform::Camera::main();
  const auto labelAt = [](const EnemyBehaviour* enemy) {
    return enemy->EnemyValue->node().position().XY();
  };
  // The lowest enemy is looked up from the nodes after the step, since the enemies may have moved
  // from where they were placed.
  const EnemyBehaviour* front = *std::min_element(
      crowd.begin(), crowd.end(), [](const EnemyBehaviour* a, const EnemyBehaviour* b) {
        return a->node().position().y < b->node().position().y;
      });
  const platform::Vec2 frontCentre = camera.WorldToScreenPoint(front->node().position());
  EXPECT_NEAR(labelAt(front).x, frontCentre.x, 0.5f) << "the enemy nearest the line keeps its";
  EXPECT_NEAR(labelAt(front).y, frontCentre.y, 0.5f);
  int shown = 0;
  for (std::size_t a = 0; a < crowd.size(); ++a) {
    const platform::Text& label = *crowd[a]->EnemyValue;
    // A label may be hidden when it finds no room, so only the visible ones are compared; the
    // count below limits how many may be missing.
    if (!label.node().activeInHierarchy()) continue;
    ++shown;
    const platform::Vec2 centre = camera.WorldToScreenPoint(crowd[a]->node().position());
    // A label may move up or down to make room, but by less than one world unit, so it can still
    // be told whose it is.
    EXPECT_LT(std::abs(labelAt(crowd[a]).y - centre.y), camera.pointsPerUnit()) << "on its body";
    for (std::size_t b = a + 1; b < crowd.size(); ++b) {
      const platform::Text& other = *crowd[b]->EnemyValue;
      if (!other.node().activeInHierarchy()) continue;
      const platform::Vec2 box = EnemyLabels::BoxOf(label.text, label.fontSize);
      const platform::Vec2 otherBox = EnemyLabels::BoxOf(other.text, other.fontSize);
      // Two centred boxes overlap when twice the distance of their centres is less than the sum of
      // their sizes, on both axes. With widths of 40 each, centres 30 apart overlap (60 < 80) and
      // centres 40 apart only touch.
      const bool overlap =
          std::abs(labelAt(crowd[a]).x - labelAt(crowd[b]).x) * 2.0f < box.x + otherBox.x &&
          std::abs(labelAt(crowd[a]).y - labelAt(crowd[b]).y) * 2.0f < box.y + otherBox.y;
      EXPECT_FALSE(overlap) << a << " and " << b;
    }
  }
  EXPECT_GE(shown, 2) << "a crowd of three still shows more than one";
  // Out of the crowd, every label is back on its own enemy.
  for (std::size_t i = 0; i < crowd.size(); ++i) {
    // The enemies go to x = -3, 0 and 3 at one height. Their nodes and labels follow in the next
    // step.
    crowd[i]->position = {-3.0f + 3.0f * static_cast<float>(i), 3.0f, 0.0f};
  }
  session_.host().Step();
  for (const EnemyBehaviour* enemy : crowd) {
    // This includes a label that was hidden in the crowd: it has to come back once there is room.
    EXPECT_TRUE(enemy->EnemyValue->node().activeInHierarchy());
    const platform::Vec2 centre = camera.WorldToScreenPoint(enemy->node().position());
    EXPECT_NEAR(labelAt(enemy).x, centre.x, 0.5f);
    EXPECT_NEAR(labelAt(enemy).y, centre.y, 0.5f);
  }
}

}  // namespace

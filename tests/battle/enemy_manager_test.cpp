// The enemy manager's bookkeeping: the wave levels each battle level plays, the kill count
// that clears them, the battle level won once, empty pools, the on-screen cap, refreshed
// enemies, reloads and removal, and the spawn points.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "enemy_fixture.h"
#include "platform/settings_store.h"
#include "platform/time.h"
#include "support/played_sounds.h"

namespace {

using namespace enemy_test;

// An enemy the test reports by hand.
struct Fake : IEnemy {
  // The kind is fixed here and handed back by GetEnemyId, while update and render do nothing, so
  // the counts move only through the test's own calls to the manager.
  explicit Fake(EnemyId id) : kind(id) {}
  void IUpdate() override {}
  void IRenderer() override {}
  EnemyId GetEnemyId() const override { return kind; }
  void Remove() override { removed = true; }
  EnemyId kind;
  bool removed = false;
};

// Drives the manager through the fixture's helpers. A test that adds no pools gets waves in which
// spawns find no enemy, and one that adds pools gets real enemies it has to kill.
class EnemyManagerTest : public EnemyFixture {
 protected:
  // One rock template per rock pool.
  void AddRockPools(int copies, bool grow) {
    // The pools share one kind and differ only in pool id. With one copy each and no growth, at
    // most three rocks can be out at once; two copies each give six.
    AddPools({Row(PoolId::Rock_Enemy_1, EnemyId::Rock, 40, 1),
              Row(PoolId::Rock_Enemy_2, EnemyId::Rock, 40, 1),
              Row(PoolId::Rock_Enemy_3, EnemyId::Rock, 40, 1)},
             copies, grow);
  }
};

// The wave level and the number shown to the player are kept apart because low battle levels skip
// wave levels: at battle level 1 the pair {5, 3} is the boss wave played as the third one.
struct LevelCase {
  int level;
  // (wave level, shown number) in the order played.
  std::vector<std::pair<int, int>> waves;
};

// Without pools every spawn counts as spawned and destroyed at once, so the waves run through
// on their own at the pace of their spawn intervals.
TEST_F(EnemyManagerTest, EachBattleLevelPlaysItsWaveLevelsAndItsBossWinsItOnce) {
  // The levels sit on both sides of each step: 10 and 11, where wave level 3 joins, and 20 and 21,
  // where wave level 4 joins.
  const LevelCase cases[] = {
      {1, {{1, 1}, {2, 2}, {5, 3}}},          {7, {{1, 1}, {2, 2}, {5, 3}}},
      {10, {{1, 1}, {2, 2}, {5, 3}}},         {11, {{1, 1}, {2, 2}, {3, 3}, {5, 4}}},
      {20, {{1, 1}, {2, 2}, {3, 3}, {5, 4}}}, {21, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "battle level " << c.level);
    // The framework has already run SetUp once and will run TearDown once more at the end, so each
    // case first tears down and then sets up, which keeps the calls paired and starts every battle
    // level from a fresh fixture.
    TearDown();
    SetUp();
    EnemyManager& manager = Start(c.level);
    std::vector<std::pair<int, int>> played;
    std::vector<int> totals;
    // The predicate doubles as a recorder: it returns false while the battle level lasts and notes
    // what it sees each time it is called.
    ASSERT_TRUE(StepUntil([&] {
      // Checked before recording, so that the first wave of the next battle level does not end up
      // in the list of this one.
      if (PlayerData::LevelRound != c.level) return true;
      const std::pair<int, int> now{manager.current_wave_level, manager.current_wave_level_string};
      // A pair is stored only when it differs from the last one. The total is taken in the same
      // call, so totals[i] belongs to played[i].
      if (played.empty() || played.back() != now) {
        played.push_back(now);
        totals.push_back(manager.total_enemy_in_the_wave);
      }
      return false;
    }));
    EXPECT_EQ(played, c.waves);
    EXPECT_EQ(totals.back(), 1) << "the boss wave brings one boss";
    // Battle level 7 lies above levels 1 to 5, whose amounts are random, so its first two totals
    // are fixed numbers and can be compared exactly.
    if (c.level == 7) {
      EXPECT_EQ(totals[0], 30);
      EXPECT_EQ(totals[1], 40);
    }
    // Won once: the next battle level starts at its first wave, saved with the highest one.
    EXPECT_EQ(PlayerData::LevelRound, c.level + 1);
    // The default of 0 is returned when nothing was saved, so a missing entry fails the check as
    // well as a wrong one.
    EXPECT_EQ(platform::SettingsStore::Current().GetInt("PlayerLevelRound", 0), c.level + 1);
    EXPECT_EQ(platform::SettingsStore::Current().GetInt("PlayerHighLevelRound", 0), c.level + 1);
    EXPECT_EQ(manager.current_wave_level, 1);
    EXPECT_EQ(manager.current_wave_level_string, 1);
    EXPECT_EQ(manager.current_enemy_id, EnemyId::Rock);
    // One warning for the whole battle level, however many wave levels it had. Sounds of an
    // earlier case must not carry over into this count.
    EXPECT_EQ(played_sounds::Count(AudioEnums::SoundId::LastwaveWarning), 1);
    EXPECT_EQ(played_sounds::LastVolume(AudioEnums::SoundId::LastwaveWarning), 1.0f);
  }
}

TEST_F(EnemyManagerTest, AnEmptyPoolNeverBlocksAWave) {
  EnemyManager& manager = Start(1);
  // The amount is drawn at random at battle level 1 (5 or 6), so the test reads it from the
  // manager instead of naming a number.
  const int total = manager.total_enemy_in_the_wave;
  // No pool was added, so the first spawn finds no enemy. It still has to raise both counts in the
  // same step, while the list of live enemies stays empty.
  ASSERT_TRUE(StepUntil([&] { return manager.current_size_enemy_instanced_during_waves == 1; }));
  EXPECT_EQ(manager.current_number_enemy_destroyed, 1);
  EXPECT_EQ(manager.size, 0);
  // Stops one short of the total to show that the wave level holds until the count is full: with a
  // total of 5, four are spawned and destroyed and wave level 1 is still playing.
  ASSERT_TRUE(
      StepUntil([&] { return manager.current_size_enemy_instanced_during_waves == total - 1; }));
  EXPECT_EQ(manager.current_number_enemy_destroyed, total - 1);
  EXPECT_EQ(manager.current_wave_level, 1);
  // The last missing enemy completes the count and clears the wave level by itself.
  ASSERT_TRUE(StepUntil([&] { return manager.current_wave_level != 1; }, 100));
  EXPECT_EQ(manager.current_wave_level, 2);
  // Both counts start again from zero with the new wave level; leftovers from the last one would
  // clear it too early.
  EXPECT_EQ(manager.current_number_enemy_destroyed, 0);
  EXPECT_EQ(manager.current_size_enemy_instanced_during_waves, 0);
}

TEST_F(EnemyManagerTest, RealKillsAndMissingSpawnsAddUpToTheWave) {
  // One copy of each rock that never grows: a rock still on the field leaves its pool empty.
  AddRockPools(1, false);
  EnemyManager& manager = Start(1);
  int kills = 0;
  ASSERT_TRUE(StepUntil([&] {
    // Ends the wait before the kill below, so no enemy of the second wave level is touched.
    if (manager.current_wave_level != 1) return true;
    // Every 2 s the oldest rock falls.
    if (platform::Time::frameCount() % 20 == 0 && !manager.IEnemy.empty()) {
      // The kill goes through the enemy's own AlterDestroy, not the manager's, so the enemy's
      // report to the manager is tested too.
      Live(manager).front()->AlterDestroy();
      ++kills;
    }
    return false;
  }));
  // Without a real kill the wave could have cleared on missing spawns alone, and the sum of the
  // two would not be tested.
  EXPECT_GT(kills, 0);
  EXPECT_EQ(manager.current_wave_level, 2);
}

TEST_F(EnemyManagerTest, AKillCountsOnceWhateverItsKind) {
  EnemyManager& manager = Start(1);
  // The virus below is meant to be a kind other than the current one, which holds only while the
  // wave is at its rocks.
  ASSERT_EQ(manager.current_enemy_id, EnemyId::Rock);
  // The fakes live on the stack and are registered by address, so both must be off the manager's
  // list before the test ends; the last size check confirms it.
  Fake rock(EnemyId::Rock);
  Fake virus(EnemyId::Virus);
  manager.Register(&rock);
  manager.Register(&rock);
  manager.Register(&virus);
  EXPECT_EQ(manager.size, 2) << "registering twice lists once";

  manager.AlterDestroy(virus);
  EXPECT_EQ(manager.current_number_enemy_destroyed, 1) << "an earlier sub-wave's kind counts";
  EXPECT_EQ(manager.size, 1);
  manager.AlterDestroy(rock);
  // The rock left the list with the first report, and a report from an enemy that is not listed
  // changes nothing.
  manager.AlterDestroy(rock);
  EXPECT_EQ(manager.current_number_enemy_destroyed, 2) << "a second report is ignored";
  EXPECT_EQ(manager.size, 0);
  // Unregistering an enemy that is not listed answers false and must not take the size below zero.
  EXPECT_FALSE(manager.UnRegister(&rock));
  EXPECT_EQ(manager.size, 0);
}

TEST_F(EnemyManagerTest, ARefreshedEnemyComesBackFromBothSpawnCountsAndIsStillOwedAKill) {
  EnemyManager& manager = Start(1);
  // Nothing is spawned through the manager here, so the counts are set by hand as if both fakes
  // had come from it. Each refresh then has one spawn to give back.
  manager.current_size_enemy_instanced_during_waves = 2;
  manager.current_number_enemy_instance_in_a_wave = 2;
  Fake rock(EnemyId::Rock);
  Fake virus(EnemyId::Virus);
  manager.Register(&rock);
  manager.Register(&virus);
  manager.AlterRefresh(virus);
  EXPECT_EQ(manager.current_size_enemy_instanced_during_waves, 1) << "whatever its kind";
  manager.AlterRefresh(rock);
  // The second call finds the rock no longer listed. If it counted, both spawn counts would fall
  // to -1 and the wave would bring one enemy too many.
  manager.AlterRefresh(rock);
  EXPECT_EQ(manager.current_size_enemy_instanced_during_waves, 0) << "once, while listed";
  EXPECT_EQ(manager.current_number_enemy_instance_in_a_wave, 0);
  // Leaving by refresh is not a kill: the wave spawns the enemy again and still waits for it to be
  // destroyed.
  EXPECT_EQ(manager.current_number_enemy_destroyed, 0);
  EXPECT_EQ(manager.size, 0);
}

TEST_F(EnemyManagerTest, TheOnScreenCapHoldsBackSpawnsAndTheSpawnClock) {
  // Two copies in each of three pools make six rocks, more than the cap, so it is the cap and not
  // a lack of rocks that stops the spawning at three.
  AddRockPools(2, true);
  EnemyManager& manager = Start(1);
  ASSERT_EQ(manager.MaxEnemyOnScreen, 3) << "three rocks at battle level 1";
  ASSERT_TRUE(StepUntil([&] { return manager.size == 3; }, 200));
  const float clock = manager.current_time_instance_enemy;
  const int spawned = manager.current_size_enemy_instanced_during_waves;
  // Fifty frames are five seconds, longer than the two seconds that are the longest spawn interval
  // of this wave, so a running clock would have come round at least twice.
  Frames(50);
  EXPECT_EQ(manager.size, 3);
  EXPECT_EQ(manager.current_size_enemy_instanced_during_waves, spawned);
  // Exact comparison is intended: the clock must not be touched at all while the cap is reached.
  EXPECT_EQ(manager.current_time_instance_enemy, clock);

  // The cap grows with the battle level up to ten.
  const std::pair<int, int> caps[] = {{1, 3}, {3, 9}, {4, 10}, {30, 10}};
  // Three enemies per battle level, cut off at ten: level 3 gives 9, and level 4 would give 12 but
  // gets 10.
  for (const auto& [level, cap] : caps) {
    // Raised before the reload, since a reload of a level that was never reached is ignored and
    // would leave the old cap in place.
    PlayerData::LevelRound = level;
    manager.ReloadLevel(level);
    EXPECT_EQ(manager.MaxEnemyOnScreen, cap) << "battle level " << level;
  }
}

TEST_F(EnemyManagerTest, RemovingTheLevelTakesEveryEnemyAndAnIncomingBoss) {
  // The boss pools matter although no boss should appear: without them the boss could not arrive
  // anyway and the last size check would prove nothing.
  AddPools({Row(PoolId::Rock_Enemy_1, EnemyId::Rock, 40, 1),
            Row(PoolId::Rock_Enemy_2, EnemyId::Rock, 40, 1),
            Row(PoolId::Rock_Enemy_3, EnemyId::Rock, 40, 1),
            Row(PoolId::Boss_1, EnemyId::Boss, 2000, 1),
            Row(PoolId::Boss_2, EnemyId::Boss, 2000, 1)});
  EnemyManager& manager = Start(1);
  ASSERT_TRUE(StepUntil([&] { return manager.size == 3; }, 200));
  // Copied before the removal, because the manager's list is empty afterwards and the rocks could
  // no longer be looked up.
  const std::vector<EnemyBehaviour*> rocks = Live(manager);
  // The boss is only announced here and joins the list later, so the removal has to cancel an
  // arrival that is still pending.
  manager.InstanceEnemy(EnemyId::Boss);
  manager.RemoveLevel();
  EXPECT_EQ(manager.size, 0);
  for (const EnemyBehaviour* rock : rocks) EXPECT_FALSE(rock->node().activeSelf());
  EXPECT_EQ(manager.current_number_enemy_destroyed, 0) << "removed, not killed";
  manager.RefreshSateGame(false);
  Frames(50);
  EXPECT_EQ(manager.size, 0) << "the boss on its way does not arrive";
}

TEST_F(EnemyManagerTest, ReloadPlaysALevelAgainFromItsFirstWaveButNoneAboveTheLevelReached) {
  EnemyManager& manager = Start(12);
  // All three fields are moved off their starting values, so a refused reload shows as no change
  // and an accepted one as a reset.
  manager.current_wave_level = 3;
  manager.current_wave_level_string = 3;
  manager.current_wave_index = 2;
  manager.ReloadLevel(13);
  EXPECT_EQ(manager.current_wave_level, 3) << "13 was never reached";
  // Level 9 is below the level reached, so the reload is accepted and also lowers and saves the
  // battle level itself.
  manager.ReloadLevel(9);
  EXPECT_EQ(PlayerData::LevelRound, 9);
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("PlayerLevelRound", 0), 9);
  EXPECT_EQ(manager.current_wave_level, 1);
  EXPECT_EQ(manager.current_wave_level_string, 1);
  EXPECT_EQ(manager.current_wave_index, 1);
  EXPECT_EQ(manager.current_enemy_id, EnemyId::Rock);
  EXPECT_EQ(manager.total_enemy_in_the_wave, 30);
  // The spawn clock restarts with the grace time, so the first enemy does not appear at once.
  EXPECT_EQ(manager.current_time_instance_enemy, EnemyManager::kSubWaveGrace);
}

TEST_F(EnemyManagerTest, WaveLevelsOfOneKindInARowEachSpawnTheirOwnEnemies) {
  // Two virus wave levels in a row (without the increase flag) and the boss.
  WaveEnemyDataGroup waves;
  // The kind stays the same from wave level 1 to 2, so the manager cannot rely on a change of kind
  // to start the new one. With no pools, each spawn completes itself and only missing spawns can
  // stall it.
  waves.WaveEnemyData = {Wave(1, EnemyId::Virus, 3), Wave(2, EnemyId::Virus, 3),
                         Wave(5, EnemyId::Boss, 1)};
  EnemyManager& manager = Start(1, waves);
  ASSERT_TRUE(StepUntil([&] { return manager.current_wave_level == 2; }, 2000));
  const int total = manager.total_enemy_in_the_wave;
  ASSERT_TRUE(StepUntil([&] { return manager.current_wave_level != 2; }, 2000))
      << "wave level 2 stalled after " << manager.current_size_enemy_instanced_during_waves
      << " of " << total;
}

TEST_F(EnemyManagerTest, AWaveLevelWhoseSubWavesSwitchKindClearsWithEveryKill) {
  // Both kinds have pools, so real enemies take the field and the wave clears through reported
  // kills.
  AddPools(
      {Row(PoolId::Rock_Enemy_1, EnemyId::Rock, 40, 1),
       Row(PoolId::Rock_Enemy_2, EnemyId::Rock, 40, 1),
       Row(PoolId::Rock_Enemy_3, EnemyId::Rock, 40, 1), Row(PoolId::Enemy_1, EnemyId::Virus, 40, 1),
       Row(PoolId::Enemy_2, EnemyId::Virus, 40, 1), Row(PoolId::Enemy_3, EnemyId::Virus, 40, 1),
       Row(PoolId::Enemy_4, EnemyId::Virus, 40, 1), Row(PoolId::Enemy_5, EnemyId::Virus, 40, 1),
       Row(PoolId::Enemy_6, EnemyId::Virus, 40, 1), Row(PoolId::Enemy_7, EnemyId::Virus, 40, 1),
       Row(PoolId::Enemy_8, EnemyId::Virus, 40, 1)});
  WaveEnemyDataGroup waves;
  // Only the first wave level has two sub-waves, rocks and then viruses, under a single kill
  // count.
  waves.WaveEnemyData = {{1, {{1, EnemyId::Rock, 0, false}, {2, EnemyId::Virus, 0, false}}, 3},
                         Wave(2, EnemyId::Virus, 3),
                         Wave(5, EnemyId::Boss, 1)};
  EnemyManager& manager = Start(1, waves);
  bool switched = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (manager.current_wave_level != 1) return true;
        // Latched, because the predicate sees the kind only for a moment. The return above keeps
        // the viruses of wave level 2 from setting it.
        switched = switched || manager.current_enemy_id == EnemyId::Virus;
        // Every second the oldest enemy falls.
        if (platform::Time::frameCount() % 10 == 0 && !manager.IEnemy.empty()) {
          // The oldest enemy can still be a rock after the switch to viruses, and its kill must
          // count all the same.
          Live(manager).front()->AlterDestroy();
        }
        return false;
      },
      3000))
      << manager.current_size_enemy_instanced_during_waves << " spawned, "
      << manager.current_number_enemy_destroyed << " counted";
  EXPECT_TRUE(switched) << "the second sub-wave's kind took over";
  EXPECT_EQ(manager.current_wave_level, 2);
}

TEST_F(EnemyManagerTest, EveryBossASubWaveAsksForArrivesAndTheWaveNeedsThemAll) {
  AddPools(
      {Row(PoolId::Boss_1, EnemyId::Boss, 2000, 1), Row(PoolId::Boss_2, EnemyId::Boss, 2000, 1)});
  // A first wave level of bosses: battle level 1 asks for five or six of them.
  WaveEnemyDataGroup waves;
  waves.WaveEnemyData = {Wave(1, EnemyId::Boss, 10), Wave(2, EnemyId::Virus, 3),
                         Wave(5, EnemyId::Boss, 1)};
  EnemyManager& manager = Start(1, waves);
  const int total = manager.total_enemy_in_the_wave;
  ASSERT_GT(total, 1);
  // All bosses have to stand on the field together before the first kill. These five or six are
  // more than the three rocks battle level 1 allows, and they come from only two pools.
  ASSERT_TRUE(StepUntil([&] { return manager.size == total; }, 600))
      << manager.size << " of " << total << " bosses arrived";
  // The wave level is checked before each kill: with five bosses it must hold after 0 to 4 kills.
  // No frame runs after the last one, so the fifth kill itself must clear it.
  for (int killed = 0; killed < total; ++killed) {
    EXPECT_EQ(manager.current_wave_level, 1) << "after " << killed << " kills";
    Live(manager).front()->AlterDestroy();
  }
  EXPECT_EQ(manager.current_wave_level, 2);
}

TEST_F(EnemyManagerTest, TheRewardVideoIsOfferedOnceAWaveLevelIsMostlySpawned) {
  EnemyManager& manager = Start(3);
  ASSERT_TRUE(StepUntil([&] { return manager.current_wave_level != 1; }));
  EXPECT_FALSE(manager.isShowRewardBtn) << "never in the first wave level";
  const float threshold = manager.ShowRewardBtnTime_Random;
  EXPECT_GE(threshold, 0.3f);
  EXPECT_LE(threshold, 0.6f);
  // Read inside the second wave level, since the total changes with every wave level.
  const int total = manager.total_enemy_in_the_wave;
  ASSERT_TRUE(StepUntil([&] { return manager.isShowRewardBtn; }));
  // The share of the wave still to be spawned. With a total of 25 and a threshold of 0.5, the
  // offer comes at 13 spawned: 12 / 25 is 0.48, while one spawn earlier 13 / 25 was 0.52.
  const float left =
      static_cast<float>(total - manager.current_size_enemy_instanced_during_waves) / total;
  EXPECT_LE(left, threshold);
  EXPECT_GT(left + 1.0f / static_cast<float>(total), threshold) << "at the first spawn past it";
}

TEST_F(EnemyManagerTest, SpawnPointsOfTheFirstLevelsKeepApartAndANarrowAreaStillSpawns) {
  EnemyManager& manager = Start(1);
  const float half = EnemyBuilder::kSpawnWidth * 0.5f;
  // Each point is kept apart from the one handed out before it, so the first only gives the loop
  // something to compare with.
  float previous = manager.GetRandomPosition().x;
  for (int i = 0; i < 200; ++i) {
    const platform::Vec3 p = manager.GetRandomPosition();
    EXPECT_GT(std::abs(p.x - previous), EnemyManager::kMinSpawnDistance);
    EXPECT_LE(std::abs(p.x - EnemyBuilder::kSpawnCentre.x), half);
    EXPECT_LE(std::abs(p.y - EnemyBuilder::kSpawnCentre.y), EnemyBuilder::kSpawnHeight * 0.5f);
    previous = p.x;
  }
  // From battle level 4 on spawn points may follow closely.
  PlayerData::LevelRound = 4;
  bool close = false;
  for (int i = 0; i < 200; ++i) {
    const platform::Vec3 p = manager.GetRandomPosition();
    // One close pair in 200 draws is enough, as closeness is allowed here but not required of any
    // single draw.
    close = close || std::abs(p.x - previous) <= EnemyManager::kMinSpawnDistance;
    previous = p.x;
  }
  EXPECT_TRUE(close);
  // An area with no point far enough from the last one still gives a point.
  PlayerData::LevelRound = 1;
  // With no width every point has the centre's x, so the second call can never be far enough from
  // the first. It must give up and return a point instead of drawing forever.
  manager.max_range_x_instance_enemy_position = 0.0f;
  EXPECT_EQ(manager.GetRandomPosition().x, EnemyBuilder::kSpawnCentre.x);
  EXPECT_EQ(manager.GetRandomPosition().x, EnemyBuilder::kSpawnCentre.x);
  // The boss spawns within the narrower area.
  manager.max_range_x_instance_enemy_position = EnemyBuilder::kSpawnWidth;
  // The full width is back by now; a width of zero would meet this bound without testing the
  // margin.
  for (int i = 0; i < 50; ++i) {
    EXPECT_LE(std::abs(manager.GetVisiblePosition().x),
              (EnemyBuilder::kSpawnWidth - EnemyBuilder::kBossSpawnMargin) * 0.5f);
  }
}

}  // namespace

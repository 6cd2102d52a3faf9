// The free-drag shooting mode played through a real game host: the drag and its widget
// rule, the gun's rate, the enemies' one shot, whole-point damage and the mode check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/GameCommonVariable.h"
#include "core/PoolExtension.h"
#include "core/tables/ShootingModeData.h"
#include "game/ShootingModeBuilder.h"
#include "mode/Enemy.h"
#include "mode/GameModeManager.h"
#include "mode/PlayerCarMoving.h"
#include "mode/PlayerCarShooting.h"
#include "mode/Projectile.h"
#include "mode/ShootingRound.h"
#include "platform/application.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/widgets.h"
#include "shooting_session.h"

namespace {

using platform::Vec3;
using testing_support::ShootingSession;

constexpr float kFrame = 1.0f / 60.0f;

// Collects the log's error lines while it lives.
class ErrorLines {
 public:
  ErrorLines() {
    platform::Log::SetSink([this](platform::LogLevel level, std::string_view text) {
      if (level == platform::LogLevel::Error) lines.emplace_back(text);
    });
  }
  ~ErrorLines() { platform::Log::SetSink({}); }
  std::vector<std::string> lines;
};

// The shots of one side that are in flight now.
int ShotsInFlight(GameHost& host, bool enemy) {
  int count = 0;
  const platform::Json dump = host.Dump();
  for (const auto& shot : dump["shooting"]["bullets"]) {
    if (shot["enemy"].get<bool>() == enemy) ++count;
  }
  return count;
}

TEST(ShootingMode, StartsInItsOwnSceneAndMarksTheModeAsRunning) {
  ShootingSession session;
  const auto dump = session.host().Dump();
  EXPECT_EQ(dump["scene"], "Scene-Mode");
  EXPECT_EQ(GameCommonVariable::GameMode, GameModeType::Shooting);
  EXPECT_FLOAT_EQ(dump["shooting"]["car"]["x"].get<float>(), ShootingModeBuilder::kCarStart.x);
  EXPECT_EQ(dump["shooting"]["score"], 0);
}

TEST(ShootingMode, ADragCarriesTheCarByWhereItWasGrabbedAndStopsAtItsBorders) {
  ShootingSession session;
  const Vec3 start = ShootingSession::CarPosition();
  // Grabbed half a unit right of its middle: the car keeps that offset under the finger.
  const Vec3 grab = start + Vec3{0.5f, 0.0f, 0.0f};
  session.Hold(grab, grab + Vec3{-1.0f, 1.0f, 0.0f}, 6);
  EXPECT_TRUE(GameModeManager::Instance->isDragging());
  EXPECT_NEAR(ShootingSession::CarPosition().x, start.x - 1.0f, 1e-3);
  EXPECT_NEAR(ShootingSession::CarPosition().y, start.y + 1.0f, 1e-3);
  // Dragged far past the top right, the car waits at the corner of its borders.
  session.Hold(grab + Vec3{-1.0f, 1.0f, 0.0f}, {20.0f, 20.0f, 0.0f}, 2);
  const PlayerCarMoving::Borders& borders = PlayerCarMoving::Instance->borders;
  EXPECT_FLOAT_EQ(ShootingSession::CarPosition().x, borders.maxX);
  EXPECT_FLOAT_EQ(ShootingSession::CarPosition().y, borders.maxY);
  session.Release({20.0f, 20.0f, 0.0f});
  EXPECT_FALSE(GameModeManager::Instance->isDragging());
  // The borders are the lower screen, inside the design table's offsets.
  EXPECT_FLOAT_EQ(borders.maxY, 0.0f);
  EXPECT_FLOAT_EQ(borders.minX, -3.1f);
}

TEST(ShootingMode, APressOverAWidgetStartsNoDragAndDoesNotSteerTheCar) {
  ShootingSession session;
  const Vec3 start = ShootingSession::CarPosition();
  // A button-sized widget over the car.
  platform::Node& blocker = platform::SceneManager::active()->canvas().AddChild("Blocker");
  const platform::Vec2 screen = ShootingSession::Screen(start);
  blocker.SetLocalPosition({screen.x - 360.0f, screen.y - 640.0f, 0.0f});
  blocker.SetSize({300.0f, 300.0f});
  blocker.Add<platform::Image>().raycastTarget = true;

  session.Hold(start, start + Vec3{1.0f, 0.5f, 0.0f}, 4);
  EXPECT_FALSE(GameModeManager::Instance->isDragging());
  EXPECT_FLOAT_EQ(ShootingSession::CarPosition().x, start.x);
  EXPECT_FLOAT_EQ(ShootingSession::CarPosition().y, start.y);
  session.Release(start + Vec3{1.0f, 0.5f, 0.0f});
}

TEST(ShootingMode, WithoutADragTheCarSteersToTheFingerAtThirtyUnitsASecondAtMost) {
  ShootingSession session;
  GameModeManager::Instance->SetEnabled(false);
  const Vec3 start = ShootingSession::CarPosition();
  platform::Input::QueuePress(ShootingSession::Screen({3.5f, start.y, 0.0f}));
  session.host().Step();
  const float step = PlayerCarMoving::kMaxSpeed * kFrame;
  EXPECT_NEAR(ShootingSession::CarPosition().x, start.x + step, 1e-4);
  session.host().Step();
  EXPECT_NEAR(ShootingSession::CarPosition().x, start.x + 2.0f * step, 1e-4);
  session.host().Advance(0.5);
  // It stops at its right border, short of the finger.
  EXPECT_FLOAT_EQ(ShootingSession::CarPosition().x, PlayerCarMoving::Instance->borders.maxX);
  EXPECT_FLOAT_EQ(ShootingSession::CarPosition().y, start.y);
}

// Volley times over `seconds` with fireRate 2, stepped at `frame`.
std::vector<double> VolleyTimes(float frame, double seconds) {
  ShootingSession session;
  ShootingRound::Instance->SetEnabled(false);
  std::vector<double> times;
  PlayerCarShooting& gun = *PlayerCarShooting::Instance;
  gun.fireRate = 2.0f;
  gun.nextFire = platform::Time::time();
  gun.OnShooter = [&times] { times.push_back(platform::Time::time()); };
  const double end = platform::Time::time() + seconds;
  while (platform::Time::time() < end) session.host().Step(frame);
  return times;
}

TEST(ShootingMode, WithFireRateTwoTheCarFiresAVolleyEveryHalfSecondAtAnyFrameRate) {
  for (const float frame : {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 24.0f}) {
    const std::vector<double> times = VolleyTimes(frame, 10.0);
    // Ten seconds from a volley hold twenty more: the rate does not lose a frame a volley.
    EXPECT_GE(times.size(), 20u) << frame;
    EXPECT_LE(times.size(), 21u) << frame;
    for (std::size_t i = 1; i < times.size(); ++i) {
      const double gap = times[i] - times[i - 1];
      EXPECT_GE(gap, 0.5 - frame - 1e-6) << frame << " volley " << i;
      EXPECT_LE(gap, 0.5 + frame + 1e-6) << frame << " volley " << i;
    }
  }
}

TEST(ShootingMode, AVolleyIsOneBulletPerGunPointForALevelOneGun) {
  ShootingSession session;
  ShootingRound::Instance->SetEnabled(false);
  PlayerCarShooting& gun = *PlayerCarShooting::Instance;
  gun.DeActive();
  session.host().Advance(2.0);
  ASSERT_EQ(ShotsInFlight(session.host(), false), 0);
  gun.MakeAShot();
  EXPECT_EQ(ShotsInFlight(session.host(), false),
            static_cast<int>(gun.guns.transform_holder.size()) * gun.weaponProperty.NumberBullets);
}

TEST(ShootingMode, ShotsThatLeaveTheFieldGoBackToThePool) {
  ShootingSession session;
  ShootingRound::Instance->SetEnabled(false);
  session.host().Advance(5.0);
  // Six volleys of two a second, each gone about 0.8 s after it left: never thirty in flight.
  const int flying = ShotsInFlight(session.host(), false);
  EXPECT_GT(flying, 0);
  EXPECT_LE(flying, 14);
  const platform::Json dump = session.host().Dump();
  for (const auto& shot : dump["shooting"]["bullets"]) {
    EXPECT_LE(std::abs(shot["y"].get<float>()), 1.5f * ShootingModeData::kViewHeight * 0.5f);
  }
}

TEST(ShootingMode, InTheBackgroundTheRoundStandsStill) {
  ShootingSession session;
  session.host().Advance(3.0);
  const platform::Json before = session.host().Dump()["shooting"];
  platform::Application::SetPaused(true);
  session.host().Advance(3.0);
  EXPECT_EQ(session.host().Dump()["shooting"], before);
  platform::Application::SetPaused(false);
  session.host().Advance(0.5);
  EXPECT_NE(session.host().Dump()["shooting"], before);
}

// An enemy of kind 1 placed away from the car's fire, standing still, with this shot chance
// and a delay drawn in [1, 2] s; the car does not shoot and no wave comes.
Enemy& PlaceEnemy(int shotChance) {
  ShootingRound::Instance->SetEnabled(false);
  PlayerCarShooting::Instance->DeActive();
  platform::Node* node = PoolExtension::GetPool(PoolEnums::PoolId::Enemy_1, false);
  Enemy& enemy = *node->Get<Enemy>();
  enemy.shotChance = shotChance;
  enemy.shotTimeMin = 1.0f;
  enemy.shotTimeMax = 2.0f;
  // Its shot stays where it was fired, so that it can be counted.
  enemy.shotSpeed = 0.0f;
  enemy.Spawn({3.0f, 3.0f, 0.0f}, 50, 0.0f);
  node->SetActive(true);
  return enemy;
}

TEST(ShootingMode, AnEnemyWithShotChanceZeroNeverFires) {
  ShootingSession session;
  PlaceEnemy(0);
  session.host().Advance(10.0);
  EXPECT_EQ(ShotsInFlight(session.host(), true), 0);
}

TEST(ShootingMode, AnEnemyWithShotChanceHundredFiresExactlyOnceAfterItsDelay) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    ShootingSession session;
    platform::Random::Seed(seed);
    PlaceEnemy(100);
    session.host().Advance(0.99);
    EXPECT_EQ(ShotsInFlight(session.host(), true), 0) << "before its delay, seed " << seed;
    session.host().Advance(1.05);
    EXPECT_EQ(ShotsInFlight(session.host(), true), 1) << "after its delay, seed " << seed;
    session.host().Advance(8.0);
    EXPECT_EQ(ShotsInFlight(session.host(), true), 1) << "and never again, seed " << seed;
  }
}

TEST(ShootingMode, AnEnemyLosesWholeHealthPointsOfADamageAmount) {
  struct Case {
    double damage;
    int unit;
    int taken;
  };
  const Case cases[] = {
      {2.9, 0, 2},
      {0.999, 0, 0},
      {19.99, 0, 19},
      {1.5, 1, 1500},
      {5.0, 9, std::numeric_limits<int>::max()},
      {-3.0, 0, 0},
      {0.0, 0, 0},
  };
  ShootingSession session;
  for (const Case& c : cases) {
    Enemy& enemy = PlaceEnemy(0);
    enemy.Spawn({3.0f, 3.0f, 0.0f}, 1000, 0.0f);
    const int taken = enemy.GetDamage(c.damage, c.unit);
    EXPECT_EQ(taken, c.taken) << c.damage << "e" << c.unit;
    EXPECT_EQ(enemy.health, std::max(0, 1000 - c.taken)) << c.damage << "e" << c.unit;
    // A hit of the enemy's whole health or more breaks it.
    EXPECT_EQ(enemy.isAlive(), enemy.health > 0);
    if (enemy.isAlive()) enemy.GetDamage(1000.0, 0);
  }
}

TEST(ShootingMode, ACarShotsDamageFollowsTheBulletRowAndItsCriticalAndMissDraws) {
  BulletsData row;
  row.Damage = 10.0f;
  row.DamageUnit = 0;
  row.DamageCoefficient = 1.5f;
  row.CritChange = 0.05f;
  row.CritAmount = 1.5f;
  row.DamageMissRange = 0.2f;
  struct Case {
    int upgrades;
    float critDraw;
    float missDraw;
    double damage;
    bool critical;
  };
  // a = 10 × 1.5^upgrades; no boost: a × 1 + (a + 0) = 2a.
  const Case cases[] = {
      {0, 0.5f, 0.0f, 20.0, false},
      {0, 0.01f, 0.0f, 30.0, true},
      {0, 0.5f, 0.125f, 17.5, false},
      {2, 0.5f, 0.125f, 39.375, false},
  };
  for (const Case& c : cases) {
    const Projectile::Hit hit = Projectile::HitDamage(row, c.upgrades, c.critDraw, c.missDraw);
    EXPECT_NEAR(hit.damage * std::pow(1000.0, hit.unit), c.damage, 1e-4) << c.upgrades;
    EXPECT_EQ(hit.critical, c.critical) << c.upgrades;
    // 17.5 points take 17 off an enemy.
    EXPECT_EQ(Enemy::WholePoints(hit.damage, hit.unit), static_cast<int>(c.damage));
  }
}

TEST(ShootingMode, RunWithAnotherGameModeItLogsTheErrorAndIgnoresInput) {
  ShootingSession session;
  ErrorLines errors;
  GameCommonVariable::GameMode = GameModeType::Default;
  const Vec3 start = ShootingSession::CarPosition();
  const Vec3 grab = start + Vec3{0.5f, 0.0f, 0.0f};
  session.Hold(grab, grab + Vec3{-1.0f, 1.5f, 0.0f}, 4);
  EXPECT_FALSE(GameModeManager::Instance->isDragging());
  EXPECT_FALSE(GameModeManager::Instance->isRun());
  EXPECT_FLOAT_EQ(ShootingSession::CarPosition().x, start.x);
  EXPECT_FLOAT_EQ(ShootingSession::CarPosition().y, start.y);
  // One line a frame: the press and four moves.
  int modeErrors = 0;
  for (const std::string& line : errors.lines) modeErrors += line == "Game Mode Error";
  EXPECT_EQ(modeErrors, 5);
}

}  // namespace

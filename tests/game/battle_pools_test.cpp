// The battle's pools are sized when a wave level starts: a busy fight (a full shooting row
// against the first wave level of a late battle level) creates no pooled copy after that,
// so no frame of the fight builds objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/EnemyManager.h"
#include "game/GameHost.h"
#include "platform/node.h"
#include "platform/scene.h"
#include "support/game_session.h"

namespace {

using testing_support::GameSession;

// Copies every pool register of the running scene holds, idle or out.
std::size_t PooledCopies() {
  std::size_t copies = 0;
  platform::Scene& scene = *platform::SceneManager::active();
  for (platform::Node* root : {&scene.world(), &scene.canvas()}) {
    for (const auto& child : root->children()) {
      if (child->name().rfind("PoolRegister", 0) == 0) copies += child->childCount();
    }
  }
  return copies;
}

TEST(BattlePools, ABusyWaveLevelCreatesNoPooledCopyAfterItStarted) {
  GameSession session(
      [](platform::SettingsStore& store) {
        store.SetInt("PlayerLevelRound", 30);
        // Three weak normal guns and a rocket car: enemies stand for a while.
        const int levels[] = {2, 4, 20, 6};
        for (int x = 0; x < 4; ++x) {
          store.SetInt("ItemStatic-" + std::to_string(x) + "-0", levels[x]);
        }
      },
      GameSession::Player::Returning);
  GameHost& host = session.host();
  const EnemyManager& enemies = *EnemyManager::Instance;
  ASSERT_TRUE(enemies.IsReady);
  ASSERT_EQ(enemies.current_wave_level, 1);
  const std::size_t copies = PooledCopies();
  // The first wave level of battle level 30: 30 enemies. The next wave level prepares its
  // own pools when it starts.
  int mostEnemies = 0;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    host.Step();
    if (enemies.current_wave_level != 1) break;
    mostEnemies = std::max(mostEnemies, enemies.size);
    ASSERT_EQ(PooledCopies(), copies) << "a pool grew in frame " << frame;
  }
  EXPECT_GE(mostEnemies, 3) << "the wave level was a fight";
}

}  // namespace

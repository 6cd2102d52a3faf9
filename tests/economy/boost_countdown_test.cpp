// The saved countdown of the boosts: what a restart, a clock moved either way and the grants
// leave of it, and what reaches the save.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/Helper.h"
#include "core/PlayerData.h"
#include "economy/BoostCountdown.h"
#include "platform/clock.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"

namespace {

using std::chrono::seconds;

class BoostCountdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
    platform::Clock::SetManual(start);
    PlayerData::Reset();
  }
  void TearDown() override {
    PlayerData::Reset();
    platform::Clock::UseSystem();
    platform::SettingsStore::Install(nullptr);
  }

  static BoostCountdown Damage() {
    return BoostCountdown({&PlayerData::TotalTimeDamage, &PlayerData::_LastTimeForDamage,
                           &PlayerData::SaveTotalTimeDamage, &PlayerData::SaveTimeForDamage},
                          60);
  }
  // The counter as a restart reads it: from the store.
  static int Reloaded() {
    return platform::SettingsStore::Current().GetInt("PlayerTotalTimeDamage");
  }

  const platform::UtcTime start = Helper::GetDefaultUTCTime() + std::chrono::hours(24 * 365 * 30);
};

TEST_F(BoostCountdownTest, GrantsFillUpToTheCapAndSayWhatTheyAdded) {
  BoostCountdown damage = Damage();
  EXPECT_EQ(damage.Grant(60), 60);
  EXPECT_EQ(damage.Grant(60), 0) << "a second video in a row leaves 60 s, not 120 s";
  EXPECT_EQ(damage.Remaining(), 60);
  for (int i = 0; i < 40; ++i) damage.Tick();
  EXPECT_EQ(damage.Grant(-5), 0);
  EXPECT_EQ(damage.Grant(30), 30);
  EXPECT_EQ(damage.Remaining(), 50);
  EXPECT_EQ(Reloaded(), 50) << "every grant is saved";
}

TEST_F(BoostCountdownTest, ATickSavesOnlyTheEnd) {
  BoostCountdown damage = Damage();
  damage.Grant(2);
  EXPECT_FALSE(damage.Tick());
  EXPECT_EQ(Reloaded(), 2) << "seconds ticked away are taken off by the wall clock instead";
  EXPECT_TRUE(damage.Tick());
  EXPECT_EQ(Reloaded(), 0);
  EXPECT_FALSE(damage.Tick()) << "an idle counter stays at 0";
  EXPECT_EQ(damage.Remaining(), 0);
}

// A boost of 60 s whose game ran 20 s (40 left, saved when the game closed) and stayed closed
// for 10 s has 30 s left: the time it ran is not taken off a second time.
TEST_F(BoostCountdownTest, ARestartTakesOffOnlyTheTimeSinceTheLastSave) {
  BoostCountdown damage = Damage();
  damage.Grant(60);
  platform::Clock::Advance(seconds(20));
  for (int i = 0; i < 20; ++i) damage.Tick();
  damage.Save();
  platform::Clock::Advance(seconds(10));
  EXPECT_EQ(damage.Resume(), 30);
  EXPECT_EQ(Reloaded(), 30);
  // A process killed after the resume without another save still owes only the time since.
  platform::Clock::Advance(seconds(5));
  EXPECT_EQ(damage.Resume(), 25);
}

TEST_F(BoostCountdownTest, TheClockMovedOrADamagedStampNeverAddsSeconds) {
  struct Case {
    const char* what;
    int saved;
    std::string stamp;
    int left;
  };
  const auto at = [this](long long offset) {
    return Helper::UtcNowToString(start + seconds(offset));
  };
  const Case cases[] = {
      {"clock set back below the stamp", 40, at(3600), 40},
      {"clock set forward past the end", 40, at(-41), 0},
      {"a little time passed", 40, at(-15), 25},
      {"stamp unreadable: no time taken, none added", 40, "yesterday", 40},
      {"a saved count above the cap", 500, at(-10), 50},
      {"idle", 0, at(-10), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData::TotalTimeDamage = c.saved;
    PlayerData::_LastTimeForDamage = c.stamp;
    EXPECT_EQ(Damage().RemainingNow(), c.left);
    EXPECT_EQ(Damage().Resume(), c.left);
  }
}

TEST_F(BoostCountdownTest, AnIdleCounterWritesNothing) {
  BoostCountdown damage = Damage();
  EXPECT_EQ(damage.Resume(), 0);
  damage.SaveRunning();
  EXPECT_EQ(damage.Grant(0), 0);
  EXPECT_FALSE(platform::SettingsStore::Current().HasKey("PlayerTotalTimeDamage"));
  EXPECT_FALSE(platform::SettingsStore::Current().HasKey("PlayerTimeDamage"));
}

}  // namespace

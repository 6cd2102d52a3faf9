// The login calendar's day advance on its own: which starts unlock a day and what a new day
// resets, including a stamp that does not read and a clock set back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/Helper.h"
#include "platform/settings_store.h"
#include "ui/DailyLoginManager.h"

namespace {

using platform::SettingsStore;
using std::chrono::hours;

// A stamp that does not parse fails the test and prints the text, but the test runs on with the
// value-initialised time.
platform::UtcTime At(const char* text) {
  platform::UtcTime time{};
  EXPECT_TRUE(Helper::TryParseUtcTime(text, time)) << text;
  return time;
}

// The settings store is shared by the whole process, so it is installed afresh before and after
// each test, and no test sees the keys another one left.
class DailyLoginDayTest : public testing::Test {
 protected:
  void SetUp() override { SettingsStore::Install(nullptr); }
  void TearDown() override { SettingsStore::Install(nullptr); }
  SettingsStore& store() { return SettingsStore::Current(); }
};

// A day unlocks when the calendar date of the start is later than that of the last login, however
// little time lies between: two seconds across midnight unlock one, almost 24 hours within one
// date do not.
TEST_F(DailyLoginDayTest, OnlyALaterCalendarDayUnlocksTheNextDay) {
  struct Case {
    const char* lastLogin;  // null: never logged in
    const char* now;
    bool unlocks;
  };
  const Case cases[] = {
      {nullptr, "03/10/2026 08:00:00", true},
      {"2020/6/20 16:40:34", "03/10/2026 08:00:00", true},  // the store's own default
      {"not a time", "03/10/2026 08:00:00", true},
      {"03/10/2026 00:00:01", "03/10/2026 23:59:59", false},
      {"03/10/2026 23:59:59", "03/11/2026 00:00:01", true},
      {"12/31/2025 23:00:00", "01/01/2026 01:00:00", true},
      {"03/12/2026 09:00:00", "03/10/2026 09:00:00", false},  // the clock was set back
  };
  for (const Case& c : cases) {
    SettingsStore::Install(nullptr);
    // Day 2 starts as the latest unlocked day and is already claimed. An unlock must therefore
    // move ClaimDay to 3 and turn day 3 from Lock to Unlock, while day 2 stays claimed either way.
    store().SetInt("ClaimDay", 2);
    store().SetInt(DailyLoginManager::DayKey(2), DailyLoginManager::kStoredClaim);
    // For a null last login the key stays absent, which is the first start of all.
    if (c.lastLogin) store().SetString("LoginTime", c.lastLogin);
    DailyLoginManager::UpdateDay(At(c.now));
    SCOPED_TRACE(std::string(c.lastLogin ? c.lastLogin : "never") + " -> " + c.now);
    EXPECT_EQ(store().GetInt("ClaimDay", -1), c.unlocks ? 3 : 2);
    EXPECT_EQ(DailyLoginManager::StatusOf(3), c.unlocks ? ClaimStatus::Unlock : ClaimStatus::Lock);
    EXPECT_EQ(DailyLoginManager::StatusOf(2), ClaimStatus::Claim);
  }
}

TEST_F(DailyLoginDayTest, ANewDayResetsTheDailyCountsAndASkippedDayTheSignStreak) {
  const platform::UtcTime now = At("03/10/2026 08:00:00");
  // Whole multiples of 24 hours keep the time at 08:00, so the last logins fall on 03/09 and
  // 03/07: the day before, and one with two days skipped.
  for (const int daysAway : {1, 3}) {
    SettingsStore::Install(nullptr);
    store().SetString("LoginTime", Helper::UtcNowToString(now - hours(24 * daysAway)));
    // The seeds differ from the values a reset gives, so a reset that did not run would show.
    store().SetInt("DaySign", 1);
    store().SetInt("UnlimitedCount", 0);
    store().SetInt("RedPackSignDay", 4);
    DailyLoginManager::UpdateDay(now);
    SCOPED_TRACE(daysAway);
    EXPECT_EQ(store().GetInt("DaySign", -1), 0);
    EXPECT_EQ(store().GetInt("UnlimitedCount", -1), 5);
    EXPECT_EQ(store().GetInt("RedPackSignDay", -1), daysAway == 1 ? 4 : 0);
    EXPECT_EQ(store().GetString("LoginTime"), Helper::UtcNowToString(now));

    // The first call stored its own time as the last login, which makes this start an hour later
    // one of the same day. ClaimDay was absent and went to 0 with the first call; a second unlock
    // would make it 1.
    DailyLoginManager::UpdateDay(now + hours(1));
    EXPECT_EQ(store().GetInt("ClaimDay", -1), 0) << "a second start that day unlocks nothing";
  }
}

TEST_F(DailyLoginDayTest, TheSignStreakCountsCalendarDaysNotWholeDaysAway) {
  struct Case {
    const char* lastLogin;
    const char* now;
    bool keeps;
  };
  // The hours alone cannot decide: 47 hours break the streak in the first case, and almost 48 keep
  // it in the third. Only the dates tell them apart.
  const Case cases[] = {
      {"03/01/2026 10:00:00", "03/03/2026 09:00:00", false},  // 03-02 skipped in 47 hours
      {"03/01/2026 23:59:00", "03/03/2026 00:01:00", false},
      {"03/01/2026 00:01:00", "03/02/2026 23:59:00", true},  // the next day, 47 hours on
      {"03/01/2026 23:59:00", "03/02/2026 00:01:00", true},
  };
  for (const Case& c : cases) {
    SettingsStore::Install(nullptr);
    store().SetString("LoginTime", c.lastLogin);
    store().SetInt("RedPackSignDay", 4);
    DailyLoginManager::UpdateDay(At(c.now));
    EXPECT_EQ(store().GetInt("RedPackSignDay", -1), c.keeps ? 4 : 0)
        << c.lastLogin << " -> " << c.now;
  }
}

}  // namespace

// The first-game tutorial's starter currencies.
#include <gtest/gtest.h>

#include "core/PlayerData.h"
#include "platform/json.h"
#include "support/game_session.h"

namespace {

using testing_support::GameSession;

TEST(TutorialTest, ANewPlayerGetsStarterCoinsAndDiamondsOnce) {
  GameSession session;
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 1000.0);
  EXPECT_EQ(PlayerData::Diamonds, 10);
  EXPECT_EQ(session.host().Dump()["hud"]["_TextCoins"], "1000");
  // The tutorial is not finished yet, but 1000 coins are enough: no second gift.
  session.Restart();
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 1000.0);
  EXPECT_EQ(PlayerData::Diamonds, 10);
}

TEST(TutorialTest, RichOrFinishedPlayersGetNothing) {
  struct Case {
    const char* name;
    std::function<void(platform::SettingsStore&)> prefs;
    double coins;
    int diamonds;
  };
  const Case cases[] = {
      {"a bigger unit counts as rich",
       [](platform::SettingsStore& s) {
         s.SetString("PlayerCoins", "12");
         s.SetInt("PlayerCoinsUnit", 1);
       },
       12.0, 0},
      {"the first tutorial is done",
       [](platform::SettingsStore& s) { s.SetInt("TutorialId-1", 1); }, 0.0, 0},
  };
  for (const Case& c : cases) {
    GameSession session(c.prefs);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, c.coins) << c.name;
    EXPECT_EQ(PlayerData::Diamonds, c.diamonds) << c.name;
  }
}

}  // namespace

// Rewards that fly to their counters are paid exactly once, at the claim: a relaunch while
// they are in the air keeps them, and their landing pays nothing more.
#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "core/ClaimRewardType.h"
#include "core/PlayerData.h"
#include "platform/json.h"
#include "support/game_session.h"

namespace {

using testing_support::GameSession;

// Goes through the live GameManager instance, so a GameSession has to exist before the call.
void Claim(ClaimRewardType type, double amount) {
  GameManager::Instance->CliamReward(type, amount, 0, EquipmentEnums::AbilityId::None,
                                     BuffType::Box);
}

struct Balances {
  double coins;
  int diamonds;
};

// Copies the raw numbers, so later claims leave the snapshot alone. The coin unit is not read: the
// sums below hold only while it stays the same.
Balances Now() { return {PlayerData::Coins, PlayerData::Diamonds}; }

TEST(RewardFlightTest, ARelaunchDuringTheFlyKeepsTheReward) {
  GameSession session({}, GameSession::Player::Returning);
  const Balances before = Now();
  Claim(ClaimRewardType::Coin, 500);
  Claim(ClaimRewardType::Diamond, 25);
  session.host().Step();
  // With nothing in the air the relaunch would not interrupt a flight, so the test stops here.
  ASSERT_GT(session.host().Dump()["rewards_in_flight"].get<int>(), 0);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, before.coins + 500);

  session.Restart();
  // A lost reward would show as before.coins, one paid twice as before.coins + 1000.
  EXPECT_DOUBLE_EQ(PlayerData::Coins, before.coins + 500);
  EXPECT_EQ(PlayerData::Diamonds, before.diamonds + 25);
}

TEST(RewardFlightTest, ALandedRewardIsNotPaidAgainAtTheEnd) {
  GameSession session({}, GameSession::Player::Returning);
  const Balances before = Now();
  Claim(ClaimRewardType::Coin, 500);
  Claim(ClaimRewardType::Diamond, 25);
  // Time for the flights to end; a second payment on landing would make it 1000 coins and 50
  // diamonds.
  session.host().Advance(3.0);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, before.coins + 500);
  EXPECT_EQ(PlayerData::Diamonds, before.diamonds + 25);

  // The relaunch would expose a reward still owed in the save and paid again at the start.
  session.Restart();
  EXPECT_DOUBLE_EQ(PlayerData::Coins, before.coins + 500);
  EXPECT_EQ(PlayerData::Diamonds, before.diamonds + 25);
}

}  // namespace

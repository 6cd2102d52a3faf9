// Rewards that fly to their counters are paid exactly once: on arrival in play, and at the
// scene's end when the game quits or relaunches while they are still in the air.
#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "core/ClaimRewardType.h"
#include "core/PlayerData.h"
#include "support/game_session.h"

namespace {

using testing_support::GameSession;

void Claim(ClaimRewardType type, double amount) {
  GameManager::Instance->CliamReward(type, amount, 0, EquipmentEnums::AbilityId::None,
                                     BuffType::Box);
}

struct Balances {
  double coins;
  int diamonds;
};

Balances Now() { return {PlayerData::Coins, PlayerData::Diamonds}; }

TEST(RewardFlightTest, ARelaunchDuringTheFlyKeepsTheReward) {
  GameSession session({}, GameSession::Player::Returning);
  const Balances before = Now();
  Claim(ClaimRewardType::Coin, 500);
  Claim(ClaimRewardType::Diamond, 25);
  session.host().Step();
  ASSERT_LT(PlayerData::Coins, before.coins + 500) << "the coins are still in the air";

  session.Restart();
  EXPECT_DOUBLE_EQ(PlayerData::Coins, before.coins + 500);
  EXPECT_EQ(PlayerData::Diamonds, before.diamonds + 25);
}

TEST(RewardFlightTest, ALandedRewardIsNotPaidAgainAtTheEnd) {
  GameSession session({}, GameSession::Player::Returning);
  const Balances before = Now();
  Claim(ClaimRewardType::Coin, 500);
  Claim(ClaimRewardType::Diamond, 25);
  session.host().Advance(3.0);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, before.coins + 500);
  EXPECT_EQ(PlayerData::Diamonds, before.diamonds + 25);

  session.Restart();
  EXPECT_DOUBLE_EQ(PlayerData::Coins, before.coins + 500);
  EXPECT_EQ(PlayerData::Diamonds, before.diamonds + 25);
}

}  // namespace

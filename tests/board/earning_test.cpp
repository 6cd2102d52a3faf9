// Idle earnings and reward flies: the earning sum and its multipliers, the cycle and tap
// payments, the idle ticker's loops, and the coin, diamond and red-pack flies that credit
// their amounts as the sprites arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/EarningManager.h"
#include "board/GameActionManager.h"
#include "board/GameIdleAction.h"
#include "board/IIdle.h"
#include "core/ActionEventDispatcher.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/Contains.h"
#include "core/EquipmentEnums.h"
#include "core/GameCommonVariable.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "core/PoolEnums.h"
#include "core/PoolManager.h"
#include "game/EffectsBuilder.h"
#include "platform/camera.h"
#include "platform/frame_loop.h"
#include "platform/memory_settings_store.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "platform/time.h"

namespace {

using platform::FrameLoop;
using platform::Vec3;

// One step at 60 frames a second, so Frames(60 * n) runs n seconds of game time.
constexpr float kFrame = 1.0f / 60.0f;

// The profit is profitPerSec x 1000^unit, so 2 at unit 1 is 2000 a second. The coefficient applies
// once per upgrade: 1.5 with two upgrades gives a factor of 2.25.
ItemNodeData Row(int level, float profitPerSec, int unit, float cycle, float coefficient = 1.1f) {
  ItemNodeData row;
  row.Level = level;
  row.ProfitPerSec = profitPerSec;
  row.ProfitPerSecUnit = unit;
  row.PerCircleTime = cycle;
  row.ProfitPerUpgradeCoefficient = coefficient;
  return row;
}

// A game scene with the earning managers, the effect pools and what they read: the design
// tables, the action bus and the amount texts.
class EarningTest : public ::testing::Test {
 protected:
  // The order matters: the store is installed before PlayerData loads from it, and the tables are
  // loaded before the scene is built, because GameData takes them.
  void SetUp() override {
    FrameLoop::Reset();
    platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
    PlayerData::Reset();
    PlayerData::Load();
    Contains::Reset();
    GameCommonVariable::Reset();
    // Load's result tests true when something went wrong, hence ASSERT_FALSE.
    ASSERT_FALSE(tables_.Load(std::string(ZORVIK_SOURCE_DATA_DIR) + "/tables"));
    // Registering only stores the builder; it runs in LoadScene below. It therefore sees the value
    // that withPools_ has at that moment.
    platform::SceneManager::Register("Earning", [this](platform::Scene& scene) {
      auto& camera = scene.world().AddChild("Main Camera").Add<platform::Camera>();
      platform::Camera::SetMain(&camera);
      auto& data = scene.world().AddChild("GameData").Add<GameData>(tables_);
      scene.world().AddChild("ActionEventDispatcher").Add<ActionEventDispatcher>();
      auto& application = scene.world().AddChild("ApplicationManager");
      // The node is inactive while the component is added and given its units, so the component
      // does not wake up before _Unit points to the table.
      application.SetActive(false);
      application.Add<ApplicationManager>()._Unit = &data.Unit;
      application.SetActive(true);
      if (withPools_) scene.world().AddChild("PoolManager").Add<PoolManager>();
      EffectsBuilder::Build(scene);
      world_ = &scene.world();
    });
    platform::SceneManager::LoadScene("Earning");
    Frames(1);  // the pools fill at their start
    for (const auto id :
         {ActionEnums::ActionID::RefreshUICoins, ActionEnums::ActionID::RefreshUIDiamonds,
          ActionEnums::ActionID::RefreshUIRedPack}) {
      // Each refresh of a counter is recorded in posts_, so tests can count the refreshes without
      // building any counter.
      ActionManagerExtension::RegisterActionEvent(this, id, [this, id] { posts_.push_back(id); });
    }
  }

  void TearDown() override {
    // Resetting the loop takes the scene down; the three managers must have cleared their Instance
    // by then, or the next test would meet a dangling pointer. The store is removed last, while
    // nothing of the scene is left to use it.
    FrameLoop::Reset();
    EXPECT_EQ(EarningManager::Instance, nullptr);
    EXPECT_EQ(GameIdleAction::Instance, nullptr);
    EXPECT_EQ(GameActionManager::Instance, nullptr);
    Contains::Reset();
    PlayerData::Reset();
    platform::SettingsStore::Install(nullptr);
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::Step(kFrame);
  }

  // Active (flying or showing) copies of a pool template.
  int Active(PoolEnums::PoolId id) const {
    const std::string key(PoolEnums::GetPoolKey(id));
    int active = 0;
    // Copies are recognised by their node name, which is the pool key. The walk covers the whole
    // world, since a flying copy may hang under another parent, and it looks at each node's own
    // active flag, not at its parents'.
    std::vector<platform::Node*> stack{world_};
    while (!stack.empty()) {
      platform::Node* node = stack.back();
      stack.pop_back();
      if (node->name() == key && node->activeSelf()) ++active;
      for (const auto& child : node->children()) stack.push_back(child.get());
    }
    return active;
  }

  int Posts(ActionEnums::ActionID id) const {
    return static_cast<int>(std::count(posts_.begin(), posts_.end(), id));
  }

  // Coins are saved as text in the saved unit, so 2042 coins read back as 2.042; the unit has its
  // own key, PlayerCoinsUnit.
  static double SavedCoins() {
    return std::stod(platform::SettingsStore::Current().GetString("PlayerCoins", "0"));
  }

  GameTables tables_;
  bool withPools_ = true;
  platform::Node* world_ = nullptr;
  std::vector<ActionEnums::ActionID> posts_;
};

TEST_F(EarningTest, TheSumCountsEveryRegisteredCarWithItsUpgradesAndRemovesOneRowAtATime) {
  EarningManager& earning = *EarningManager::Instance;
  const ItemNodeData one = Row(1, 3.0f, 0, 3.0f);
  const ItemNodeData three = Row(3, 2.0f, 1, 3.5f, 1.5f);
  // Saved before the cars are registered, so the level-3 car joins the sum with its two upgrades.
  PlayerData::SaveItemUpgradeProfitCoefficient(3, 2);  // 2 k/s x 1.5^2 = 4.5 k/s

  earning.RegisterData(one);
  earning.RegisterData(one);
  earning.RegisterData(three);
  // Two cars at 3 a second make 0.006 k; with the 4.5 k of the level-3 car that is 4.506 at unit
  // 1, shown with two decimals as 4.51K.
  EXPECT_DOUBLE_EQ(earning.ProfitPerSec(), 4.506);
  EXPECT_EQ(earning.ProfitUnit(), 1);
  EXPECT_EQ(earning.GetProfitPerSec(), "4.51K");

  // Removing one of two cars of a level removes exactly one row; an absent level, nothing.
  earning.UnRegisterData(one);
  EXPECT_DOUBLE_EQ(earning.ProfitPerSec(), 4.503);
  EXPECT_EQ(earning._DataInMining.size(), 2u);
  earning.UnRegisterData(Row(7, 1.0f, 0, 1.0f));
  EXPECT_EQ(earning._DataInMining.size(), 2u);

  // An upgrade bought while the cars stand does not leave the sum off once they are gone.
  PlayerData::SaveItemUpgradeProfitCoefficient(3, 5);
  earning.UnRegisterData(three);
  EXPECT_DOUBLE_EQ(earning.ProfitPerSec(), 3.0);
  earning.UnRegisterData(one);
  // Compared exactly: an empty list must leave no rounding remainder behind.
  EXPECT_EQ(earning.ProfitPerSec(), 0.0);
  EXPECT_EQ(earning.ProfitUnit(), 0);
  EXPECT_TRUE(earning._DataInMining.empty());
}

TEST_F(EarningTest, TheRealSumAddsTheEquipmentBonusAndBothCoinMultipliers) {
  EarningManager& earning = *EarningManager::Instance;
  const ItemNodeData row = Row(1, 1.5f, 0, 3.0f);
  earning.RegisterData(row);
  EXPECT_EQ(earning.GetProfitPerSec(), "1.5");

  // Two levels of the earning equipment (5 % each) count once UpdateEarningCoins is posted.
  PlayerData::SaveEquipmentUpgrade(static_cast<int>(EquipmentEnums::AbilityId::IncreaseEarnCoins),
                                   2);
  // Saving the upgrade alone changes nothing yet; the bonus is read again when the event is
  // posted.
  EXPECT_DOUBLE_EQ(earning.ProfitPerSec(), 1.5);
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::UpdateEarningCoins);
  // The bonus is a percentage: 2 levels x 5 = 10, so 1.5 becomes 1.5 x 1.10 = 1.65.
  EXPECT_DOUBLE_EQ(earning.profit_data, 10.0);
  EXPECT_DOUBLE_EQ(earning.ProfitPerSec(), 1.65);

  Contains::MultiRewardFromCoins = 1.0f;
  Contains::MultiRewardFromLuckyWheel = 6.0f;
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::UpdateEarningCoins);
  // The multipliers add up before they apply: 1 + 1 + 6 = 8, where multiplying (1 + 1) by (1 + 6)
  // would give 14. So 1.65 becomes 13.2.
  EXPECT_DOUBLE_EQ(earning.ProfitPerSec(), 1.65 * 8);
  EXPECT_EQ(earning.GetProfitPerSec(), "13.2");
  EXPECT_DOUBLE_EQ(earning._ProfitPerSec, 1.5) << "the raw sum has no multipliers";
}

TEST_F(EarningTest, CyclePaymentsAndTapsWithTheirMinimumOfOneCoin) {
  // idle is the payment of one full cycle and tap that of one touch, each with the unit it is
  // expected in.
  struct Case {
    const char* name;
    ItemNodeData row;
    int upgrades;
    float multiCoins;
    double idle;
    int idleUnit;
    double tap;
    int tapUnit;
  };
  // A cycle pays profit x coefficient^upgrades x cycle time x (1 + boost), and a tap pays a tenth
  // of the cycle without the boost, but at least 1. In the second row 10 x 1.5^2 x 2 = 45 and the
  // tap is 4.5; in the last, 3 x 3 = 9 would give 0.9, which is raised to 1. The fourth row's tap
  // of 1.5 at unit 2 comes back as 1500 at unit 1.
  const Case cases[] = {
      {"one coin a second, two-second cycle", Row(1, 1, 0, 2), 0, 0, 2.0, 0, 1.0, 0},
      {"upgrades raise both", Row(1, 10, 0, 2, 1.5f), 2, 0, 45.0, 0, 4.5, 0},
      {"the coin boost raises only the cycle", Row(1, 1, 0, 2), 0, 1, 4.0, 0, 1.0, 0},
      {"a high unit stays normalised", Row(9, 5, 2, 3), 0, 0, 15.0, 2, 1500.0, 1},
      {"a tenth of a small cycle is one coin", Row(1, 3, 0, 3), 0, 0, 9.0, 0, 1.0, 0},
  };
  for (const Case& c : cases) {
    // Set for every case, so the boost of the third row does not carry over to the next.
    Contains::MultiRewardFromCoins = c.multiCoins;
    double value = 0;
    int unit = 0;
    EarningManager::GetIdleEarning(c.row, c.upgrades, value, unit);
    EXPECT_NEAR(value, c.idle, 1e-5) << c.name;
    EXPECT_EQ(unit, c.idleUnit) << c.name;
    EarningManager::GetTapEarning(c.row, c.upgrades, value, unit);
    EXPECT_NEAR(value, c.tap, 1e-5) << c.name;
    EXPECT_EQ(unit, c.tapUnit) << c.name;
  }
}

// An earner that counts its payments.
struct CountingIdle : IIdle {
  int paid = 0;
  bool stopped = false;
  std::vector<double> at;
  // The tests register the earner with the ticker directly, so these two have nothing to do.
  void IdleRegister() override {}
  void IdleUnRegister() override {}
  void EarnCoins() override {
    ++paid;
    at.push_back(platform::Time::time());
  }
  Vec3 GetPosition() const override { return {}; }
  bool IsStop() const override { return stopped; }
};

TEST_F(EarningTest, OneLoopPerEarnerPaysEveryCycleAfterARandomStartUntilItLeaves) {
  GameIdleAction& ticker = *GameIdleAction::Instance;
  CountingIdle a;
  CountingIdle b;
  const double start = platform::Time::time();
  ticker.RegisterIdle(&a, 2.0f);
  ticker.RegisterIdle(&a, 2.0f);  // ignored
  ticker.RegisterIdle(&b, 3.0f);
  EXPECT_EQ(ticker.idle_object.size(), 2u);
  // The random start lies below 1 s, so the 3 s earner pays at 3, 6 and 9 s plus that start and
  // would pay next after 12 s. That fixes its count at three whatever the start was.
  Frames(60 * 11);
  // Cycles of 2 s after a start below 1 s: five payments before 11 s, then 2 s apart.
  ASSERT_EQ(a.paid, 5);
  EXPECT_GE(a.at[0] - start, 2.0);
  // A payment falls on the first frame at or after its due time, so it may come up to one frame
  // late.
  EXPECT_LT(a.at[0] - start, 3.0 + kFrame);
  for (std::size_t i = 1; i < a.at.size(); ++i) EXPECT_NEAR(a.at[i] - a.at[i - 1], 2.0, 1e-4);
  EXPECT_EQ(b.paid, 3);

  // Leaving ends the loop at once; an earner that reports itself stopped ends its own.
  ticker.UnRegisterIdle(&a);
  // Its fourth payment is due between 12 and 13 s and its fifth between 15 and 16 s. The clock
  // runs to 18 s, so a count of four shows that the loop ended after the cycle under way.
  b.stopped = true;
  Frames(60 * 7);
  EXPECT_EQ(a.paid, 5);
  EXPECT_EQ(b.paid, 4) << "the cycle under way still pays once";
  // The stopped earner stays listed, although its routine has ended; UnRegisterIdle, by contrast,
  // took the other one off the lists.
  EXPECT_EQ(ticker.idle_object.size(), 1u);
  EXPECT_EQ(ticker.handle_idle_enumerator.size(), 1u);
  EXPECT_FALSE(platform::Routines::IsRunning(ticker.handle_idle_enumerator[0]));
}

// The fly is a picture of a payment made at its start: the coins are credited and saved at
// once, and only what the counter shows follows the sprites.
TEST_F(EarningTest, CoinsAreSavedAtOnceAndTheCounterFollowsTheSprites) {
  struct Case {
    double coins;
    int unit;
    int sprites;
    double credited;  // in coins at unit 0
  };
  // Amounts above 1000 are normalised first: 20000 flies as 20 at unit 1.
  const Case cases[] = {
      {5, 0, 5, 5},       {100, 0, 6, 100},  {0.5, 0, 0, 0},        {3.5, 1, 17, 3500},
      {60, 1, 17, 60000}, {40, 2, 36, 40e6}, {20000, 0, 21, 20000},
  };
  GameActionManager& effects = *GameActionManager::Instance;
  // Both parameters are copies, so the conversion to unit 0 leaves the caller's amount alone. It
  // lets 20 at unit 1 be compared with 20000.
  const auto atUnitZero = [](double value, int unit) {
    Helper::FixNumber(value, unit);
    return value;
  };
  const auto shown = [&] {
    double value = 0.0;
    int unit = 0;
    effects.ShownCoins(value, unit);
    return atUnitZero(value, unit);
  };
  for (const Case& c : cases) {
    // Every case starts from an empty purse, in memory and in the store, and the recorded
    // refreshes are cleared after that so they count the fly alone.
    PlayerData::Coins = 0;
    PlayerData::CoinUnit = 0;
    PlayerData::SaveCoins();
    posts_.clear();
    effects.InstanceFxCoins({0, 0, 0}, {2, 5, 0}, c.coins, c.unit);
    const double saved =
        atUnitZero(SavedCoins(), platform::SettingsStore::Current().GetInt("PlayerCoinsUnit", 0));
    // The tolerance is relative to the amount. For the 0.5 case it is zero, so there the saved sum
    // must be exactly 0: less than one coin credits nothing.
    EXPECT_NEAR(saved, c.credited, c.credited * 1e-12) << c.coins << "@" << c.unit;
    EXPECT_NEAR(atUnitZero(PlayerData::Coins, PlayerData::CoinUnit), c.credited,
                c.credited * 1e-12);
    Frames(1);
    EXPECT_EQ(Active(PoolEnums::PoolId::FxItem_Coins), c.sprites) << c.coins << "@" << c.unit;
    EXPECT_NEAR(shown(), 0.0, c.credited * 1e-12) << "nothing shows before a sprite lands";
    Frames(60 * 4);
    EXPECT_EQ(Active(PoolEnums::PoolId::FxItem_Coins), 0);
    EXPECT_NEAR(shown(), c.credited, c.credited * 1e-12) << c.coins << "@" << c.unit;
    // One refresh at the press, one per landing sprite.
    EXPECT_EQ(Posts(ActionEnums::ActionID::RefreshUICoins), c.sprites + (c.sprites > 0 ? 1 : 0));
  }
}

TEST_F(EarningTest, DiamondsAreSavedAtOnceAndShowAsUpToTenSprites) {
  // The sprites carry equal whole shares and the rest shows at once: 25 is 10 x 2 with 5 left
  // over, 130 is 10 x 13 with nothing left, and 7 flies as seven single diamonds.
  struct Case {
    int diamonds;
    int shownAtOnce;
    int sprites;
  };
  for (const Case c : {Case{25, 5, 10}, Case{7, 0, 7}, Case{10, 0, 10}, Case{0, 0, 0},
                       Case{-3, 0, 0}, Case{130, 0, 10}}) {
    PlayerData::Diamonds = 100;
    PlayerData::SaveDiamonds();
    GameActionManager::Instance->InstanceFxDiamonds({0, 0, 0}, {1, 6, 0}, c.diamonds);
    // Zero and negative amounts add nothing, so the total stays at 100.
    const int total = 100 + std::max(0, c.diamonds);
    EXPECT_EQ(PlayerData::Diamonds, total) << c.diamonds;
    EXPECT_EQ(platform::SettingsStore::Current().GetInt("PlayerDiamonds", 0), total) << c.diamonds;
    // Read before any frame has run, so this is the leftover alone and no landed sprite.
    EXPECT_EQ(GameActionManager::Instance->ShownDiamonds(), 100 + c.shownAtOnce) << c.diamonds;
    Frames(1);
    EXPECT_EQ(Active(PoolEnums::PoolId::FxItem_Diamond), c.sprites) << c.diamonds;
    Frames(60 * 3);
    EXPECT_EQ(Active(PoolEnums::PoolId::FxItem_Diamond), 0);
    EXPECT_EQ(GameActionManager::Instance->ShownDiamonds(), total) << c.diamonds;
  }
}

TEST_F(EarningTest, ARedPackCountsAtOnceAndItsFlyCreditsNothingMore) {
  GameActionManager& effects = *GameActionManager::Instance;
  effects.InstanceFxRedPack({0, 0, 0}, {3, 6, 0}, 0.25, 0);
  EXPECT_FLOAT_EQ(platform::SettingsStore::Current().GetFloat("RedPackAmount", 0), 0.25f);
  EXPECT_EQ(Posts(ActionEnums::ActionID::RefreshUIRedPack), 1);
  Frames(1);
  EXPECT_GT(Active(PoolEnums::PoolId::FxItemRedPack), 0);
  // A negative amount must neither lower the saved sum nor start a fly; the checks below find the
  // sum and the refresh count as they were.
  effects.InstanceFxRedPack({0, 0, 0}, {3, 6, 0}, -1.0, 0);  // not a prize
  Frames(60 * 3);
  EXPECT_EQ(Active(PoolEnums::PoolId::FxItemRedPack), 0);
  EXPECT_FLOAT_EQ(platform::SettingsStore::Current().GetFloat("RedPackAmount", 0), 0.25f);
  // Still the single refresh of the first call: unlike coins, landing red packs post none.
  EXPECT_EQ(Posts(ActionEnums::ActionID::RefreshUIRedPack), 1);
}

class EarningWithoutPoolsTest : public EarningTest {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, which loads the scene and reads this flag while building
    // it.
    withPools_ = false;
    EarningTest::SetUp();
  }
};

TEST_F(EarningWithoutPoolsTest, RewardsWithoutSpritesAreCreditedAtOnce) {
  // No frame runs before the checks, so the whole amounts have to be credited inside these two
  // calls.
  GameActionManager::Instance->InstanceFxCoins({0, 0, 0}, {1, 1, 0}, 42, 0);
  GameActionManager::Instance->InstanceFxDiamonds({0, 0, 0}, {1, 1, 0}, 12);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 42.0);
  EXPECT_EQ(PlayerData::Diamonds, 12);
  EXPECT_DOUBLE_EQ(SavedCoins(), 42.0);
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("PlayerDiamonds", 0), 12);

  // A direct credit adds, saves and refreshes the counter.
  posts_.clear();
  EarningManager::Instance->SetCoins(2, 1);
  // 42 coins plus 2 at unit 1 are 2042; multiplying by 1000^unit makes the check independent of
  // the unit in memory, while the saved pair must be 2.042 at unit 1.
  EXPECT_DOUBLE_EQ(PlayerData::Coins * std::pow(1000.0, PlayerData::CoinUnit), 2042.0);
  EXPECT_DOUBLE_EQ(SavedCoins(), 2.042);
  EXPECT_EQ(platform::SettingsStore::Current().GetInt("PlayerCoinsUnit", 0), 1);
  EXPECT_EQ(Posts(ActionEnums::ActionID::RefreshUICoins), 1);
}

}  // namespace

// The object pool: template ids, start copies, expansion, idle lists, shortcuts without a
// manager, timed return, and taking and returning without allocating.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/ArgumentOutOfRangeException.h"
#include "core/EnumText.h"
#include "core/PoolComponent.h"
#include "core/PoolEnums.h"
#include "core/PoolExtension.h"
#include "core/PoolManager.h"
#include "core/PoolRegister.h"
#include "platform/frame_loop.h"
#include "platform/node.h"
#include "support/allocation_counter.h"

namespace {

using platform::FrameLoop;
using platform::Node;
using PoolId = PoolEnums::PoolId;

// Counts the enables and disables a pooled copy sees.
struct Probe : platform::Behaviour {
  int enables = 0;
  int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// The returned callable adds a Probe to whatever node it is handed, so a test can later read the
// counts through Get<Probe>() on a copy.
PoolTemplate ProbeTemplate() {
  return [](Node& copy) { copy.Add<Probe>(); };
}

// Holds one scene with one manager and no registers. A test adds its registers with AddRegister
// and then calls Frame() before it relies on their start copies.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::Reset();
    root_ = std::make_unique<Node>("scene");
    // manager_ is a plain pointer into the tree that root_ owns, so it is valid only until
    // TearDown destroys the root.
    manager_ = &root_->AddChild("pool").Add<PoolManager>();
  }
  void TearDown() override {
    // Moving root_ out leaves it empty, and the whole scene goes with it, registers and copies
    // included. The check below then shows that the manager's static Instance does not outlive its
    // node, which the tests without a manager depend on.
    Node::Destroy(std::move(root_));
    FrameLoop::Reset();
    EXPECT_EQ(PoolManager::Instance, nullptr);
  }

  // The rows are assigned after the component has been added. That works because the start copies
  // are made in a later frame, not inside Add. Calling this several times gives several registers,
  // each on its own "register" node, in the order of the calls.
  PoolRegister& AddRegister(std::vector<PoolData> rows) {
    auto& reg = root_->AddChild("register").Add<PoolRegister>();
    reg.poolData = std::move(rows);
    return reg;
  }
  // Lets the registers create their start copies.
  static void Frame() { FrameLoop::Step(1.0f / 60.0f); }

  std::unique_ptr<Node> root_;
  PoolManager* manager_ = nullptr;
};

TEST(PoolEnums, EveryIdHasItsNumberAsKey) {
  ASSERT_EQ(PoolEnums::GetSize(), 126);
  for (int i = 0; i < 126; ++i) {
    EXPECT_EQ(PoolEnums::GetPoolKey(static_cast<PoolId>(i)), std::to_string(i));
  }
  // The valid range is 0 to 125, so 126 and -1 are the nearest values outside it at either end.
  EXPECT_THROW(PoolEnums::GetPoolKey(static_cast<PoolId>(126)), ArgumentOutOfRangeException);
  EXPECT_THROW(PoolEnums::GetPoolKey(static_cast<PoolId>(-1)), ArgumentOutOfRangeException);
}

TEST(PoolEnums, NamedIdsKeepTheirNumbers) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"None", 0},           {"BaseItemMoving", 1}, {"BaseItemGrid", 2},    {"BaseItemBox", 3},
      {"FxRaiseGold", 4},    {"FxTapBox", 16},      {"FxLevelUpItem", 23},  {"Bullet_1", 24},
      {"Muzzle", 26},        {"Item_1", 38},        {"Item_30", 67},        {"Rock_Enemy_1", 68},
      {"Bullet_2", 74},      {"Bullet_30", 102},    {"TrapEnemy_1", 104},   {"TrapEnemy_10", 113},
      {"TrapEnemy_11", 115}, {"TrapEnemy_14", 118}, {"BaseRewardBox", 122}, {"FxItemRedPack", 125},
  };
  for (const auto& [name, number] : cases) {
    // Looks the id up by its text, because the numbers cannot be worked out from the names:
    // Bullet_1 is 24 but Bullet_2 is 74, and TrapEnemy_10 is 113 while TrapEnemy_11 is 115.
    const auto id = ParseEnumName<PoolId>(name);
    ASSERT_TRUE(id.has_value()) << name;
    EXPECT_EQ(static_cast<int>(*id), number) << name;
  }
  EXPECT_FALSE(ParseEnumName<PoolId>("Item_31").has_value());
  EXPECT_FALSE(ParseEnumName<PoolId>("").has_value());
  // A set drops repeated values, so it ends up smaller than Names as soon as two entries carry the
  // same number.
  std::set<int> numbers;
  for (const auto& [name, id] : PoolEnums::Names) numbers.insert(static_cast<int>(id));
  EXPECT_EQ(numbers.size(), PoolEnums::Names.size()) << "two names share a number";
}

TEST(PoolExtensionWithoutManager, EveryShortcutDoesNothing) {
  FrameLoop::Reset();
  // Stops here if a manager is still alive, since the shortcuts would then reach it and the checks
  // below would mean nothing.
  ASSERT_EQ(PoolManager::Instance, nullptr);
  Node copy("copy");
  EXPECT_EQ(PoolExtension::GetPool(PoolId::FxTapBox, true), nullptr);
  PoolExtension::SetPool(PoolId::FxTapBox, copy);
  // With a manager, SetPool would have switched the copy off. Still being active shows that the
  // call had no effect.
  EXPECT_TRUE(copy.activeSelf());
  PoolExtension::RemovePoolKeyExtension(PoolId::FxTapBox, true);
  EXPECT_FALSE(copy.destroyed());
  FrameLoop::Reset();
}

TEST_F(PoolTest, StartCopiesAreIdleInactiveChildren) {
  auto& reg = AddRegister(
      {{PoolId::Item_1, ProbeTemplate(), 3, false}, {PoolId::FxTapBox, ProbeTemplate(), 1, true}});
  Frame();
  EXPECT_EQ(manager_->IdleCount(PoolId::Item_1), 3u);
  EXPECT_EQ(manager_->IdleCount(PoolId::FxTapBox), 1u);
  // Both rows put their copies under the one register node: 3 + 1 = 4.
  ASSERT_EQ(reg.node().childCount(), 4u);
  for (const auto& child : reg.node().children()) {
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(child->Get<Probe>()->enables, 0) << "a start copy is never enabled";
  }
  ASSERT_EQ(manager_->poolRegister.size(), 1u);
  // m_Length goes with the size of poolRegister: one register was added, so both are 1.
  EXPECT_EQ(manager_->m_Length, 1);
}

// Takes `take` copies of an id whose row has `quantity` start copies and the given expansion
// flag; counts how many the callers get.
struct TakeCase {
  const char* what;
  int quantity;
  bool expand;
  int take;
  // Without expansion this is the smaller of take and quantity, so taking 3 from 2 gives 2. With
  // expansion it equals take, so taking 4 from 0 gives 4.
  int received;
};

TEST_F(PoolTest, TakingBeyondTheStartCopiesNeedsExpansion) {
  const std::vector<TakeCase> cases = {
      {"within the start copies", 2, false, 2, 2},
      {"one more without expansion", 2, false, 3, 2},
      {"one more with expansion", 2, true, 3, 3},
      {"no start copies, expansion", 0, true, 4, 4},
      {"no start copies, no expansion", 0, false, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilds the scene for each case, so that copies taken or left idle by the previous one
    // cannot change the count. The fixture has already run SetUp before the first case and runs
    // TearDown after the last, which is why the order here is down, then up.
    TearDown();
    SetUp();
    auto& reg = AddRegister({{PoolId::FxSunshine, ProbeTemplate(), c.quantity, c.expand}});
    Frame();
    int received = 0;
    for (int i = 0; i < c.take; ++i) {
      // The copies are not given back inside the loop, so the idle list runs dry after `quantity`
      // takes and any further copy has to come from expansion.
      if (Node* copy = PoolExtension::GetPool(PoolId::FxSunshine, true)) {
        ++received;
        EXPECT_TRUE(copy->activeSelf());
        // Holds for start copies and expanded ones alike: taking a copy does not move it out from
        // under its register.
        EXPECT_EQ(copy->parent(), &reg.node());
      }
    }
    EXPECT_EQ(received, c.received);
    EXPECT_EQ(PoolExtension::GetPool(PoolId::Item_2, true), nullptr) << "an id with no row";
  }
}

TEST_F(PoolTest, TakeActivatesAsAskedAndReturnDeactivatesOnce) {
  AddRegister({{PoolId::FxStarExp, ProbeTemplate(), 2, false}});
  Frame();
  // False hands the copy out still inactive, so its OnEnable has not run and the caller decides
  // when to switch it on.
  Node* a = PoolExtension::GetPool(PoolId::FxStarExp, false);
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->Get<Probe>()->enables, 0);
  Node* b = PoolExtension::GetPool(PoolId::FxStarExp, true);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Get<Probe>()->enables, 1);

  PoolExtension::SetPool(PoolId::FxStarExp, *b);
  // The second return must change nothing. If the copy were listed twice, two later takes could
  // hand the same node to two callers.
  PoolExtension::SetPool(PoolId::FxStarExp, *b);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(b->Get<Probe>()->disables, 1);
  EXPECT_EQ(manager_->IdleCount(PoolId::FxStarExp), 1u) << "a copy given back twice is kept once";

  // The oldest idle copy is handed out first.
  PoolExtension::SetPool(PoolId::FxStarExp, *a);
  // b went back before a, so it comes out first. The third take finds the list empty, and the row
  // does not allow expansion.
  EXPECT_EQ(PoolExtension::GetPool(PoolId::FxStarExp, true), b);
  EXPECT_EQ(PoolExtension::GetPool(PoolId::FxStarExp, true), a);
  EXPECT_EQ(PoolExtension::GetPool(PoolId::FxStarExp, true), nullptr);
}

TEST_F(PoolTest, IdleCopiesStayOldestFirstThroughTakesReturnsAndFrees) {
  AddRegister({{PoolId::FxStarExp, ProbeTemplate(), 6, false}});
  Frame();
  // Taking all six and returning them in the same order fixes the idle order, so start[i] is known
  // to be the i-th oldest.
  std::vector<Node*> start;
  for (int i = 0; i < 6; ++i) start.push_back(PoolExtension::GetPool(PoolId::FxStarExp, false));
  for (Node* copy : start) PoolExtension::SetPool(PoolId::FxStarExp, *copy);
  // Idle, oldest first: 0 1 2 3 4 5. Take two, give back 1 then 0: 2 3 4 5 1 0.
  Node* first = PoolExtension::GetPool(PoolId::FxStarExp, false);
  Node* second = PoolExtension::GetPool(PoolId::FxStarExp, false);
  ASSERT_EQ(first, start[0]);
  ASSERT_EQ(second, start[1]);
  PoolExtension::SetPool(PoolId::FxStarExp, *second);
  PoolExtension::SetPool(PoolId::FxStarExp, *first);
  // Freed while idle, at the front and in the middle: 3 5 1 0.
  start[2]->Destroy();
  start[4]->Destroy();
  // Completes the two destructions at once, without stepping a frame. The count then goes from 6
  // to 4, so freed nodes leave the idle list by themselves.
  Node::FlushDestroyed();
  EXPECT_EQ(manager_->IdleCount(PoolId::FxStarExp), 4u);
  for (Node* expected : {start[3], start[5], start[1], start[0]}) {
    EXPECT_EQ(PoolExtension::GetPool(PoolId::FxStarExp, false), expected);
  }
  EXPECT_EQ(PoolExtension::GetPool(PoolId::FxStarExp, false), nullptr);

  // Taking some and giving them back over and over reuses the list's room.
  for (Node* copy : {start[0], start[1], start[3], start[5]})
    PoolExtension::SetPool(PoolId::FxStarExp, *copy);
  // Counting begins only after the four survivors are back in the list. A round returns its two
  // copies in reverse: 0 1 3 5 becomes 3 5 1 0, then 1 0 5 3. The front keeps moving through 200
  // takes, so a list that only grew at its back would show up as allocations.
  testsupport::AllocationCounter counter;
  for (int round = 0; round < 100; ++round) {
    Node* a = PoolExtension::GetPool(PoolId::FxStarExp, false);
    Node* b = PoolExtension::GetPool(PoolId::FxStarExp, false);
    PoolExtension::SetPool(PoolId::FxStarExp, *b);
    PoolExtension::SetPool(PoolId::FxStarExp, *a);
  }
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(manager_->IdleCount(PoolId::FxStarExp), 4u);
}

TEST_F(PoolTest, GivingBackACopyOfAnUnknownIdStartsItsList) {
  Node& loose = root_->AddChild("loose");
  PoolExtension::SetPool(PoolId::FxLevelUp, loose);
  EXPECT_FALSE(loose.activeSelf());
  // No register exists here, so an idle copy is handed out without needing a row for its id.
  EXPECT_EQ(PoolExtension::GetPool(PoolId::FxLevelUp, true), &loose);
}

TEST_F(PoolTest, RegistersAreAskedInOrder) {
  // All three rows have no start copies, so the take below can only be met by expansion. This
  // first register is passed over because its row forbids it.
  auto& first = AddRegister({{PoolId::FxTapCoins, ProbeTemplate(), 0, false}});
  auto& second = AddRegister({{PoolId::FxTapCoins, ProbeTemplate(), 0, true}});
  auto& third = AddRegister({{PoolId::FxTapCoins, ProbeTemplate(), 0, true}});
  Frame();
  Node* copy = PoolExtension::GetPool(PoolId::FxTapCoins, true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), &second.node()) << "the first register that can expand supplies it";
  EXPECT_EQ(first.node().childCount(), 0u);
  EXPECT_EQ(third.node().childCount(), 0u);

  PoolExtension::RemoverPoolExtension(second);
  // The earlier copy was not returned, so the idle list is still empty and the registers are asked
  // again. With the second one gone, the third supplies the copy.
  EXPECT_EQ(PoolExtension::GetPool(PoolId::FxTapCoins, true)->parent(), &third.node());
  EXPECT_EQ(manager_->m_Length, 2);
}

TEST_F(PoolTest, RemovingAKeyForgetsTheIdleCopiesAndCanDestroyThem) {
  auto& reg = AddRegister({{PoolId::FxItem_Coins, ProbeTemplate(), 2, false},
                           {PoolId::FxItem_Diamond, ProbeTemplate(), 2, false}});
  Frame();
  PoolExtension::RemovePoolKeyExtension(PoolId::FxItem_Coins, false);
  // The start copies are not made again once the key is removed, and without expansion there is
  // nothing left to hand out.
  EXPECT_EQ(PoolExtension::GetPool(PoolId::FxItem_Coins, true), nullptr);
  EXPECT_EQ(reg.node().childCount(), 4u) << "forgotten copies are not destroyed";

  PoolExtension::RemovePoolKeyExtension(PoolId::FxItem_Diamond, true);
  // Only the two diamond copies are destroyed. The two coin copies, forgotten above, are still
  // children: 4 - 2 = 2.
  EXPECT_EQ(reg.node().childCount(), 2u);
  EXPECT_EQ(PoolExtension::GetPool(PoolId::FxItem_Diamond, true), nullptr);

  // RemovePoolKey runs here before any frame, so this register has no copies to drop yet. The next
  // Frame() still creates its one start copy.
  AddRegister({{PoolId::FxItem_Coins, ProbeTemplate(), 1, false}}).RemovePoolKey();
  Frame();
  EXPECT_EQ(manager_->IdleCount(PoolId::FxItem_Coins), 1u) << "its start copy came after";
  // Works by id, not by owner: this register's own coin copies were forgotten earlier, and the one
  // dropped now belongs to the other register.
  reg.RemovePoolKey();
  EXPECT_EQ(manager_->IdleCount(PoolId::FxItem_Coins), 0u);
}

TEST_F(PoolTest, ADestroyedRegisterTakesItsIdleCopiesOutOfThePool) {
  auto& keep = AddRegister({{PoolId::FxExplode_Firework, ProbeTemplate(), 1, false}});
  auto& gone = AddRegister({{PoolId::FxExplode_Firework, ProbeTemplate(), 2, true}});
  Frame();
  // Registers with the same id share one idle list: 1 + 2 = 3.
  ASSERT_EQ(manager_->IdleCount(PoolId::FxExplode_Firework), 3u);
  gone.node().Destroy();
  Frame();
  EXPECT_EQ(manager_->IdleCount(PoolId::FxExplode_Firework), 1u);
  Node* copy = PoolExtension::GetPool(PoolId::FxExplode_Firework, true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), &keep.node());
  // The remaining register has handed out its only copy and may not expand. The destroyed one
  // could have, so a copy here would mean that it is still being asked.
  EXPECT_EQ(PoolExtension::GetPool(PoolId::FxExplode_Firework, true), nullptr)
      << "the destroyed register no longer expands";
}

// An effect with a timed return, enabled at time 0; where it is at each later time.
struct TimedCase {
  const char* what;
  // In seconds. Four frames make 0.4 s and six make 0.6 s, so the cases around 0.5 s stay clear of
  // the exact boundary, where float rounding could decide the result.
  float duration;
  int framesBeforeCheck;  // frames of 0.1 s
  bool returned;
};

TEST_F(PoolTest, TimedReturnGivesTheEffectBackAfterItsDuration) {
  const std::vector<TimedCase> cases = {
      {"before its time", 0.5f, 4, false},
      {"after its time", 0.5f, 6, true},
      {"a duration below 0.01 never returns", 0.005f, 30, false},
      {"a zero duration never returns", 0.0f, 30, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // A local copy that the lambda captures by value, because the register runs the template
    // later, in Frame().
    const float duration = c.duration;
    AddRegister({{PoolId::FxTapDiamonds,
                  [duration](Node& copy) {
                    auto& timed = copy.Add<PoolComponent>();
                    timed.poolID = PoolId::FxTapDiamonds;
                    timed.duration = duration;
                  },
                  1, false}});
    Frame();
    Node* fx = PoolExtension::GetPool(PoolId::FxTapDiamonds, true);
    ASSERT_NE(fx, nullptr);
    for (int i = 0; i < c.framesBeforeCheck; ++i) FrameLoop::Step(0.1f);
    EXPECT_EQ(!fx->activeSelf(), c.returned);
    // An inactive copy alone would not prove a return. The idle count shows that it went back into
    // the pool under poolID.
    EXPECT_EQ(manager_->IdleCount(PoolId::FxTapDiamonds), c.returned ? 1u : 0u);
  }
}

TEST_F(PoolTest, ReEnablingAnEffectRestartsItsTimer) {
  AddRegister({{PoolId::FxTapFlower,
                [](Node& copy) {
                  auto& timed = copy.Add<PoolComponent>();
                  timed.poolID = PoolId::FxTapFlower;
                  timed.duration = 0.5f;
                },
                1, false}});
  Frame();
  Node* fx = PoolExtension::GetPool(PoolId::FxTapFlower, true);
  ASSERT_NE(fx, nullptr);
  for (int i = 0; i < 4; ++i) FrameLoop::Step(0.1f);
  // Switched off by hand, not through SetPool. At the check below, 0.8 s have passed since the
  // first enable but only 0.4 s since the second. Two more frames bring the second to 0.6 s, past
  // its 0.5 s.
  fx->SetActive(false);
  fx->SetActive(true);
  for (int i = 0; i < 4; ++i) FrameLoop::Step(0.1f);
  EXPECT_TRUE(fx->activeSelf()) << "the first timer would have fired by now";
  for (int i = 0; i < 2; ++i) FrameLoop::Step(0.1f);
  EXPECT_FALSE(fx->activeSelf());
}

TEST_F(PoolTest, TakingAndReturningAllocatesNothingOnceTheCopiesExist) {
  AddRegister({{PoolId::Item_5, ProbeTemplate(), 4, false},
               {PoolId::FxRaiseGold,
                [](Node& copy) {
                  auto& timed = copy.Add<PoolComponent>();
                  timed.poolID = PoolId::FxRaiseGold;
                  timed.duration = 0.2f;
                },
                2, true}});
  Frame();
  // Let the effect copies start once, as they do in play.
  for (int i = 0; i < 2; ++i) PoolExtension::GetPool(PoolId::FxRaiseGold, true);
  // Five frames are 0.5 s, well past the 0.2 s duration, so both effects have returned themselves
  // before counting starts.
  for (int i = 0; i < 5; ++i) FrameLoop::Step(0.1f);
  ASSERT_EQ(manager_->IdleCount(PoolId::FxRaiseGold), 2u);

  {
    // Guards against a counter that sees nothing, with which the zero expected at the end would
    // pass for the wrong reason.
    testsupport::AllocationCounter probe;
    const std::vector<int> heap(64);
    ASSERT_GT(probe.count(), 0u) << "the counter must see a heap allocation";
  }
  testsupport::AllocationCounter counter;
  for (int round = 0; round < 10; ++round) {
    Node* cars[4];
    // Takes all four copies of the row into a stack array, so the test adds no allocation of its
    // own.
    for (Node*& car : cars) car = PoolExtension::GetPool(PoolId::Item_5, true);
    for (Node* car : cars) PoolExtension::SetPool(PoolId::Item_5, *car);
    PoolExtension::GetPool(PoolId::FxRaiseGold, true);
    PoolExtension::GetPool(PoolId::FxRaiseGold, true);
    // 0.3 s outlasts the 0.2 s timers, so both effects are idle again before the next round. With
    // fewer frames the row's expansion flag would let the pool build further copies, which would
    // break both the allocation count and the final idle count of 2.
    for (int i = 0; i < 3; ++i) FrameLoop::Step(0.1f);
  }
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(manager_->IdleCount(PoolId::Item_5), 4u);
  EXPECT_EQ(manager_->IdleCount(PoolId::FxRaiseGold), 2u);
}

}  // namespace

// Registration, removal and posting on the action and mission buses.
#include <gtest/gtest.h>

#include <any>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ActionEnums.h"
#include "core/ActionEventDispatcher.h"
#include "core/ActionManagerExtension.h"
#include "core/ArgumentOutOfRangeException.h"
#include "core/MissionEnums.h"
#include "core/MissionEventDispatcher.h"
#include "core/MissionManagerExtension.h"
#include "core/PlayerData.h"
#include "platform/node.h"

namespace {

using ActionID = ActionEnums::ActionID;
using MissionId = MissionEnums::MissionId;

// Runs handlers through the action and mission dispatchers and checks which were called, in what
// order, and whether a key is still held. Recorders sharing one log string append their letter
// when called, so the string is the call order. Later tests pin what makes two callbacks equal,
// which removal depends on, and the key texts of the enums. The last tests use the static
// extension calls, which reach the dispatcher added to a scene node while that node lives.
// PlayerData::Level is shared by the whole process, so tests that change it put it back.
struct Recorder {
  char name;
  std::string* log;
  void On(const std::any&) { *log += name; }
  // Upper-cases the letter so the log tells this handler from On: 'b' - 'a' + 'A' is 'B'. The sum
  // is an int, hence the cast, and name must be a lower-case letter.
  void OnWithoutPayload() { *log += static_cast<char>(name - 'a' + 'A'); }
};

// One step of a script run against a fresh bus: register, remove or post, naming a recorder.
struct Step {
  char op;  // 'r' register, 'x' remove, 'p' post
  char who;
};

struct ScriptCase {
  const char* what;
  std::vector<Step> steps;
  std::string calls;  // recorders invoked, in order
  bool keyAfter;      // whether the key is still held at the end
};

TEST(ActionBus, ScriptedRegistrationAndPosts) {
  // The row a, b, a with a removed expects "ab": dropping the last match leaves a, b, while
  // dropping the first would leave b, a. Two rows differ just by a final post and show that an
  // emptied list keeps its key until that post finds it empty.
  const std::vector<ScriptCase> cases = {
      {"post of a key nobody registered", {{'p', 0}}, "", false},
      {"remove of a key nobody registered", {{'x', 'a'}}, "", false},
      {"one handler", {{'r', 'a'}, {'p', 0}}, "a", true},
      {"registration order", {{'r', 'b'}, {'r', 'a'}, {'r', 'c'}, {'p', 0}}, "bac", true},
      {"same handler twice runs twice", {{'r', 'a'}, {'r', 'a'}, {'p', 0}}, "aa", true},
      {"remove takes the last registration",
       {{'r', 'a'}, {'r', 'b'}, {'r', 'a'}, {'x', 'a'}, {'p', 0}},
       "ab",
       true},
      {"remove of a handler not in the list", {{'r', 'a'}, {'x', 'b'}, {'p', 0}}, "a", true},
      {"all removed: key kept until a post", {{'r', 'a'}, {'x', 'a'}}, "", true},
      {"all removed: post drops the key", {{'r', 'a'}, {'x', 'a'}, {'p', 0}}, "", false},
      {"registered again after the drop",
       {{'r', 'a'}, {'x', 'a'}, {'p', 0}, {'r', 'b'}, {'p', 0}},
       "b",
       true},
      {"each post runs the list", {{'r', 'a'}, {'p', 0}, {'r', 'b'}, {'p', 0}}, "aab", true},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string log;
    Recorder a{'a', &log}, b{'b', &log}, cc{'c', &log};
    auto pick = [&](char who) -> Recorder* { return who == 'a' ? &a : who == 'b' ? &b : &cc; };
    ActionEventDispatcher bus;
    for (const Step& step : c.steps) {
      // Registering and removing each bind a new callback object; the removal still matches
      // because equality goes by target and member, not by object.
      if (step.op == 'r') {
        bus.RegisterEvent(ActionID::RefreshUICoins,
                          EventCallback::Bind<&Recorder::On>(pick(step.who)));
      } else if (step.op == 'x') {
        bus.RemoveEvent(ActionID::RefreshUICoins,
                        EventCallback::Bind<&Recorder::On>(pick(step.who)));
      } else {
        bus.PostEvent(ActionID::RefreshUICoins);
      }
    }
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(bus.HasEvent(ActionID::RefreshUICoins), c.keyAfter);
    EXPECT_FALSE(bus.HasEvent(ActionID::RefreshUICoca));
  }
}

TEST(ActionBus, PayloadReachesEveryHandlerOfItsKeyOnly) {
  ActionEventDispatcher bus;
  std::vector<bool> speedUp;
  int coinRefreshes = 0;
  // The payload must hold exactly a bool, as std::any_cast throws std::bad_any_cast for another
  // type. The bus pointer serves here as the callback's owner.
  bus.RegisterEvent(ActionID::SpeedUp, EventCallback(&bus, [&](const std::any& param) {
                      speedUp.push_back(std::any_cast<bool>(param));
                    }));
  bus.RegisterEvent(ActionID::RefreshUICoins, EventCallback(&bus, [&] { ++coinRefreshes; }));
  bus.PostEvent(ActionID::SpeedUp, true);
  bus.PostEvent(ActionID::SpeedUp, false);
  bus.PostEvent(ActionID::RefreshUICoins);
  EXPECT_EQ(speedUp, (std::vector<bool>{true, false}));
  EXPECT_EQ(coinRefreshes, 1);
}

// The first post starts with handlers a, b. While a runs it removes b and adds c, yet the log must
// read "ab", not "ac", so the running post works from the list as it stood at the start. The
// second post then sees c alone.
TEST(ActionBus, ChangesDuringAPostApplyFromTheNextPost) {
  ActionEventDispatcher bus;
  std::string log;
  Recorder b{'b', &log}, c{'c', &log};
  // Kept in a variable because the same callable is needed again for the removal; a second lambda
  // expression would have another type and not compare equal.
  const EventCallback removeBAddC(&log, [&] {
    log += 'a';
    bus.RemoveEvent(ActionID::MoreCash, EventCallback::Bind<&Recorder::On>(&b));
    bus.RegisterEvent(ActionID::MoreCash, EventCallback::Bind<&Recorder::On>(&c));
  });
  // Must be registered ahead of b: otherwise b would have run before its removal and the test
  // would prove nothing.
  bus.RegisterEvent(ActionID::MoreCash, removeBAddC);
  bus.RegisterEvent(ActionID::MoreCash, EventCallback::Bind<&Recorder::On>(&b));
  bus.PostEvent(ActionID::MoreCash);
  EXPECT_EQ(log, "ab");
  // Without this the next post would run the handler again, logging "ac" and registering a second
  // c.
  bus.RemoveEvent(ActionID::MoreCash, removeBAddC);
  log.clear();
  bus.PostEvent(ActionID::MoreCash);
  EXPECT_EQ(log, "c");
}

// The first handler empties the bus and the second must still be called, giving 2. The post must
// also not bring the key back when it finishes.
TEST(ActionBus, HandlerMayClearTheBusWhilePosting) {
  ActionEventDispatcher bus;
  int calls = 0;
  bus.RegisterEvent(ActionID::AddDamage, EventCallback(&bus, [&] {
                      ++calls;
                      bus.Clear();
                    }));
  bus.RegisterEvent(ActionID::AddDamage, EventCallback(&calls, [&] { ++calls; }));
  bus.PostEvent(ActionID::AddDamage);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(bus.HasEvent(ActionID::AddDamage));
}

// Writes through the pointer in the payload, so the caller's own int shows that the call happened.
void FreeHandler(const std::any& param) { *std::any_cast<int*>(param) += 1; }
void OtherFreeHandler(const std::any& param) { *std::any_cast<int*>(param) += 100; }

TEST(EventCallbackIdentity, SameOwnerAndSameCallableAreOneCallback) {
  std::string log;
  Recorder a{'a', &log}, b{'b', &log};
  int owner1 = 0, owner2 = 0;
  auto lambda = [] {};
  auto other = [] {};
  struct Case {
    const char* what;
    EventCallback first, second;
    bool same;
  };
  const std::vector<Case> cases = {
      {"member on one target", EventCallback::Bind<&Recorder::On>(&a),
       EventCallback::Bind<&Recorder::On>(&a), true},
      {"member on two targets", EventCallback::Bind<&Recorder::On>(&a),
       EventCallback::Bind<&Recorder::On>(&b), false},
      {"two members on one target", EventCallback::Bind<&Recorder::On>(&a),
       EventCallback::Bind<&Recorder::OnWithoutPayload>(&a), false},
      {"lambda copies with one owner", EventCallback(&owner1, lambda),
       EventCallback(&owner1, lambda), true},
      {"lambda with two owners", EventCallback(&owner1, lambda), EventCallback(&owner2, lambda),
       false},
      {"two lambdas with one owner", EventCallback(&owner1, lambda), EventCallback(&owner1, other),
       false},
      {"free function", EventCallback(&FreeHandler), EventCallback(&FreeHandler), true},
      {"two free functions", EventCallback(&FreeHandler), EventCallback(&OtherFreeHandler), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.first == c.second, c.same);
  }
}

// First post: the recorder logs "A" and FreeHandler raises counter to 1. After the removal the
// second post reaches the recorder alone, so the log grows to "AA" while counter stays 1.
TEST(EventCallbackIdentity, HandlersWithoutPayloadAndFreeFunctions) {
  ActionEventDispatcher bus;
  std::string log;
  Recorder a{'a', &log};
  int counter = 0;
  bus.RegisterEvent(ActionID::RefreshLanguage,
                    EventCallback::Bind<&Recorder::OnWithoutPayload>(&a));
  bus.RegisterEvent(ActionID::RefreshLanguage, &FreeHandler);
  bus.PostEvent(ActionID::RefreshLanguage, &counter);
  bus.RemoveEvent(ActionID::RefreshLanguage, &FreeHandler);
  bus.PostEvent(ActionID::RefreshLanguage, &counter);
  EXPECT_EQ(log, "AA");
  EXPECT_EQ(counter, 1);
}

TEST(ActionEnumsKeys, KeyTextsAndRange) {
  // Key texts cannot be derived from the enumerator names, for example RefreshUpgradeItems gives
  // "refresh_upgrade_cat", so they are pinned as literals.
  const std::vector<std::pair<ActionID, std::string_view>> samples = {
      {ActionID::None, "None"},
      {ActionID::SpeedUp, "speed_up"},
      {ActionID::RefreshUICoins, "refresh_ui_coins"},
      {ActionID::RefreshUIDiamonds, "refresh_ui_diamonds"},
      {ActionID::SetStateInteractGame, "set_state_interact_Game"},
      {ActionID::RefreshUpgradeItems, "refresh_upgrade_cat"},
      {ActionID::HandleUpdateMissionNotify, "click_iput"},
      {ActionID::AddDamage, "adddamage"},
      {ActionID::RefreshUIRedPack, "refresh_ui_redpack"},
  };
  for (const auto& [id, key] : samples) EXPECT_EQ(ActionEnums::GetActionString(id), key);

  std::set<std::string_view> keys;
  for (int i = 0; i < ActionEnums::GetSize(); ++i) {
    keys.insert(ActionEnums::GetActionString(static_cast<ActionID>(i)));
  }
  EXPECT_EQ(ActionEnums::GetSize(), 23);
  EXPECT_EQ(keys.size(), 23u);

  for (int bad : {-1, 23, 1000}) {
    SCOPED_TRACE(bad);
    try {
      ActionEnums::GetActionString(static_cast<ActionID>(bad));
      ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.ParamName(), "id");
    }
  }
}

TEST(MissionEnumsKeys, KeyTextsAndRange) {
  // Position is meaning here: entry i is the text for the mission numbered i, so reordering the
  // enum breaks this test.
  const std::vector<std::string_view> keys = {
      "none",        "merge",        "get_bonus", "tutorial", "reach_level", "spin",
      "reach_items", "upgrade_item", "buy_item",  "tap_item", "tap_box",
  };
  // Fatal on purpose: the loop indexes keys up to GetSize(), and a larger size would read past the
  // 11 entries.
  ASSERT_EQ(MissionEnums::GetSize(), 11);
  for (int i = 0; i < MissionEnums::GetSize(); ++i) {
    EXPECT_EQ(MissionEnums::GetKey(static_cast<MissionId>(i)), keys[static_cast<size_t>(i)]);
  }
  EXPECT_THROW(MissionEnums::GetKey(static_cast<MissionId>(11)), ArgumentOutOfRangeException);
  // Matched by the standard base type, so callers may catch std::out_of_range without knowing the
  // project's own exception.
  EXPECT_THROW(MissionEnums::GetKey(static_cast<MissionId>(-1)), std::out_of_range);
}

TEST(MissionBus, SameListSemanticsKeyedByMission) {
  MissionEventDispatcher bus;
  std::string log;
  Recorder a{'a', &log}, b{'b', &log};
  bus.RegisterEvent(MissionId::Merge, EventCallback::Bind<&Recorder::On>(&a));
  bus.RegisterEvent(MissionId::Merge, EventCallback::Bind<&Recorder::On>(&b));
  bus.RegisterEvent(MissionId::Spin, EventCallback::Bind<&Recorder::On>(&b));
  bus.PostEvent(MissionId::Merge);
  bus.PostEvent(MissionId::TapOnBox);
  EXPECT_EQ(log, "ab");
  bus.RemoveEvent(MissionId::Spin, EventCallback::Bind<&Recorder::On>(&b));
  // This post, finding the list empty, is what drops the Spin key; Merge still has handlers and
  // keeps its own.
  bus.PostEvent(MissionId::Spin);
  EXPECT_FALSE(bus.HasEvent(MissionId::Spin));
  EXPECT_TRUE(bus.HasEvent(MissionId::Merge));
  bus.Clear();
  EXPECT_FALSE(bus.HasEvent(MissionId::Merge));
}

TEST(ActionManagerExtensionCalls, ReachTheSceneDispatcherAndDoNothingWithoutOne) {
  std::string log;
  Recorder a{'a', &log};
  int owner = 0;
  const auto lambda = [&] { log += 'l'; };

  // No dispatcher: every call is a no-op.
  ActionManagerExtension::RegisterActionEvent(&a, ActionID::RefreshUICoins,
                                              EventCallback::Bind<&Recorder::On>(&a));
  ActionManagerExtension::PostActionEvent(&a, ActionID::RefreshUICoins);
  EXPECT_EQ(log, "");
  {
    // The scope sets the dispatcher's lifetime: Instance points to it once it is added to the node
    // and is null again after the closing brace.
    platform::Node root("GameScene");
    ActionEventDispatcher& dispatcher = root.Add<ActionEventDispatcher>();
    ASSERT_EQ(ActionEventDispatcher::Instance, &dispatcher);
    // The registration made without a dispatcher was discarded, not queued for the next one.
    EXPECT_FALSE(dispatcher.HasEvent(ActionID::RefreshUICoins));

    ActionManagerExtension::RegisterActionEvent(&a, ActionID::RefreshUICoins,
                                                EventCallback::Bind<&Recorder::On>(&a));
    // Owner and lambda together identify this callback, so the removal below passes both again.
    ActionManagerExtension::RegisterActionEvent(&owner, ActionID::RefreshUICoins, lambda);
    ActionManagerExtension::PostActionEvent(&owner, ActionID::RefreshUICoins);
    EXPECT_EQ(log, "al");

    ActionManagerExtension::RemoveActionEvent(&owner, ActionID::RefreshUICoins, lambda);
    ActionManagerExtension::RemoveActionEvent(&a, ActionID::RefreshUICoins,
                                              EventCallback::Bind<&Recorder::On>(&a));
    // Calls nobody, so the log stays "al", but drops the emptied key that the HasEvent check looks
    // for.
    ActionManagerExtension::PostActionEvent(&owner, ActionID::RefreshUICoins);
    EXPECT_EQ(log, "al");
    EXPECT_FALSE(dispatcher.HasEvent(ActionID::RefreshUICoins));
  }
  EXPECT_EQ(ActionEventDispatcher::Instance, nullptr);
  ActionManagerExtension::PostActionEvent(&owner, ActionID::RefreshUICoins);
  EXPECT_EQ(log, "al");
}

// The level is read at each post, not at registration: one handler is registered up front and the
// level then changes from case to case. Levels 2 and 3 are the two sides of the limit.
TEST(MissionManagerExtensionCalls, EventsBelowPlayerLevelThreeAreDropped) {
  platform::Node root("GameScene");
  root.Add<MissionEventDispatcher>();
  std::vector<int> merges;
  int owner = 0;
  MissionManagerExtension::RegisterMissionEvent(
      &owner, MissionId::Merge,
      [&](const std::any& param) { merges.push_back(std::any_cast<int>(param)); });

  struct Case {
    int level;
    bool delivered;
  };
  const std::vector<Case> cases = {{0, false}, {1, false}, {2, false}, {3, true}, {30, true}};
  const int savedLevel = PlayerData::Level;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    merges.clear();
    PlayerData::Level = c.level;
    // The level doubles as payload, so level 3 must leave exactly {3} and level 2 an empty list.
    MissionManagerExtension::PostMissionEvent(&owner, MissionId::Merge, c.level);
    EXPECT_EQ(merges, c.delivered ? std::vector<int>{c.level} : std::vector<int>{});
  }
  PlayerData::Level = savedLevel;
}

TEST(MissionManagerExtensionCalls, RemovedHandlerAndMissingDispatcher) {
  const int savedLevel = PlayerData::Level;
  // Above the level limit, so a missing call must come from the absent dispatcher or the removal.
  PlayerData::Level = 5;
  std::string log;
  Recorder a{'a', &log};
  MissionManagerExtension::RegisterMissionEvent(&a, MissionId::Spin,
                                                EventCallback::Bind<&Recorder::On>(&a));
  MissionManagerExtension::PostMissionEvent(&a, MissionId::Spin);  // no dispatcher: nothing
  {
    platform::Node root("GameScene");
    MissionEventDispatcher& dispatcher = root.Add<MissionEventDispatcher>();
    MissionManagerExtension::RegisterMissionEvent(&a, MissionId::Spin,
                                                  EventCallback::Bind<&Recorder::On>(&a));
    MissionManagerExtension::PostMissionEvent(&a, MissionId::Spin);
    MissionManagerExtension::RemoveMissionEvent(&a, MissionId::Spin,
                                                EventCallback::Bind<&Recorder::On>(&a));
    MissionManagerExtension::PostMissionEvent(&a, MissionId::Spin);
    EXPECT_FALSE(dispatcher.HasEvent(MissionId::Spin));
  }
  // Three posts, one letter: the first had no dispatcher and the third no handler.
  EXPECT_EQ(log, "a");
  EXPECT_EQ(MissionEventDispatcher::Instance, nullptr);
  PlayerData::Level = savedLevel;
}

}  // namespace

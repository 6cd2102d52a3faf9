// Red dots: the kinds and their conditions, the badges of the HUD and of the mail panel, the
// mission panel as their writer, and the leaderboard's row without a ranking source.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/MissionEnums.h"
#include "game/GameHost.h"
#include "platform/frame_loop.h"
#include "platform/json.h"
#include "platform/node.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "platform/widgets.h"
#include "support/game_session.h"
#include "ui/MailManager.h"
#include "ui/MissionManager.h"
#include "ui/RedDotItem.h"
#include "ui/RedDotManager.h"

namespace {

using RedDot::MailManager;
using RedDot::RedDotItem;
using RedDot::RedDotManager;
using RedDot::RedDotType;
using testing_support::GameSession;

// The mail flags and the dot manager are shared by the whole process, so they are put back before
// each test, and the frame loop and mail flags again after it. Otherwise a badge or flag left by
// one test would change the answers of the next.
class RedDotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::FrameLoop::Reset();
    MailManager::Reset();
    RedDotManager::Instance().Initilize();
  }
  void TearDown() override {
    platform::FrameLoop::Reset();
    MailManager::Reset();
  }
};

// A button with a badge, the least that a RedDotItem needs. The node is held by value, so
// destroying a Badged destroys the badge and the item with it, and the two pointers are good only
// that long.
struct Badged {
  platform::Node button{"button"};
  platform::Node* badge = nullptr;
  RedDotItem* item = nullptr;

  explicit Badged(std::vector<RedDotType> types) {
    badge = &button.AddChild("badge");
    // Hidden to begin with, so a lit badge can only be the item's own doing.
    badge->SetActive(false);
    item = &button.Add<RedDotItem>();
    // Badge and kinds must be set before the frame below, because the item's start uses both.
    item->Go_RedDot = badge;
    item->redDotTypes = std::move(types);
    // Its start registers it and draws the badge.
    platform::FrameLoop::Step(0.02f);
  }
};

// A failed ASSERT leaves only this helper, not the test that called it. The failure is recorded
// and the test carries on with its next step.
void Press(GameHost& host, const std::string& name) {
  std::string error;
  ASSERT_TRUE(host.Press(name, error)) << error;
}

// Reads a dump already taken, so a change in the game shows only after a new Dump.
bool Lit(const platform::Json& dump, const std::string& button) {
  const platform::Json& lit = dump["red_dots"]["lit"];
  return std::find(lit.begin(), lit.end(), button) != lit.end();
}

// A missing node or text gives a marker holding the name instead of a null access, so the failed
// comparison says what was not found.
std::string TextOf(const std::string& name) {
  platform::Node* node = platform::SceneManager::active()->canvas().Find(name);
  const auto* text = node ? node->Get<platform::Text>() : nullptr;
  return text ? text->text : "<no text " + name + ">";
}

}  // namespace

// Four badges watch different sets of kinds while the two flags go through all their combinations.
// A badge with several kinds is lit when at least one of them is.
TEST_F(RedDotTest, EachKindAnswersItsConditionAndKindsWithoutOneNeverLight) {
  Badged diamonds({RedDotType::Diamonds});
  Badged either({RedDotType::Spin, RedDotType::Mission});
  Badged spin({RedDotType::Spin});
  Badged all({RedDotType::All});
  // Both flags start lit.
  EXPECT_FALSE(diamonds.badge->activeSelf());
  EXPECT_TRUE(either.badge->activeSelf());
  EXPECT_TRUE(spin.badge->activeSelf());

  // The last two columns are the expected answers: either is mission or spin, while all equals
  // mission alone. The row with only spin lit tells the two apart.
  struct Case {
    bool mission;
    bool spin;
    bool either;
    bool all;
  };
  for (const Case c : {Case{true, false, true, true}, Case{false, true, true, false},
                       Case{false, false, false, false}, Case{true, true, true, true}}) {
    SCOPED_TRACE(std::to_string(c.mission) + std::to_string(c.spin));
    // Each case writes both flags and notifies both kinds, so it does not depend on the one
    // before. In the second case the mission notice puts the shared badge out, then the spin
    // notice lights it again.
    MailManager::Instance().SetMissionRedDot(c.mission);
    RedDotManager::Instance().NotifyAll(RedDotType::Mission);
    MailManager::Instance().SetSpinRedDot(c.spin);
    RedDotManager::Instance().NotifyAll(RedDotType::Spin);
    EXPECT_FALSE(diamonds.badge->activeSelf());
    EXPECT_EQ(either.badge->activeSelf(), c.either);
    EXPECT_EQ(spin.badge->activeSelf(), c.spin);
    // All answers as the mission condition does.
    EXPECT_EQ(RedDotManager::Instance().Check({RedDotType::All}), c.all);
  }
  // Both flags are lit after the last case, so a false answer here comes from the kind having no
  // condition, not from the flags being out.
  for (RedDotType none : {RedDotType::None, RedDotType::Leaderboard, RedDotType::Coin}) {
    EXPECT_FALSE(RedDotManager::Instance().Check({none}));
  }
}

TEST_F(RedDotTest, ADestroyedBadgeIsNoLongerNotified) {
  // On the heap, so that it can be destroyed in the middle of the test.
  auto badged = std::make_unique<Badged>(std::vector<RedDotType>{RedDotType::Spin});
  badged.reset();
  platform::FrameLoop::Step(0.02f);
  MailManager::Instance().SetSpinRedDot(false);
  // Notifies the kind the destroyed item had registered for. An item left in the list would be
  // called after its end.
  RedDotManager::Instance().NotifyAll(RedDotType::Spin);
  // Goes through the lists of all kinds: a kind may keep its entry, but no item may remain in it.
  for (const auto& [type, items] : RedDotManager::Instance().RedDotObjDict) {
    EXPECT_TRUE(items.empty());
  }
}

TEST(RedDotPlay, TheMissionBadgeFollowsTheMissionsAndTheMailClearsIt) {
  // Past level 3 with the three free turns of a new save: the wheel lights its badges.
  GameSession session([](platform::SettingsStore& store) { store.SetInt("PlayerLevel", 4); },
                      GameSession::Player::Returning);
  GameHost& host = session.host();
  platform::Json dump = host.Dump();
  EXPECT_TRUE(dump["red_dots"]["spin"].get<bool>());
  // One spin flag lights two badges, the wheel's own and the one on the menu button.
  EXPECT_TRUE(Lit(dump, "gameobject_icon_lucky_wheel"));
  EXPECT_TRUE(Lit(dump, "MenuBtn"));
  // The mission panel has written its flag: no mission waits.
  EXPECT_FALSE(dump["red_dots"]["mission"].get<bool>());
  EXPECT_FALSE(Lit(dump, "button_mission"));

  // A finished mission lights its badge, and the claim puts it out.
  MissionManager& missions = *MissionManager::Instance;
  // Counts until a mission is complete instead of naming the target, so the test does not depend
  // on its value.
  while (!missions.IsHaveMissionCompleted()) {
    missions.CountMission(MissionEnums::MissionId::Merge);
  }
  // A single frame must be enough for the finished mission to reach the badge.
  host.Step();
  EXPECT_TRUE(Lit(host.Dump(), "button_mission"));
  Press(host, "button_mission");
  Press(host, "MissionItems.merge.button_claim");
  host.Advance(0.5);
  EXPECT_FALSE(Lit(host.Dump(), "button_mission"));

  // The mail's spin notice leads to the wheel, whose free turns keep the spin badges lit.
  Press(host, "UIMissionManager.button_close");
  host.Advance(0.6);
  Press(host, "MenuBtn");
  host.Advance(0.6);
  Press(host, "button_email");
  EXPECT_EQ(host.Dump()["dialog"], "UIEmail");
  Press(host, "UIEmail.Button_EmailSpin");
  dump = host.Dump();
  EXPECT_EQ(dump["dialog"], "WheelLuckyManager");
  EXPECT_TRUE(dump["red_dots"]["spin"].get<bool>());
  EXPECT_TRUE(Lit(dump, "gameobject_icon_lucky_wheel"));
}

// Level 3 is the last one without a spin badge; the test above shows it lit at level 4. Each level
// gets a game of its own, since the level is saved before the launch.
TEST(RedDotPlay, TheWheelLightsNoBadgeUpToLevelThree) {
  for (const int level : {2, 3}) {
    SCOPED_TRACE(level);
    GameSession session(
        [level](platform::SettingsStore& store) { store.SetInt("PlayerLevel", level); },
        GameSession::Player::Returning);
    const platform::Json dump = session.host().Dump();
    EXPECT_FALSE(dump["red_dots"]["spin"].get<bool>());
    EXPECT_FALSE(Lit(dump, "MenuBtn"));
  }
}

// With no ranking to show, the window still draws one row from the save itself: the saved level 4
// appears as "Lv.4", and the rank is a dash instead of a number.
TEST(RedDotPlay, TheLeaderboardShowsThePlayersOwnRowAndSaysNoRankingExists) {
  GameSession session([](platform::SettingsStore& store) { store.SetInt("PlayerLevel", 4); },
                      GameSession::Player::Returning);
  GameHost& host = session.host();
  Press(host, "MenuBtn");
  host.Advance(0.6);
  Press(host, "button_leaderboard");
  EXPECT_EQ(host.Dump()["dialog"], "LeaderboardManager");
  EXPECT_EQ(TextOf("LeaderboardManager.EmptyText"), "暂无排行数据");
  EXPECT_EQ(TextOf("LeaderboardItem.Player_Name"), "玩家");
  EXPECT_EQ(TextOf("LeaderboardItem.Player_Level"), "Lv.4");
  EXPECT_EQ(TextOf("LeaderboardItem.RankText"), "-");
  // The list names the buttons the dump reports, so a challenge button on the player's own row
  // would be found here by name.
  const platform::Json buttons = host.Dump()["buttons"];
  EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "LeaderboardItem.PVPBtn"), buttons.end())
      << "no challenge on one's own row";
  Press(host, "LeaderboardManager.button_close");
  host.Advance(0.6);
  // No window remains open, so closing leads straight back to the game.
  EXPECT_TRUE(host.Dump()["dialog"].is_null());
}

// The random gift window: its draw of car levels, its opening by a gift box, a video that
// gives the drawn cars once, and a countdown that stands while a video is awaited.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/GameManager.h"
#include "core/PlayerData.h"
#include "game/GameHost.h"
#include "platform/json.h"
#include "platform/random.h"
#include "support/game_session.h"
#include "ui/RandomGiftManager.h"

namespace {

using testing_support::GameSession;

// Checks the draw against the highest unlocked level. At 20 the fixed cars are 4 and 5 levels
// below it, 16 and 15. At 5 the same distances would give 1 and 0, but 2 and 1 are expected, so
// low levels are held up at a lower limit.
TEST(RandomGift, TheDrawOffersFixedLevelsThenTwoDrawnBelowThem) {
  struct Case {
    int lastLevelUnlocked;
    int c, d;
    // All levels the third and fourth car may have; the test demands exactly these sets.
    std::set<int> e, f;
  };
  const Case cases[] = {
      {7, 3, 2, {1, 2}, {1}},
      {20, 16, 15, {13, 14, 15}, {12, 13}},
      {5, 2, 1, {1}, {1}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.lastLevelUnlocked);
    std::set<int> seenE;
    std::set<int> seenF;
    // A fixed seed makes the 200 draws the same on each run. The sets must match exactly, so a
    // level that never turns up fails the test just as one outside the range does.
    platform::Random::Seed(7);
    for (int draw = 0; draw < 200; ++draw) {
      const auto cars = RandomGiftManager::DrawCars(test.lastLevelUnlocked);
      EXPECT_EQ(cars[0], test.c);
      EXPECT_EQ(cars[1], test.d);
      seenE.insert(cars[2]);
      seenF.insert(cars[3]);
    }
    EXPECT_EQ(seenE, test.e);
    EXPECT_EQ(seenF, test.f);
  }
  // The amount of cars is drawn apart from their levels and must cover 2, 3 and 4.
  std::set<int> amounts;
  for (int draw = 0; draw < 200; ++draw) amounts.insert(RandomGiftManager::DrawAmount());
  EXPECT_EQ(amounts, (std::set<int>{2, 3, 4}));
}

// A returning player at car level 7 on an empty board; `ads` picks the ad backend.
GameSession GiftSession(const std::string& ads = {}) {
  // With level 7 the draw follows the first row of the table above: 3, 2, then 1 or 2, then 1. An
  // empty `ads` leaves the host's default backend in place.
  return GameSession([](platform::SettingsStore& s) { s.SetInt("PlayerLevelUnlocked", 7); },
                     GameSession::Player::Returning,
                     [ads](GameHostOptions& options) {
                       if (!ads.empty()) options.ads = ads;
                     });
}

// Reopens the window until a draw gives `amount` cars.
RandomGiftManager& OpenWithAmount(int amount) {
  // The amount is random at each opening, so the window is opened and closed until it fits, and it
  // is left open for the caller. If 100 tries do not succeed, the failure is recorded but the test
  // goes on, with a closed window.
  RandomGiftManager& gift = *RandomGiftManager::Instance;
  for (int tries = 0; tries < 100; ++tries) {
    gift.EnableHud();
    if (gift.amount() == amount) return gift;
    gift.DisableHud();
  }
  ADD_FAILURE() << "no draw of " << amount;
  return gift;
}

// Collects the levels of the car boxes, keeping duplicates. Cells without a node are skipped
// first, since they have no kind to read.
std::vector<int> BoxLevels(const platform::Json& board) {
  std::vector<int> levels;
  for (const auto& cell : board) {
    if (!cell["node"].is_null() && cell["node"]["kind"] == "box") {
      levels.push_back(cell["node"]["level"].get<int>());
    }
  }
  return levels;
}

// The cells holding a gift box, as (x, y).
std::vector<std::pair<int, int>> GiftCells(GameHost& host) {
  std::vector<std::pair<int, int>> cells;
  const platform::Json board = host.Dump()["board"];
  for (const auto& cell : board) {
    if (!cell["node"].is_null() && cell["node"]["kind"] == "gift") {
      cells.emplace_back(cell["x"].get<int>(), cell["y"].get<int>());
    }
  }
  return cells;
}

// Also after a restart: the gift box stands where it was, still a gift box (not the
// level-1 car of its table row) and still counted, so no second one joins it.
TEST(RandomGift, AGiftBoxTappedOpensTheWindowAndFreesItsCell) {
  for (const bool restarted : {false, true}) {
    SCOPED_TRACE(restarted ? "after a restart" : "same session");
    GameSession session = GiftSession();
    GameHost& host = session.host();
    ASSERT_TRUE(GameManager::Instance->GetCarGift());
    EXPECT_EQ(RandomGiftManager::CarGift_Num, 1);
    host.Advance(0.5);
    const auto placed = GiftCells(host);
    ASSERT_EQ(placed.size(), 1u);
    if (restarted) {
      session.Restart();
      host.Advance(0.5);
      EXPECT_EQ(GiftCells(host), placed);
      EXPECT_EQ(RandomGiftManager::CarGift_Num, 1);
      EXPECT_FALSE(GameManager::Instance->GetRandomGift());
    }
    GameManager& board = *GameManager::Instance;
    const auto [x, y] = placed.front();
    host.TouchWorld(board.GetPositionWithIndex(x, y));
    const platform::Json dump = host.Dump();
    EXPECT_EQ(dump["dialog"], "RandomGiftManager");
    EXPECT_TRUE(dump["random_gift"]["isClickGift"].get<bool>());
    EXPECT_EQ(dump["random_gift"]["countdown"], 5);
    EXPECT_TRUE(board.GetNodeInGrid(x, y) == nullptr);
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(x, y), -1);
  }
}

TEST(RandomGift, AWatchedVideoGivesOnlyTheDrawnCarsAndOnlyOnce) {
  GameSession session = GiftSession("grant");
  GameHost& host = session.host();
  RandomGiftManager& gift = OpenWithAmount(2);
  // With an amount of 2 only the first two drawn cars are given. They are copied now, before the
  // payment and the closing of the window.
  const std::vector<int> drawn{gift._randomCars[0], gift._randomCars[1]};
  std::string error;
  ASSERT_TRUE(host.Press("RandomGiftManager.OnShowadBtn", error)) << error;
  // The stand-in video lasts 3 s; the window closes half a second after the payment.
  host.Advance(3.2);
  // At 3.2 s the gift is paid but the window has not closed yet. Calling the handler directly
  // tries a second video in that gap, which must not start.
  gift.OnShowadBtn();
  EXPECT_FALSE(gift._isViewAd()) << "no second video for the same gift";
  host.Advance(1.5);
  EXPECT_FALSE(gift.isOpen());
  std::vector<int> boxes = BoxLevels(host.Dump()["board"]);
  // Compared as multisets, because the cells the boxes land in do not matter, but two cars of the
  // same level must both be there.
  std::multiset<int> given(boxes.begin(), boxes.end());
  EXPECT_EQ(given, (std::multiset<int>(drawn.begin(), drawn.end())));
}

TEST(RandomGift, TheCountdownStandsWhileAVideoIsAwaitedAndThenRevealsTheCloseButton) {
  GameSession session = GiftSession("grant");
  GameHost& host = session.host();
  RandomGiftManager& gift = OpenWithAmount(3);
  // Two whole seconds and a small margin: 5 goes down to 3.
  host.Advance(2.05);
  EXPECT_EQ(host.Dump()["random_gift"]["countdown"], 3);
  std::string error;
  ASSERT_TRUE(host.Press("RandomGiftManager.OnShowadBtn", error)) << error;
  // Shorter than the 3 s video, so it is still playing at the check.
  host.Advance(2.0);
  EXPECT_EQ(host.Dump()["random_gift"]["countdown"], 3) << "standing while the video plays";
  // The video ends unwatched: nothing is given and the countdown goes on.
  host.Native("ShowRwardVideoCallback", "False");
  host.Advance(2.0);
  EXPECT_TRUE(gift.isOpen());
  EXPECT_EQ(host.Dump()["random_gift"]["countdown"], 1);
  // By now 4 s have passed since the video began, more than its full 3 s, so the granting backend
  // must not pay after the video was reported as unwatched.
  EXPECT_TRUE(BoxLevels(host.Dump()["board"]).empty());
  // The button stays hidden while the countdown reads 1 and shows only once the remaining time has
  // run out.
  EXPECT_FALSE(host.Dump()["random_gift"]["FreeBtn"].get<bool>());
  host.Advance(2.0);
  EXPECT_TRUE(host.Dump()["random_gift"]["FreeBtn"].get<bool>());
  ASSERT_TRUE(host.Press("RandomGiftManager.FreeBtn", error)) << error;
  EXPECT_FALSE(gift.isOpen());
  // Leaves time for cars given late: closing with the button must give none.
  host.Advance(1.0);
  EXPECT_TRUE(BoxLevels(host.Dump()["board"]).empty());
}

}  // namespace

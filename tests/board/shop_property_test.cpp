// No car is lost or duplicated by purchases, car rewards, the waiting list, box openings and
// emptied cells in any order: after every step the grid, the free list and the saved cell
// keys agree, and every car handed out stands on the board or waits in the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/BoxBehaviour.h"
#include "board/GameManager.h"
#include "core/PlayerData.h"
#include "game/GameHost.h"
#include "platform/settings_store.h"
#include "support/game_session.h"
#include "ui/UIGameManager.h"

namespace {

using testing_support::GameSession;

std::string CellKey(int x, int y) {
  return "ItemStatic-" + std::to_string(x) + "-" + std::to_string(y);
}

// The open cells of the board as (x, y).
std::vector<std::pair<int, int>> OpenCells(const GameManager& board) {
  std::vector<std::pair<int, int>> cells;
  for (int x = 0; x < board._Column; ++x) {
    for (int y = 0; y < board._Row; ++y) {
      if (!board.IsOutOfMaxBase(x, y)) cells.emplace_back(x, y);
    }
  }
  return cells;
}

// The open cells holding an opened car, or a closed box.
std::vector<std::pair<int, int>> CellsHolding(const GameManager& board, bool opened) {
  std::vector<std::pair<int, int>> cells;
  for (const auto& [x, y] : OpenCells(board)) {
    const NodeComponent* node = board.GetNodeInGrid(x, y);
    if (node && node->IsUnbox() == opened) cells.emplace_back(x, y);
  }
  return cells;
}

// Checks the three views of the board against each other; returns the nodes standing on it.
int CheckAgreement(const GameManager& board) {
  const platform::SettingsStore& store = platform::SettingsStore::Current();
  std::set<std::pair<int, int>> free;
  for (std::size_t i = 0; i < board._FreeIndexXColumn.size(); ++i) {
    const bool fresh = free.emplace(board._FreeIndexXColumn[i], board._FreeIndexYColumn[i]).second;
    EXPECT_TRUE(fresh) << "a cell twice in the free list";
  }
  int nodes = 0;
  for (const auto& [x, y] : OpenCells(board)) {
    const NodeComponent* node = board.GetNodeInGrid(x, y);
    EXPECT_EQ(store.GetInt(CellKey(x, y), -1), node ? node->GetLevel() : -1) << x << "," << y;
    EXPECT_EQ(free.count({x, y}) == 1, node == nullptr) << x << "," << y;
    if (node) {
      ++nodes;
      EXPECT_TRUE(node->node().activeSelf()) << "a node on the board is back in its pool";
    }
  }
  EXPECT_EQ(free.size(), OpenCells(board).size() - static_cast<std::size_t>(nodes));
  return nodes;
}

TEST(ShopPropertyTest, RandomPurchasesRewardsOpeningsAndRemovalsKeepEveryCar) {
  GameSession session([](platform::SettingsStore& store) { store.SetString("RewardCar", "2"); });
  GameHost& host = session.host();
  GameManager& board = *GameManager::Instance;
  UIGameManager& hud = *UIGameManager::Instance;
  std::mt19937 random(20261222);
  // Removals and taps outweigh new cars, so the board fills and empties again and again.
  std::discrete_distribution<int> action({2, 1, 1, 4, 6, 2});

  // Cars handed out so far and not removed; the one of the save is on the board by now.
  int cars = 1;
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    switch (action(random)) {
      case 0: {  // a purchase
        // Enough for any price: the purchase counters raise prices without bound.
        PlayerData::Coins = 1e6;
        PlayerData::CoinUnit = std::max(3, hud.price_unit + 2);
        const bool room = board.IsFreeIndexGrid();
        hud.InteractBuyItems();
        cars += room ? 1 : 0;
        break;
      }
      case 1: {  // a car reward, queued when the board is full
        const int count = 1 + static_cast<int>(random() % 2);
        board.CliamReward(ClaimRewardType::Car, count, 0, EquipmentEnums::AbilityId::None,
                          BuffType::Box);
        cars += count;
        break;
      }
      case 2: {  // the free-box timer, below unlocked level 7: a waiting car comes first
        const bool fresh = board.IsFreeIndexGrid() && PlayerData::RewardCarList.empty();
        board.SetRandomTouchBoxReward();
        cars += fresh ? 1 : 0;
        break;
      }
      case 3: {  // a tap on a box, dropped or not
        const auto boxes = CellsHolding(board, false);
        if (boxes.empty()) break;
        const auto [x, y] = boxes[random() % boxes.size()];
        board.GetNodeInGrid(x, y)->TouchBusy();
        break;
      }
      case 4: {  // a car removed, as the bin does
        const auto opened = CellsHolding(board, true);
        if (opened.empty()) break;
        const auto [x, y] = opened[random() % opened.size()];
        board.GetNodeInGrid(x, y)->ReturnToPool();
        board.SetNodeInGrid(x, y, nullptr);
        board.SetFreeIndexGrid(x, y);
        --cars;
        break;
      }
      default:  // time passes: drops end, waiting cars come out
        host.Advance(0.1 * static_cast<double>(1 + random() % 6));
        break;
    }
    const int nodes = CheckAgreement(board);
    ASSERT_EQ(nodes + static_cast<int>(PlayerData::RewardCarList.size()), cars);
    ASSERT_EQ(platform::SettingsStore::Current().GetString("RewardCar").empty(),
              PlayerData::RewardCarList.empty());
  }
}

}  // namespace

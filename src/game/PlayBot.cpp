// The scripted player's moves and its minute rows.
#include "game/PlayBot.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "core/CurrencyEnums.h"
#include "core/EquipmentEnums.h"
#include "core/GameData.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "economy/BonusManager.h"
#include "economy/GiftRewardManager.h"
#include "economy/OptimalItem.h"
#include "economy/ShopManager.h"
#include "economy/ShopPrices.h"
#include "game/GameHost.h"
#include "platform/clock.h"
#include "platform/json.h"
#include "ui/MissionManager.h"
#include "ui/TutorialEnums.h"
#include "ui/RedDotManager.h"
#include "ui/UIGameManager.h"
#include "ui/WheelLuckyManager.h"

namespace {

using Source = LedgerEnums::Source;
using Currency = LedgerEnums::Currency;

// Both name lookups walk this table. A new policy needs a row here and a larger array size;
// without the row it cannot be chosen by name and prints as "?".
constexpr std::array<std::pair<std::string_view, BotPolicy>, 3> kPolicies{{
    {"free", BotPolicy::Free},
    {"video", BotPolicy::Video},
    {"away", BotPolicy::Away},
}};

// Amounts are stored as a value and a unit that counts powers of 1000: value 2.5 with unit 2 is
// 2,500,000. As a double the result is exact enough to compare and report, but large sums lose
// their last digits.
double Expanded(double value, int unit) { return value * std::pow(1000.0, unit); }
double Expanded(const LedgerTally& tally) { return Expanded(tally.value, tally.unit); }

// A linear search through a JSON array of names; the match must be exact.
bool Has(const platform::Json& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The coins credited so far, by the columns of a minute row.
struct CoinTotals {
  // Holds two ledger sources, IdleEarning and Earning, added together.
  double idle = 0.0;
  double tap = 0.0;
  double offline = 0.0;
  double battle = 0.0;
  // Takes each source without a column of its own, so a source added to the ledger later is
  // counted here until it gets a case in Now.
  double rewards = 0.0;
  double spent = 0.0;

  // Takes a snapshot of the ledger's running totals. A snapshot says little alone: Play subtracts
  // an earlier one to get what came in between, so every field must only ever be a sum of credits
  // or debits.
  static CoinTotals Now() {
    CoinTotals totals;
    for (int i = 0; i < LedgerEnums::SourceCount; ++i) {
      const auto source = static_cast<Source>(i);
      const double credited = Expanded(Ledger::Credits(Currency::Coins, source));
      switch (source) {
        case Source::IdleEarning:
        case Source::Earning:
          totals.idle += credited;
          break;
        case Source::TapEarning:
          totals.tap += credited;
          break;
        case Source::Offline:
          totals.offline += credited;
          break;
        case Source::Battle:
          totals.battle += credited;
          break;
        default:
          totals.rewards += credited;
      }
    }
    totals.spent = Expanded(Ledger::TotalDebits(Currency::Coins));
    return totals;
  }
};

// The buttons that close a window taking what it gives for free, in the order tried; the
// video policy first tries the ones that watch a video for more.
constexpr std::string_view kFreeAnswers[] = {
    "TutorialMask.ClickCarGrids",
    "UnlockManager.ClaimButton",
    "OfflineManager.clickClose",
    "DailyLoginManager.button_close",
    "LevelCompletion.Buttons1",
    "FreeCoinRewardManager.button_claim",
    "AdsGiftManager.Transform_Panel",
    "RevivalManager.button_cancel",
};
// Tried before the free answers, so the first name that can be clicked wins. A window with no
// entry here falls through to the free list, even under the video policy.
constexpr std::string_view kVideoAnswers[] = {
    "UnlockManager.ShareBtn",
    "OfflineManager._WatchAds",
    "DailyLoginManager.DoubleBtn",
    "LevelCompletion.Buttons0",
    "FreeCoinRewardManager.button_watch_ads",
    "RandomGiftManager.OnShowadBtn",
    "RevivalManager.button_video",
    "BonusManager.InteractWatchAdsForReward",
};

// The highest car level: it merges no further.
constexpr int kTopCar = 30;
// Moves the bot waits for the opening shop's tabs before it gives the upgrade up.
constexpr int kShopPatience = 4;
// At most this many upgrades in one visit, so a broken price never keeps the shop open.
constexpr int kUpgradesPerVisit = 40;

// The search is case-sensitive, which is why callers ask for both "close" and "Close".
bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

// The name must match exactly, so "Video" finds nothing. An unknown name gives an empty result and
// leaves the choice of a default to the caller.
std::optional<BotPolicy> BotPolicyFromName(std::string_view name) {
  for (const auto& [text, policy] : kPolicies) {
    if (text == name) return policy;
  }
  return std::nullopt;
}

std::string_view BotPolicyName(BotPolicy policy) {
  for (const auto& [text, value] : kPolicies) {
    if (value == policy) return text;
  }
  return "?";
}

// Turns the board's JSON into plain cells in the same order. An empty cell keeps level 0 and an
// empty kind, and the moves rely on both: an empty kind means free, and level 0 makes a free top
// cell weaker than any car.
PlayBot::Cells PlayBot::CellsOf(const platform::Json& board) {
  Cells cells;
  for (const platform::Json& entry : board) {
    Cell cell{entry["x"].get<int>(), entry["y"].get<int>(), 0, {}};
    if (const platform::Json& node = entry["node"]; node.is_object()) {
      cell.level = node["level"].get<int>();
      cell.kind = node["kind"].get<std::string>();
    }
    cells.push_back(std::move(cell));
  }
  return cells;
}

// Alternates one move with a fixed stretch of game time until the wanted minutes have passed, and
// reports a row whenever the minute changes. Time is read from the game's clock, not counted in
// moves, so minutes spent away count toward the run too.
void PlayBot::Play(const BotRun& run) {
  const platform::UtcTime start = platform::Clock::UtcNow();
  // Whole minutes since the start, rounded down: 119 seconds are still minute 1.
  const auto minutesPlayed = [start] {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(
                                platform::Clock::UtcNow() - start)
                                .count() /
                            60);
  };
  CoinTotals before = CoinTotals::Now();
  int rowMinute = 0;
  int sessionStart = 0;
  // Two baselines run side by side: this one is renewed after every move to find the largest
  // single reward, while `before` is renewed only with each row.
  double rewardsBefore = before.rewards;
  while (rowMinute < run.minutes) {
    Move(run.policy);
    host_.Advance(kMoveSeconds);
    playedSeconds_ += kMoveSeconds;
    const CoinTotals now = CoinTotals::Now();
    // The rise over one move counts as one reward, so two rewards credited within the same move
    // appear as their sum.
    largestReward_ = std::max(largestReward_, now.rewards - rewardsBefore);
    rewardsBefore = now.rewards;
    const int minute = minutesPlayed();
    // Many moves can end within the same minute and add no row. If the clock skips a minute, one
    // row covers the whole gap.
    if (minute <= rowMinute) continue;
    rowMinute = minute;
    BotMinute row;
    row.minute = minute;
    row.coins = Expanded(PlayerData::Coins, PlayerData::CoinUnit);
    row.idle = now.idle - before.idle;
    row.tap = now.tap - before.tap;
    row.offline = now.offline - before.offline;
    row.kills = now.battle - before.battle;
    row.rewards = now.rewards - before.rewards;
    row.spent = now.spent - before.spent;
    // Without an earning manager the label and earning columns keep the row's initial values.
    if (const EarningManager* earnings = EarningManager::Instance) {
      row.label = Expanded(earnings->ProfitPerSec(), earnings->ProfitUnit());
      double value = 0.0;
      int unit = 0;
      earnings->EarningRate(value, unit);
      row.earning = Expanded(value, unit);
    }
    row.car = PlayerData::LastLevelUnlocked;
    row.level = PlayerData::Level;
    row.battle = PlayerData::LevelRound;
    row.heartsLost = heartsLost_;
    row.diamonds = PlayerData::Diamonds;
    row.waited = longestWait_;
    row.largestReward = largestReward_;
    // A wait still running at the end of the minute carries into the next row. Starting from zero
    // would hide its length if the wait ended before the next stuck move.
    longestWait_ = waiting_;
    largestReward_ = 0.0;
    heartsLost_ = 0;
    before = now;
    if (run.onMinute) run.onMinute(row);
    // The player leaves after a full session, but only if the run still has time left after the
    // return. With 120 minutes, sessions of 10 and 30 away, the bot leaves at 10, 50 and so on; at
    // 90 it stays, since 90 + 30 is not below 120.
    if (run.policy == BotPolicy::Away && minute - sessionStart >= run.sessionMinutes &&
        minute + run.awayMinutes < run.minutes) {
      host_.RestartAfter(std::chrono::minutes(run.awayMinutes));
      // The restarted game has a new heart count, so the old one must not be compared with it; -1
      // means nothing seen yet.
      lastHearts_ = -1;
      waiting_ = longestWait_ = 0.0;
      // Moves both marks past the time away, so no row is written for those minutes and the new
      // session starts at the return.
      sessionStart = rowMinute = minutesPlayed();
    }
  }
}

// Makes the bot's choice for one move, in a fixed order of importance: an open window, a lost
// level, the board, free claims and boosts, a purchase and last the shop. The first choice that
// succeeds ends the move, so the order of the tests is the bot's strategy.
void PlayBot::Move(BotPolicy policy) {
  const GameManager* board = GameManager::Instance;
  if (const UIGameManager* hud = UIGameManager::Instance) {
    // Only a fall in hearts counts: going from 5 to 3 adds 2, while a refill just becomes the new
    // mark. The initial -1 is never above a real count, so the first look adds nothing.
    if (lastHearts_ > hud->heart) heartsLost_ += lastHearts_ - hud->heart;
    lastHearts_ = hud->heart;
  }
  // One snapshot serves the whole move. It does not show what a click in this move opens, so
  // follow-up clicks go by the result of Press instead.
  const platform::Json buttons = host_.ReachableButtons();
  if (!host_.OpenDialog().empty()) {
    // The result is dropped on purpose: a window that offers no button yet still ends the move and
    // is tried again on the next one.
    AnswerDialog(policy, buttons);
    return;
  }
  // The start scene, or a board still placing its cars.
  if (!board || !board->_IsReady) return;
  // A lost level waits on its restart panel: play it again.
  if (Has(buttons, "ResumeTransform")) {
    Press("ResumeTransform");
    return;
  }
  const Cells cells = CellsOf(board->BoardToJson());
  // The first game's tutorial leads every move of its own; rewards and boosts wait for its end.
  const bool tutorialDone =
      TutorialManagerExtension::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame);
  // The order matters: Discard throws a car away on the assumption that Merge has just found no
  // pair. Any of the three counts as progress and ends the wait.
  if (OpenBox(cells) || Merge(cells) || Discard(cells)) {
    waiting_ = 0.0;
    return;
  }
  // These end the move but leave the wait as it is: it neither grows nor starts again.
  if (FillTopRow(cells) ||
      (tutorialDone && (ClaimFree(policy, buttons) || BuyBoost(policy, buttons)))) {
    return;
  }
  if (Buy(cells, buttons)) {
    waiting_ = 0.0;
    return;
  }
  // Reached only when the board offers no move, no claim or boost was taken and no car could be
  // bought. Ten such moves without progress between them make a wait of ten times kMoveSeconds.
  waiting_ += kMoveSeconds;
  longestWait_ = std::max(longestWait_, waiting_);
  // Nothing else to do: spare coins go to the shop's upgrades.
  if (tutorialDone) OpenShop(cells, buttons);
}

// The reason for a failed click is dropped, because to the bot a miss only means trying something
// else or waiting for the next move.
bool PlayBot::Press(std::string_view name) {
  std::string error;
  return host_.Press(name, error);
}

// Clicks the open window's best answer and returns whether something was clicked. A planned shop
// upgrade comes first, then the key chest, the lists for the policy and finally any button that
// looks like a close button.
bool PlayBot::AnswerDialog(BotPolicy policy, const platform::Json& buttons) {
  if (upgrade_ && host_.OpenDialog() == "ShopManager") return BuyUpgrade(buttons);
  // A plan is dropped when another window is in front, since coins and prices may differ by the
  // time the shop opens again.
  upgrade_.reset();
  // The key chest: each key opens a closed item, its reward shown over the chest.
  if (Has(buttons, "GiftRewardManager.Reward_Hud")) return Press("GiftRewardManager.Reward_Hud");
  if (const GiftRewardManager* chest = GiftRewardManager::Instance;
      chest && PlayerData::OptimalKey > 0) {
    // Spends one key per call on the first unclaimed chest that can be clicked. With no such chest
    // the search goes on below and finds a way to close the window.
    for (const OptimalItem* item : chest->optimalItems) {
      const std::string name = "GiftRewardManager.OptimalItem" + std::to_string(item->index);
      if (!item->isClaim && Has(buttons, name)) return Press(name);
    }
  }
  if (policy == BotPolicy::Video) {
    for (std::string_view name : kVideoAnswers) {
      if (Has(buttons, name)) return Press(name);
    }
  }
  for (std::string_view name : kFreeAnswers) {
    if (Has(buttons, name)) return Press(name);
  }
  // Any other window: its close button, once it shows.
  for (const platform::Json& entry : buttons) {
    const std::string& name = entry.get_ref<const std::string&>();
    if (Contains(name, "close") || Contains(name, "Close") || Contains(name, "FreeBtn")) {
      return Press(name);
    }
  }
  return false;
}

// Taps the first box or gift in board order. One is opened per move, so the next move sees the
// board with the result on it.
bool PlayBot::OpenBox(const Cells& cells) {
  for (const Cell& cell : cells) {
    if (cell.kind == "box" || cell.kind == "gift") {
      host_.TouchWorld(GameManager::Instance->GetPositionWithIndex(cell.x, cell.y));
      return true;
    }
  }
  return false;
}

// Drags together the pair with the lowest level, so with levels 3, 3, 1 and 1 the two ones go
// first. Among pairs of equal level the first one found stays, because the test is strictly less.
// Cars of the top level are left out, as they merge no further.
bool PlayBot::Merge(const Cells& cells) {
  const Cell* first = nullptr;
  const Cell* second = nullptr;
  for (const Cell& a : cells) {
    if (a.kind != "car" || a.level >= kTopCar) continue;
    for (const Cell& b : cells) {
      if (&a == &b || b.kind != "car" || b.level != a.level) continue;
      if (!first || a.level < first->level) {
        first = &a;
        second = &b;
      }
    }
  }
  if (!first) return false;
  // The merged car stays where the drop lands: on the top row when one of the two is there.
  if (first->y == 0) std::swap(first, second);
  host_.DragWorld(GameManager::Instance->GetPositionWithIndex(first->x, first->y),
                  GameManager::Instance->GetPositionWithIndex(second->x, second->y));
  return true;
}

// Drags the strongest car from below onto the weakest top-row place. With a top row of 5, empty
// and 7 and a 6 below, the empty cell counts as level 0 and gets the 6. Boxes and gifts in the top
// row are no targets.
bool PlayBot::FillTopRow(const Cells& cells) {
  const Cell* weakestTop = nullptr;
  const Cell* strongestBelow = nullptr;
  for (const Cell& cell : cells) {
    if (cell.y == 0) {
      if (cell.kind.empty() || cell.kind == "car") {
        if (!weakestTop || cell.level < weakestTop->level) weakestTop = &cell;
      }
    } else if (cell.kind == "car") {
      if (!strongestBelow || cell.level > strongestBelow->level) strongestBelow = &cell;
    }
  }
  // Equal levels must not count as an improvement. Two cars of the top level never merge, so
  // without the equal sign the bot could drag one onto the other move after move and never get to
  // buying.
  if (!weakestTop || !strongestBelow || strongestBelow->level <= weakestTop->level) return false;
  host_.DragWorld(GameManager::Instance->GetPositionWithIndex(strongestBelow->x, strongestBelow->y),
                  GameManager::Instance->GetPositionWithIndex(weakestTop->x, weakestTop->y));
  return true;
}

// Drops the weakest car below the top row on the delete spot, but only when no cell is free.
// Top-row cars are left alone even if they are weaker, and boxes and gifts count as occupied
// cells.
bool PlayBot::Discard(const Cells& cells) {
  const bool full =
      std::none_of(cells.begin(), cells.end(), [](const Cell& cell) { return cell.kind.empty(); });
  const Cell* weakest = nullptr;
  for (const Cell& cell : cells) {
    if (cell.y == 0 || cell.kind != "car") continue;
    if (!weakest || cell.level < weakest->level) weakest = &cell;
  }
  // Merge found no pair: a full board of single cars makes room for the next purchase.
  if (!full || !weakest || !GameManager::Instance->transform_delete) return false;
  host_.DragWorld(GameManager::Instance->GetPositionWithIndex(weakest->x, weakest->y),
                  GameManager::Instance->transform_delete->position());
  return true;
}

bool PlayBot::Buy(const Cells& cells, const platform::Json& buttons) {
  if (!Has(buttons, "buyCarButton")) return false;
  // A free cell is required before the click, so a full board counts as waiting and not as a
  // purchase.
  const bool freeCell =
      std::any_of(cells.begin(), cells.end(), [](const Cell& cell) { return cell.kind.empty(); });
  return freeCell && Press("buyCarButton");
}

// Limits how often a chore is tried. A call that returns true also books the next try, whether or
// not the chore then succeeds, so it must be the last test before the action; asked earlier, it
// would use up the turn for a chore that cannot run. It counts played seconds, so time spent away
// does not shorten the pause.
bool PlayBot::Ready(Chore chore) {
  double& next = nextTry_[static_cast<std::size_t>(chore)];
  if (playedSeconds_ < next) return false;
  next = playedSeconds_ + kRetrySeconds;
  return true;
}

// Takes at most one free offer per move: the bonus coins, the coin reward, finished missions and,
// for the video policy, the lucky wheel. The bonus is touched at its world position and the others
// are pressed by name.
bool PlayBot::ClaimFree(BotPolicy policy, const platform::Json& buttons) {
  if (const BonusManager* bonus = BonusManager::Instance;
      bonus && bonus->is_enabled_bonus_currency && bonus->transform_bonus_coins &&
      Ready(Chore::Bonus)) {
    host_.TouchWorld(bonus->transform_bonus_coins->position());
    return true;
  }
  if (Has(buttons, "RewardADButton") && Ready(Chore::CoinReward)) return Press("RewardADButton");
  if (RedDot::RedDotManager::Instance().ToJson()["mission"].get<bool>() &&
      Has(buttons, "button_mission") && Ready(Chore::Missions) && Press("button_mission")) {
    // The rows are read once after the window opens, and every complete one is tried. A claim that
    // cannot be clicked is passed over, and the window is closed in the same move.
    const platform::Json missions = MissionManager::Instance->MissionsToJson();
    for (const platform::Json& row : missions["rows"]) {
      if (row["complete"].get<bool>()) {
        Press("MissionItems." + row["id"].get<std::string>() + ".button_claim");
      }
    }
    Press("UIMissionManager.button_close");
    return true;
  }
  if (policy == BotPolicy::Video && Has(buttons, "gameobject_icon_lucky_wheel") &&
      WheelLuckyManager::Instance &&
      WheelLuckyManager::Instance->ToJson()["turns"].get<int>() > 0 && Ready(Chore::Wheel)) {
    // Opens the wheel and spins it in one move. If the spin button does not answer yet, this
    // returns false with the window open, and the next move deals with that window.
    return Press("gameobject_icon_lucky_wheel") && Press("WheelLuckyManager.spin_button");
  }
  return false;
}

bool PlayBot::BuyBoost(BotPolicy policy, const platform::Json& buttons) {
  // More cash doubles what the board earns for a few diamonds: the best value of the boosts.
  if (PlayerData::TotalTimeMoreCash > 0 || !Has(buttons, "button_more_cash") ||
      !Ready(Chore::Boost)) {
    return false;
  }
  // The second button belongs to the window the first click opens, so it is not in `buttons` and
  // is pressed without a check. A failure there returns false with the first click already made.
  return Press("button_more_cash") &&
         Press(policy == BotPolicy::Video ? "MoreCashManager.button_watch_ads"
                                          : "MoreCashManager.button_buy_diamonds");
}

// Without a HUD the price is 0, so ChooseUpgrade holds no coins back.
double PlayBot::OfferedCarPrice() {
  const UIGameManager* hud = UIGameManager::Instance;
  return hud ? Expanded(hud->price, hud->price_unit) : 0.0;
}

// Finds the cheapest upgrade the spare coins can pay for, or nothing. With 1000 coins and an
// offered car at 400 the budget is 600: of upgrades at 700, 500 and 300 the first is too dear, and
// the last wins.
std::optional<PlayBot::Upgrade> PlayBot::ChooseUpgrade(const Cells& cells) {
  const GameData* data = GameData::Instance;
  if (!data) return std::nullopt;
  // Below the top car the coins the offered car needs are kept for it; past it a car leads
  // nowhere and every coin is spare.
  const double kept = PlayerData::LastLevelUnlocked >= kTopCar ? 0.0 : OfferedCarPrice();
  // Starts as the whole budget and drops to the price of each accepted candidate, so one
  // comparison checks both that it is affordable and that it is the cheapest so far.
  double cheapest = Expanded(PlayerData::Coins, PlayerData::CoinUnit) - kept;
  if (cheapest <= 0.0) return std::nullopt;
  std::optional<Upgrade> choice;
  const auto consider = [&](ShopAmount price, Upgrade upgrade) {
    // A price equal to the whole budget is still accepted; for two equal prices the later
    // candidate replaces the earlier one.
    if (const double coins = Expanded(price.value, price.unit); coins <= cheapest) {
      cheapest = coins;
      choice = std::move(upgrade);
    }
  };
  // A car level on the board earns more below the top row and hits harder in it.
  const double discount = ShopPrices::UpgradeDiscount(*data);
  std::vector<bool> owned;
  for (const Cell& cell : cells) {
    if (cell.kind != "car" || cell.level < 1 || cell.level > PlayerData::LastLevelUnlocked)
      continue;
    // The list is indexed by level and grows only as far as needed, so levels 2 and 5 give a size
    // of 6. A level beyond the end counts as not owned, which is why the loop below checks the
    // size first.
    if (owned.size() <= static_cast<std::size_t>(cell.level)) owned.resize(cell.level + 1);
    owned[static_cast<std::size_t>(cell.level)] = true;
  }
  const std::vector<ItemNodeData>& cars = data->ItemDataGroup._ItemNodeDatas;
  for (std::size_t row = 0; row < cars.size(); ++row) {
    const int level = cars[row].Level;
    if (level < 1 || static_cast<std::size_t>(level) >= owned.size() ||
        !owned[static_cast<std::size_t>(level)]) {
      continue;
    }
    // The page comes from the row's place in the table, not from its level, by whole division: if
    // a page showed 4 rows, row 9 would need 2 clicks on the scroll button. The shop's list must
    // therefore keep the table's order.
    consider(ShopPrices::CarUpgradePrice(cars[row], discount,
                                         PlayerData::GetNumberUpgradeItemProfitCoefficient(level)),
             {"tab_upgrades", static_cast<int>(row) / ShopManager::kVisibleUpgradeRows,
              "button_upgrade_item-" + std::to_string(level)});
  }
  for (int i = 0; i < data->EquipmentData.GetSize(); ++i) {
    const EquipmentData& row = *data->EquipmentData.GetData(i);
    const int level = PlayerData::GetEquipmentUpgrade(static_cast<int>(row.AbilityId));
    const auto key = static_cast<std::size_t>(row.AbilityId);
    // Leaves out equipment that is not paid in cash, has reached its top level or has no key to
    // build a button name from. The check of the key must come before the array is read below.
    if (row.CurrencyId != CurrencyEnums::CurrencyId::Cash ||
        !ShopPrices::IsBelowMaxLevel(row, level) || key >= EquipmentEnums::EquipmentKey.size()) {
      continue;
    }
    consider(
        ShopPrices::EquipmentPrice(row, level),
        {"tab_equipments", 0, "button_upgrade-" + std::string(EquipmentEnums::EquipmentKey[key])});
  }
  return choice;
}

bool PlayBot::OpenShop(const Cells& cells, const platform::Json& buttons) {
  // A chore of this move may have opened a window (the wheel's opens before it spins).
  if (!host_.OpenDialog().empty() || !Has(buttons, "transform_shop_button")) return false;
  // The choice is made before Ready is asked, so a move with nothing affordable does not use up
  // the shop's turn.
  std::optional<Upgrade> choice = ChooseUpgrade(cells);
  if (!choice || !Ready(Chore::Shop) || !Press("transform_shop_button")) return false;
  // Stored only once the click has worked. The next move finds the shop open with a plan set and
  // goes on in BuyUpgrade.
  upgrade_ = std::move(choice);
  shopMoves_ = 0;
  return true;
}

// Runs on each move while the shop is open with a plan. If the tab never shows, three moves wait
// and the fourth goes on regardless: its click on the tab fails, the loop ends and the shop is
// closed.
bool PlayBot::BuyUpgrade(const platform::Json& buttons) {
  // The window opens with a tween: its tabs answer once it stands.
  if (!Has(buttons, upgrade_->tab) && ++shopMoves_ < kShopPatience) return true;
  // The open shop pauses the game: one visit buys every upgrade the spare coins cover.
  const Cells cells =
      GameManager::Instance ? CellsOf(GameManager::Instance->BoardToJson()) : Cells{};
  // Each purchase changes the coins and possibly the price, so the upgrade is chosen anew every
  // time round. The loop ends when nothing affordable is left, a click fails or the limit is
  // reached.
  for (int bought = 0; upgrade_ && bought < kUpgradesPerVisit; ++bought) {
    if (!Press(upgrade_->tab)) break;
    // The pages are counted from the start of the list, so the scroll has to begin there each time
    // round.
    for (int page = 0; page < upgrade_->pages; ++page) Press("button_scroll_next");
    if (!Press(upgrade_->button)) break;
    waiting_ = 0.0;
    upgrade_ = ChooseUpgrade(cells);
  }
  // Cleared before closing. If the close click fails, the next move treats the shop like any other
  // window and looks for its close button by name.
  upgrade_.reset();
  return Press("button_close_shop");
}

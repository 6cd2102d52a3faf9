// A scripted player for the simulator: it plays the game through the same presses, taps and
// drags a finger makes, as fast as the machine steps frames, and reports one row per game
// minute of what it owns and what the board really earned, from the ledger.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json_fwd.h"

class GameHost;

// How the bot plays. Every policy buys, opens boxes, merges, keeps the strongest cars in the
// top row, claims the free rewards, spends diamonds on the boost that pays most and spare
// coins on the shop's upgrades.
enum class BotPolicy {
  Free,   // declines every video
  Video,  // watches every video (needs the granting ad backend)
  Away,   // as Free, in short sessions with hours away between them
};

std::optional<BotPolicy> BotPolicyFromName(std::string_view name);
std::string_view BotPolicyName(BotPolicy policy);

// One game minute of a bot's run. Amounts are coins, expanded from their big-amount form.
struct BotMinute {
  int minute = 0;  // wall-clock minutes since the start, the last one played
  double coins = 0.0;
  // Coins credited in this minute by where they came from.
  double idle = 0.0;     // the cars' earning cycles
  double tap = 0.0;      // taps on cars
  double offline = 0.0;  // the offline window
  double kills = 0.0;    // the coins the enemies drop
  double rewards = 0.0;  // every other credit: rewards, boxes, boosts, videos
  double spent = 0.0;    // coins debited in this minute
  double label = 0.0;    // the HUD's income label, coins a second
  double earning = 0.0;  // what the board really earns a second (the cars outside the top row)
  int car = 0;           // the highest car level unlocked
  int level = 0;         // the player level
  int battle = 0;        // the battle level
  int heartsLost = 0;    // hearts lost in this minute
  int diamonds = 0;
  // The longest wait in this minute with nothing to buy, open or merge, in seconds (a wait
  // that began earlier counts from its start).
  double waited = 0.0;
  // The most coins one move's rewards credited in this minute (every credit but the cars',
  // the taps', the offline window's and the enemies'): at most one window's claim.
  double largestReward = 0.0;
};

struct BotRun {
  BotPolicy policy = BotPolicy::Free;
  int minutes = 0;
  // The Away policy's sessions: minutes played, then minutes away.
  int sessionMinutes = 5;
  int awayMinutes = 115;
  // Called after every game minute played.
  std::function<void(const BotMinute&)> onMinute;
};

class PlayBot {
 public:
  // Seconds of game time between two moves of the bot: a brisk player.
  static constexpr double kMoveSeconds = 0.5;

  explicit PlayBot(GameHost& host) : host_(host) {}

  // Plays `run.minutes` wall-clock minutes on the host's game, one move every kMoveSeconds.
  void Play(const BotRun& run);

 private:
  // One move: answers the open window, else the first of open a box, merge, bin the weakest
  // car of a full board without pairs, strengthen the top row, claim a free reward, buy a
  // boost, buy a car that applies, open the shop for an upgrade.
  void Move(BotPolicy policy);
  // One cell of the board as the dump names it.
  struct Cell {
    int x = 0;
    int y = 0;
    int level = 0;
    std::string kind;  // "car", "box", "gift"; empty for a free cell
  };
  using Cells = std::vector<Cell>;
  // The cells of the board's dump, read once for every choice of a move.
  static Cells CellsOf(const platform::Json& board);

  bool AnswerDialog(BotPolicy policy, const platform::Json& buttons);
  bool OpenBox(const Cells& cells);
  bool Merge(const Cells& cells);
  bool FillTopRow(const Cells& cells);
  bool Discard(const Cells& cells);
  bool Buy(const Cells& cells, const platform::Json& buttons);
  bool ClaimFree(BotPolicy policy, const platform::Json& buttons);
  bool BuyBoost(BotPolicy policy, const platform::Json& buttons);
  // The upgrade the shop's window is to sell next: its tab, the pages down to its row and its
  // button.
  struct Upgrade {
    std::string tab;
    int pages = 0;
    std::string button;
  };
  // The cheapest upgrade the spare coins cover, of a car level on the board or of an ability
  // sold for coins; none when the coins are not spare.
  static std::optional<Upgrade> ChooseUpgrade(const Cells& cells);
  // Opens the shop, at most once in kRetrySeconds, when an upgrade is to be bought; the shop's
  // answer buys it.
  bool OpenShop(const Cells& cells, const platform::Json& buttons);
  // The price of the car the purchase button offers, in coins.
  static double OfferedCarPrice();
  bool BuyUpgrade(const platform::Json& buttons);
  bool Press(std::string_view name);

  GameHost& host_;
  int lastHearts_ = -1;
  int heartsLost_ = 0;
  // Seconds since the last purchase, box or merge, and the longest such wait this minute.
  double waiting_ = 0.0;
  double longestWait_ = 0.0;
  double largestReward_ = 0.0;
  // The chores besides the board, each tried at most once in kRetrySeconds: a reward that
  // did not come, or a boost the diamonds did not cover, does not take every move.
  enum class Chore { Bonus, CoinReward, Missions, Wheel, Boost, Shop, Count };
  static constexpr double kRetrySeconds = 20.0;
  bool Ready(Chore chore);
  std::array<double, static_cast<std::size_t>(Chore::Count)> nextTry_{};
  std::optional<Upgrade> upgrade_;
  // Moves the open shop has waited for its buttons to become reachable.
  int shopMoves_ = 0;
  // Game seconds the bot has played, time away not counted.
  double playedSeconds_ = 0.0;
};

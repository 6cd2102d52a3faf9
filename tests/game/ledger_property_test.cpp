// The money ledger over random play sessions: purchases, rewards, taps, earnings, exchanges,
// video windows and restarts in a seeded order. After every step each balance equals its
// start plus the ledger's credits minus its debits, and none is ever negative or not finite.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "economy/CocaManager.h"
#include "game/GameHost.h"
#include "platform/camera.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "support/game_session.h"

namespace {

using testing_support::GameSession;
using Currency = LedgerEnums::Currency;

// Money is kept as a value and a power of 1000, so 1.5 with unit 2 is 1,500,000. Amounts must be
// brought to one scale before they are added or compared, because two balances with equal values
// may differ in unit.
double Quantity(double value, int unit) { return value * std::pow(1000.0, unit); }
double Quantity(const LedgerTally& tally) { return Quantity(tally.value, tally.unit); }

// All four are plain quantities at unit zero. Diamonds and fen become doubles too, so that one
// check serves every currency.
struct Balances {
  double coins = 0;
  double coca = 0;
  double diamonds = 0;
  double fen = 0;
};

// Reads the balances themselves and not the HUD, whose coin counter runs behind while coins are
// still flying.
Balances Now() {
  return {Quantity(PlayerData::Coins, PlayerData::CoinUnit),
          Quantity(PlayerData::Coca, PlayerData::CocaUnit),
          static_cast<double>(PlayerData::Diamonds), static_cast<double>(Ledger::RedPackFen())};
}

// Covers the time since the last ResetTally and is negative when more was spent than came in.
// Credits and debits each carry their own unit, so they are converted before the subtraction.
double Net(Currency currency) {
  return Quantity(Ledger::TotalCredits(currency)) - Quantity(Ledger::TotalDebits(currency));
}

// Big amounts add in floating point: they agree to a relative 1e-9 of the money moved.
void ExpectBooked(const char* name, double start, double balance, Currency currency,
                  const std::string& step) {
  const double expected = start + Net(currency);
  // The tolerance follows the gross flow, since rounding grows with each amount added even when
  // the net is small. From 50,000 with 3,000,000 credited and 2,950,000 debited, 100,000 is
  // expected, 6,000,000 has moved and the balance may be off by 0.006.
  const double moved = std::abs(start) + Quantity(Ledger::TotalCredits(currency)) +
                       Quantity(Ledger::TotalDebits(currency));
  // Comes first because an infinite balance would pass the check for a negative one.
  ASSERT_TRUE(std::isfinite(balance)) << name << " after " << step;
  ASSERT_GE(balance, 0.0) << name << " after " << step;
  // The floor of 1.0 keeps a tolerance of 1e-9 when no money has moved at all.
  ASSERT_NEAR(balance, expected, 1e-9 * std::max(1.0, moved)) << name << " after " << step;
}

// One seeded game together with the balances it began with. Step changes the game by one random
// action and Check then compares the balances with the ledger. The ledger and the player data are
// static, so sessions must run one after another, never side by side.
class LedgerSession {
 public:
  // The one seed feeds both the host and the test's own draws, so the seed named in a failure's
  // trace is what is needed to run that session again.
  explicit LedgerSession(std::uint32_t seed)
      : session_(
            [](platform::SettingsStore& store) {
              store.SetString("PlayerCoins", "50000");
              store.SetInt("PlayerDiamonds", 40);
              store.SetInt("PlayerLevelUnlocked", 9);
              store.SetInt("PlayerLevel", 6);
              // Earning cars below the firing row.
              store.SetInt("ItemStatic-0-1", 5);
              store.SetInt("ItemStatic-1-1", 6);
              store.SetInt("ItemStatic-2-2", 4);
            },
            GameSession::Player::Returning,
            [seed](GameHostOptions& options) {
              options.ads = "grant";
              options.seed = seed;
            }),
        random_(seed) {
    // The tally starts with the session as the test sees it.
    Ledger::ResetTally();
    // Read straight after the reset with no game time between: a payment falling in the gap would
    // be in the tally but also in the start, and every later check would be off by it.
    start_ = Now();
  }

  // The start is never taken anew, not even after a restart. Balances must therefore come back
  // from the save unchanged and the tally must carry on across it, and an amount missed once keeps
  // failing from that step on.
  void Check(const std::string& step) {
    const Balances now = Now();
    ExpectBooked("coins", start_.coins, now.coins, Currency::Coins, step);
    ExpectBooked("coca", start_.coca, now.coca, Currency::Coca, step);
    ExpectBooked("diamonds", start_.diamonds, now.diamonds, Currency::Diamonds, step);
    ExpectBooked("red-pack fen", start_.fen, now.fen, Currency::RedPack, step);
  }

  // Picks one of eleven equally likely actions and returns its name for the failure message.
  // Actions may be refused, for lack of money or because a button is out of reach; that is no
  // failure here, as the books must balance either way.
  std::string Step() {
    GameHost& host = session_.host();
    switch (Draw(0, 10)) {
      case 0:
        host.Advance(Draw(1, 30) * 0.1);
        return "wait";
      case 1:
        TapACar();
        return "tap";
      case 2:
        CloseAnyDialog();
        host.Advance(0.5);
        Press("buyCarButton");
        return "buy";
      case 3:
        Reward();
        return "reward";
      case 4:
        if (ApplicationManager* application = ApplicationManager::Instance) {
          // The amount may be zero or more than the player holds. The result is not looked at,
          // since Check sees whether the balance and the booked debit agree.
          application->IsMinusCurrency(Draw(0, 12), 0, CurrencyEnums::CurrencyId::Diamonds,
                                       LedgerEnums::Source::Boost);
        }
        return "diamond payment";
      case 5:
        Exchange();
        return "exchange";
      case 6:
        Window();
        return "video window";
      case 7:
        // Asks for up to 300 fen while a single red-pack reward adds at most 250, so some requests
        // exceed the balance, which must still not go below zero.
        Ledger::DebitRedPackFen(Draw(0, 300), LedgerEnums::Source::CashOut);
        return "cash-out";
      case 8:
        session_.Restart();
        return "restart";
      case 9:
        // Back after up to three hours: the offline earnings wait at the start.
        session_.RestartAfter(std::chrono::minutes(Draw(2, 180)));
        return "restart after an absence";
      default:
        CloseAnyDialog();
        host.Advance(0.5);
        return "close";
    }
  }

 private:
  // Both ends are included, so an index into n entries is drawn from 0 to n - 1.
  int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Returns false when the press fails. The error text is dropped, because in a random order a
  // button is often not there to press.
  bool Press(const std::string& name) {
    std::string error;
    return session_.host().Press(name, error);
  }

  // Does nothing without a game or an open dialog. Callers let half a second pass before they
  // touch what lay beneath or press the next button.
  static void CloseAnyDialog() {
    ApplicationManager* application = ApplicationManager::Instance;
    if (application && application->_IDialog) application->_IDialog->DisableHud();
  }

  // A tap on one of the board's cars or boxes, once no window covers the board.
  void TapACar() {
    CloseAnyDialog();
    session_.host().Advance(0.5);
    GameManager* board = GameManager::Instance;
    if (!board) return;
    // Gathered anew for each tap, since purchases, taps and restarts change what stands on the
    // board.
    std::vector<platform::Vec3> cars;
    for (int x = 0; x < board->_Column; ++x) {
      for (int y = 0; y < board->_Row; ++y) {
        if (board->GetNodeInGrid(x, y)) cars.push_back(board->GetPositionWithIndex(x, y));
      }
    }
    // With no cars the draw below would run from 0 to -1, a range the distribution does not allow.
    if (cars.empty()) return;
    const platform::Vec3 car =
        cars[static_cast<std::size_t>(Draw(0, static_cast<int>(cars.size()) - 1))];
    session_.host().TouchScreen(platform::Camera::main()->WorldToScreenPoint(car));
  }

  void Reward() {
    GameManager* board = GameManager::Instance;
    if (!board) return;
    const auto none = EquipmentEnums::AbilityId::None;
    switch (Draw(0, 2)) {
      case 0:
        // Values run from 0.37 to 3330 at units 0 to 3, so one reward may be worth a third of a
        // coin or 3.33e12 coins. This mixes very unlike sizes in one balance and in the tally.
        board->CliamReward(ClaimRewardType::Coin, Draw(1, 9000) * 0.37, Draw(0, 3), none,
                           BuffType::Box, LedgerEnums::Source::Mission);
        break;
      case 1:
        board->CliamReward(ClaimRewardType::Diamond, Draw(0, 40), 0, none, BuffType::Box,
                           LedgerEnums::Source::DailyLogin);
        break;
      default:
        board->CliamReward(ClaimRewardType::RedPack, Draw(1, 250), 0, none, BuffType::Box,
                           LedgerEnums::Source::RedPackWheel);
        break;
    }
  }

  void Exchange() {
    CloseAnyDialog();
    if (CocaManager* coca = CocaManager::Instance) coca->EnableHud();
    session_.host().Advance(0.5);
    const char* choice[] = {"CocaManager.button_plus", "CocaManager.button_max",
                            "CocaManager.button_minus", "CocaManager.button_min"};
    Press(choice[Draw(0, 3)]);
    Press("CocaManager.button_exchange");
  }

  // A window that pays for a video or diamonds, one of its buttons pressed and its video left
  // to play.
  void Window() {
    struct Offer {
      const char* opener;
      // True when the opener sits in the side menu, which has to be opened with MenuBtn first.
      bool inSideMenu;
      const char* buttons[2];
    };
    static constexpr Offer kOffers[] = {
        {"GetCoinButton", false, {"LackCoinManager.button_reward", "LackCoinManager.button_close"}},
        {"button_more_coin", true, {"MoreCoinManager.button_buy", "MoreCoinManager.button_video"}},
        {"button_coin_reward",
         true,
         {"FreeCoinRewardManager.button_claim", "FreeCoinRewardManager.button_video"}},
        {"button_diamonds_shop",
         true,
         {"DiamondManager._ItemViewFree", "DiamondManager._ItemViews1"}},
    };
    CloseAnyDialog();
    session_.host().Advance(0.5);
    // The bounds here and in the button draw below are written out by hand: a row added to the
    // table is never chosen until the 3 is raised.
    const Offer& offer = kOffers[Draw(0, 3)];
    if (offer.inSideMenu) Press("MenuBtn");
    session_.host().Advance(0.6);
    Press(offer.opener);
    session_.host().Advance(0.5);
    Press(offer.buttons[Draw(0, 1)]);
    // The stand-in video runs 3 s; the flies land within two more.
    session_.host().Advance(Draw(0, 60) * 0.1);
  }

  GameSession session_;
  std::mt19937 random_;
  Balances start_;
};

// Plays three sessions of 120 steps, checking the books after each step, and gathers which
// currency and source pairs moved on the way.
TEST(LedgerProperty, EveryBalanceIsItsStartPlusCreditsMinusDebitsAfterEveryStep) {
  using Source = LedgerEnums::Source;
  // What moved money in the sessions, so that the test shows it covered every way.
  std::set<std::pair<Currency, Source>> moved;
  for (std::uint32_t seed : {11u, 29u, 47u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    LedgerSession session(seed);
    session.Check("start");
    for (int step = 0; step < 120; ++step) {
      const std::string what = session.Step();
      session.Check(std::to_string(step) + " " + what);
      // A failed ASSERT leaves only the helper it stands in. Without this the loop would play on
      // and report the same gap at each later step.
      if (testing::Test::HasFatalFailure()) return;
    }
    // Collected before the seed's turn ends, because the next session's constructor clears the
    // tally.
    for (const auto& [currencyName, currency] : EnumText<Currency>::Names) {
      for (const auto& [sourceName, source] : EnumText<Source>::Names) {
        if (Ledger::Credits(currency, source).count + Ledger::Debits(currency, source).count > 0) {
          moved.insert({currency, source});
        }
      }
    }
  }
  // The seeds need to reach these pairs together, not each by itself. Changing the seeds, the
  // number of steps or the order of draws can leave one out and fail the test though the books
  // balance.
  const std::pair<Currency, Source> expected[] = {
      {Currency::Coins, Source::IdleEarning},    {Currency::Coins, Source::TapEarning},
      {Currency::Coins, Source::BuyCar},         {Currency::Coins, Source::Mission},
      {Currency::Coins, Source::Offline},        {Currency::Coins, Source::FreeVideo},
      {Currency::Coins, Source::Exchange},       {Currency::Coca, Source::Exchange},
      {Currency::Diamonds, Source::FreeVideo},   {Currency::Diamonds, Source::Boost},
      {Currency::RedPack, Source::RedPackWheel}, {Currency::RedPack, Source::CashOut},
  };
  for (const auto& flow : expected) {
    EXPECT_TRUE(moved.count(flow)) << EnumName(flow.first) << " from " << EnumName(flow.second);
  }
}

}  // namespace

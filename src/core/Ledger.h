// The one money ledger: every credit and debit of coins, diamonds, coca and red-pack cash goes
// through the routine of its currency, which checks the amount, changes the balance in its
// normal form, saturates it, saves it and posts the balance's refresh event; a debug tally
// counts the changes per currency and source.
//
// Rules of every routine:
//  - an amount that is negative or not finite is refused (logged) and changes nothing;
//  - a debit is checked first and changes nothing when the balance does not cover it;
//  - coins and coca are normalised after each change (value at most 10000) and never pass the
//    largest unit the save holds; diamonds and red-pack fen stop at the largest count;
//  - the tally records what the balance really gained or lost, so that at any time each
//    balance equals its value at the last ResetTally plus credits minus debits.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/EnumText.h"
#include "platform/json_fwd.h"

struct LedgerEnums {
  enum class Currency : int { Coins = 0, Diamonds = 1, Coca = 2, RedPack = 3 };
  static constexpr int CurrencyCount = 4;

  // Where a change of a balance comes from. New features add their own line.
  enum class Source : int {
    IdleEarning = 0,  // a car's earning cycle
    TapEarning,       // a tap on a car
    Earning,          // earnings paid by the earning manager itself
    Reward,           // the claim path, when the caller names nothing better
    Purchase,         // a payment when the caller names nothing better
    BuyCar,           // the HUD's purchase button
    Shop,             // car upgrades, equipment and shop pages
    Boost,            // timed boosts and the boost shop
    Mission,
    DailyLogin,
    LevelReward,  // the victory popup, the revival and the ad gift
    LevelUp,      // the player-level popup
    Tutorial,
    FreeVideo,  // free video currency windows
    Exchange,   // coin-to-coca exchange
    Offline,
    Bonus,
    KeyChest,
    LuckyWheel,
    RedPackWheel,
    CashOut,
    CashOutRefund,
    Battle,  // the coins an enemy drops when it breaks
    Gold,    // ApplicationManager::AddGold
  };
  static constexpr int SourceCount = static_cast<int>(Source::Gold) + 1;
};

// When a credit reaches the save: at once, or on the save manager's next beat (idle earnings).
enum class LedgerSave : int { Now, OnBeat };

// Counted changes of one balance in one direction, and their sum (a big amount for coins and
// coca; whole diamonds or fen at unit 0 for the others).
struct LedgerTally {
  long long count = 0;
  double value = 0.0;
  int unit = 0;
};

struct Ledger {
  using Currency = LedgerEnums::Currency;
  using Source = LedgerEnums::Source;

  // Whether (balance, balanceUnit) is at least (price, priceUnit), compared as quantities: a
  // balance or price held expanded (such as (5000, 1) against (5, 2)) still counts in full.
  // A price that is negative or not a number is never covered.
  static bool Covers(double balance, int balanceUnit, double price, int priceUnit);

  // Coins (big amounts). A credit of 0 changes nothing and counts nothing.
  static bool CreditCoins(double value, int unit, Source source, LedgerSave save = LedgerSave::Now);
  static bool DebitCoins(double value, int unit, Source source);
  static bool CoversCoins(double value, int unit);

  static bool CreditCoca(double value, int unit, Source source);
  static bool DebitCoca(double value, int unit, Source source);
  static bool CoversCoca(double value, int unit);

  static bool CreditDiamonds(int diamonds, Source source);
  static bool DebitDiamonds(int diamonds, Source source);

  // Red-pack cash in whole fen (1 yuan = 100 fen). The balance is read from and written to the
  // store on every call ("RedPackAmount", yuan), so there is one place that knows its form.
  static long long RedPackFen();
  static bool CreditRedPackFen(long long fen, Source source);
  static bool DebitRedPackFen(long long fen, Source source);
  // Yuan to whole fen, rounded to the nearest fen; -1 for a negative or non-finite amount.
  static long long YuanToFen(double yuan);

  // The debug tally.
  static const LedgerTally& Credits(Currency currency, Source source);
  static const LedgerTally& Debits(Currency currency, Source source);
  // Sums over every source.
  static LedgerTally TotalCredits(Currency currency);
  static LedgerTally TotalDebits(Currency currency);
  // Per currency, the sources that moved it: {"coins": {"TapEarning": {"credits": n,
  // "credited": [value, unit], "debits": n, "debited": [value, unit]}, ...}, ...}.
  static platform::Json TallyToJson();
  // Starts a new tally (a new game host, a test).
  static void ResetTally();
};

template <>
struct EnumText<LedgerEnums::Currency> {
  using C = LedgerEnums::Currency;
  static constexpr std::array<std::pair<std::string_view, C>, LedgerEnums::CurrencyCount> Names{{
      {"coins", C::Coins},
      {"diamonds", C::Diamonds},
      {"coca", C::Coca},
      {"red_pack_fen", C::RedPack},
  }};
};

template <>
struct EnumText<LedgerEnums::Source> {
  using S = LedgerEnums::Source;
  static constexpr std::array<std::pair<std::string_view, S>, LedgerEnums::SourceCount> Names{{
      {"IdleEarning", S::IdleEarning},
      {"TapEarning", S::TapEarning},
      {"Earning", S::Earning},
      {"Reward", S::Reward},
      {"Purchase", S::Purchase},
      {"BuyCar", S::BuyCar},
      {"Shop", S::Shop},
      {"Boost", S::Boost},
      {"Mission", S::Mission},
      {"DailyLogin", S::DailyLogin},
      {"LevelReward", S::LevelReward},
      {"LevelUp", S::LevelUp},
      {"Tutorial", S::Tutorial},
      {"FreeVideo", S::FreeVideo},
      {"Exchange", S::Exchange},
      {"Offline", S::Offline},
      {"Bonus", S::Bonus},
      {"KeyChest", S::KeyChest},
      {"LuckyWheel", S::LuckyWheel},
      {"RedPackWheel", S::RedPackWheel},
      {"CashOut", S::CashOut},
      {"CashOutRefund", S::CashOutRefund},
      {"Battle", S::Battle},
      {"Gold", S::Gold},
  }};
};
